#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QMainWindow>

#include "core/board.h"
#include "core/geometry.h"
#include "core/state.h"
#include "flow/game_flow.h"
#include "flow/view.h"
#include "ui/application.h"
#include "ui/game_speech.h"
#include "ui/main_form_layout.h"
#include "ui/record_table_store.h"

namespace tessolin::ui {

class TScoreForm;

// The main window: the board, the labels, the time bar and the timer, the menu and the
// boxes. Its handlers only forward to the game flow, which drives the window back through
// GameView. Every component and menu item carries its layout name as objectName.
class TMainForm : public QMainWindow, public flow::GameView, private MainFormLayout {
  Q_OBJECT

 public:
  // FormCreate loads the records into `records`, which the hall of fame shows.
  explicit TMainForm(RecordTableStore& records, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The game the handlers run, made over this window; set before the window is shown.
  void AttachFlow(flow::GameFlow& flow) { flow_ = &flow; }

  // A hall-of-fame dialog of the caller's; without one the window makes its own, the first
  // time the dialog is shown.
  void AttachScoreForm(TScoreForm* form) { ScoreForm = form; }
  // The time bar runs `factor` times slower; a game at a slower pace takes no record and
  // says so as it starts. Set once the flow is attached, before the first game.
  void SetPace(int factor);

  // GameView
  void DrawBoard(const core::Board& board, const core::BoardGeometry& geometry) override;
  void MarkCell(int x, int y, flow::MarkKind kind) override;
  void DrawConnectLine(int x1, int y1, int x2, int y2, const core::ConnectPath& path) override;
  void FlushPaint() override;
  void Sleep(int ms) override;
  void SetBoardEnabled(bool enabled) override;
  void SetPauseShown(bool shown) override;
  void CardSelected(int x, int y) override;
  void SelectionEnded(flow::SelectionEnd how) override;
  void PairRemoved(core::TileCode letter, int tilesLeft) override;
  void PairHinted(int ax, int ay, int bx, int by) override;
  void TilesShuffled() override;
  void TimeUp(int score, bool recordCounts) override;
  void SetStageCaption(const std::string& text) override;
  void SetScoreText(const std::string& text) override;
  void ShowTimeAndScore() override;
  void SetGaugeProgress(int progress) override;
  void SetGaugeColor(flow::GaugeColor color) override;
  void StartTimer() override;
  void StopTimer() override;
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  std::string InputName(const std::string& caption, const std::string& prompt) override;
  void ShowScoreForm() override;
  void RefillScoreForm() override;

 public slots:
  void N5Click();
  void N6Click();
  void N7Click();
  void N2Click();
  void N4Click();
  void N15Click();
  void N9Click();
  void N8Click();
  void N16Click();
  void N11Click();
  void N13Click();
  void Timer1Timer();
  void ImageMouseDown(int x, int y);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ConnectHandlers();
  void FormCreate();
  void StartGame(int difficulty);
  // Runs a handler of the flow; the board takes no keys meanwhile.
  void RunFlow(const std::function<void()>& command);
  template <typename... Params, typename... Args>
  void RunFlow(void (flow::GameFlow::*handler)(Params...), Args... args) {
    RunFlow([=, this] { (flow_->*handler)(args...); });
  }

  TScoreForm* ScoreForm = nullptr;

  RecordTableStore& records_;
  flow::GameFlow* flow_ = nullptr;
  bool placed_ = false;
  std::optional<GameSpeech> speech_;  // made with the announcer and the board it speaks of
};

}  // namespace tessolin::ui
