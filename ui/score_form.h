#pragma once

#include <QDialog>
#include <QString>

#include <array>

#include "ui/record_table_store.h"

class QLabel;
class QPushButton;

namespace tessolin::ui {

class Announcer;

// The hall of fame: one row per difficulty (level, score, name) and a reset button.
// Created once (by the main window when first shown) and kept; closing it only hides it. Its labels are
// filled at creation and whenever it goes from hidden to shown, never while it stays visible. Controls carry
// the object names Label1..Label9, Button1 and Button2.
class TScoreForm : public QDialog {
  Q_OBJECT

 public:
  explicit TScoreForm(RecordTableStore& records, QWidget* parent = nullptr);

  // A hidden dialog becomes visible and comes to the front; a visible one only comes to
  // the front.
  void ShowNonModal();

  // An outer size of 269 x 162 less a classic frame: 4-pixel borders and a 19-pixel
  // caption bar.
  static constexpr int kClientWidth = 261;
  static constexpr int kClientHeight = 135;

 public slots:
  void FormCreate();
  // A refused write leaves the labels as they were and reaches the caller as it is.
  void Button1Click();
  void Button2Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FitLabels();

  RecordTableStore& records_;
  bool placed_ = false;
  std::array<QString, 3> fullNames_;  // the names as stored, however long
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QPushButton* Button1;
  QPushButton* Button2;
  // What a listener is told here: the rows are the dialog's description, which a screen
  // reader reads as the dialog comes up; a reset and Escape are said.
  Announcer* Speech;
};

}  // namespace tessolin::ui
