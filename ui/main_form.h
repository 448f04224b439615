#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QMainWindow>

#include "core/board.h"
#include "core/geometry.h"
#include "core/state.h"
#include "flow/game_flow.h"
#include "flow/outcomes.h"
#include "ui/application.h"
#include "ui/cell_news.h"
#include "ui/game_speech.h"
#include "ui/main_form_layout.h"
#include "ui/record_table_store.h"
#include "ui/shown_parts.h"

namespace tessolin::ui {

class TScoreForm;

// The main window: the board, the labels, the time bar and the timer, the menu and the
// boxes. Its handlers only forward to the game flow; its parts listen to what the flow
// tells, each for itself, the window for Timer1 and the pause picture, and the window
// answers the flow's prompts. Every component and menu item carries its layout name as
// objectName.
class TMainForm : public QMainWindow,
                  public flow::OutcomeListener,
                  public flow::Prompts,
                  private MainFormLayout {
  Q_OBJECT

 public:
  // FormCreate loads the records into `records`, which the hall of fame shows.
  explicit TMainForm(RecordTableStore& records, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The game the handlers run, made over this window as its prompts; the window, the time
  // bar, the labels, the hall of fame, the board and the speech listen to it from now on, in
  // that order. Set before the window is shown.
  void AttachFlow(flow::GameFlow& flow);

  // A hall-of-fame dialog of the caller's; without one the window makes its own, the first
  // time the dialog is shown.
  void AttachScoreForm(TScoreForm* form) { hallOfFame_.Attach(form); }
  // The time bar runs `factor` times slower; a game at a slower pace takes no record and
  // says so as it starts. Set once the flow is attached, before the first game.
  void SetPace(int factor);

  void Heard(const flow::Outcome& outcome, const flow::OnShow& shown) override;

  // Prompts
  void FlushPaint() override;
  void Sleep(int ms) override;
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;
  std::string InputName(const std::string& caption, const std::string& prompt) override;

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

  RecordTableStore& records_;
  flow::GameFlow* flow_ = nullptr;
  QObject* sightWatch_ = nullptr;
  bool placed_ = false;
  std::optional<GameSpeech> speech_;
  std::optional<CellNews> cellNews_;
  // Made with the parts they show.
  std::optional<GameLabels> labels_;
  std::optional<TimeBar> timeBar_;
  HallOfFame hallOfFame_;  // made with the announcer and the board it speaks of
};

}  // namespace tessolin::ui
