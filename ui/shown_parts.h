#pragma once

#include <QLabel>
#include <QWidget>

#include "flow/outcomes.h"

namespace tessolin::ui {

class Gauge;
class RecordTableStore;
class ScoreBox;
class TScoreForm;

// The window's parts that show what the game tells, each a listener of its own.

// The stage caption and the score, as their labels read and assistive technology names them.
class GameLabels final : public flow::OutcomeListener {
 public:
  GameLabels(QLabel& stage, ScoreBox& score) : stage_(stage), score_(score) {}
  void Heard(const flow::Outcome& outcome, const flow::OnShow& shown) override;

 private:
  QLabel& stage_;
  ScoreBox& score_;
};

// The time bar: the time left and the color the last tick gave it.
class TimeBar final : public flow::OutcomeListener {
 public:
  explicit TimeBar(Gauge& bar) : bar_(bar) {}
  void Heard(const flow::Outcome& outcome, const flow::OnShow& shown) override;

 private:
  Gauge& bar_;
};

// The hall of fame, shown without being modal when a record is taken or the player asks.
// Made when first shown: hidden until then, it would only lengthen the start. Owned by the
// window, so closing the window ends the program even while the dialog is open.
class HallOfFame final : public flow::OutcomeListener {
 public:
  HallOfFame(RecordTableStore& records, QWidget& window) : records_(records), window_(window) {}
  // A dialog of the caller's instead of one made here.
  void Attach(TScoreForm* form) { form_ = form; }
  void Show();
  void Heard(const flow::Outcome& outcome, const flow::OnShow& shown) override;

 private:
  RecordTableStore& records_;
  QWidget& window_;
  TScoreForm* form_ = nullptr;
};

}  // namespace tessolin::ui
