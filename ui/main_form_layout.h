#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include "flow/outcomes.h"

class QAction;
class QMainWindow;
class QTimer;

namespace tessolin::ui {

class Announcer;
class BoardWidget;
class Gauge;
class PictureWidget;

inline constexpr int kClientWidth = 640;
inline constexpr int kClientHeight = 550;
inline constexpr int kScoreLeft = 560;
inline constexpr int kScoreTop = 8;

// The score: grows to the right from x = 560 while the number fits, then to the left from
// the client's right edge, so that every digit stays visible.
class ScoreBox : public QLabel {
  Q_OBJECT

 public:
  explicit ScoreBox(QWidget* parent = nullptr);
  void SetScore(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Place();
};

// The help message, in the player's language.
QString HelpText();

// The main window's layout, as a form designer describes one: the components back to
// front with their layout names, places, fonts and colors, the timer, and the menu with
// its keys. The window gives them their behaviour.
struct MainFormLayout {
  BoardWidget* Image = nullptr;
  PictureWidget* Imagepause = nullptr;
  Gauge* Gauge1 = nullptr;
  QLabel* LevelBox = nullptr;
  ScoreBox* scorebox = nullptr;
  QTimer* Timer1 = nullptr;
  QAction* N16 = nullptr;  // 暂停, whose check mark says whether the game is paused
  // What a player who listens is told as the game goes; never shown.
  Announcer* Speech = nullptr;
  // F5, in no menu: the stage, the score, the time and the cards left, read out to a
  // player who listens.
  QAction* StatusKey = nullptr;

  // Builds every component and the menu into the window.
  void SetupUi(QMainWindow& window);

 private:
  // The stage caption and the score, over the board's black top margin.
  void CreateLabels(QWidget* client);
};

// The time bar's color for each color the flow asks for.
QColor GaugeRgb(flow::GaugeColor color);

}  // namespace tessolin::ui
