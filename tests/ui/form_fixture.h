#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "core/board.h"
#include "core/random.h"
#include "core/state.h"
#include "flow/game_flow.h"
#include "records/records.h"
#include "ui/announcer.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"
#include "ui/main_form.h"
#include "ui/picture_widget.h"
#include "ui/record_table_store.h"
#include "support/scripted_random.h"

namespace tessolin::flow {

// What the flow shows, set as a test needs it and told to the listeners as the flow tells it.
struct GameFlowTestPeer {
  static OnShow& Shown(GameFlow& flow) { return flow.shown_; }
  static void Tell(GameFlow& flow, const Outcome& outcome) { flow.Tell(outcome); }
  static void MarkCell(GameFlow& flow, int x, int y, MarkKind kind) { flow.MarkCell(x, y, kind); }
  static void SetTimer(GameFlow& flow, bool running) { flow.SetTimer(running); }
};

}  // namespace tessolin::flow

namespace tessolin::ui {

// The real main window whose removal pause holds the thread a fiftieth as long, so that a
// test playing many pairs does not sit through them; one that watches the pause itself asks
// for the real length.
class QuickForm final : public TMainForm {
 public:
  using TMainForm::TMainForm;
  bool realPause = false;
  void Sleep(int ms) override { TMainForm::Sleep(realPause ? ms : ms / 50); }
};

// The process's single instances, the main window and the flow over them, put together as
// RunProgram does. Every test gets its own window, destroyed at the end, so no window is
// left to take the next test's keys.
struct FormFixture {
  FormFixture() { form->AttachFlow(flow); }
  // The window goes first, while the game it runs is still there to hear of it.
  ~FormFixture() { form.reset(); }

  core::Board board{};
  core::GameState state{};
  records::RecordTable records;
  RecordTableStore store{records};
  // A deal from the clock may leave a dead board after a few pairs, whose box nobody in a
  // test answers; every run deals the same instead.
  core::SeededRandom random;
  std::unique_ptr<QuickForm> form = std::make_unique<QuickForm>(store);
  flow::GameFlow flow{board, state, store, *form, random};

  // What the flow would tell the window, told without playing up to it.
  using Peer = flow::GameFlowTestPeer;
  void MarkCell(int x, int y, flow::MarkKind kind) { Peer::MarkCell(flow, x, y, kind); }
  void DrawConnectLine(int x1, int y1, int x2, int y2, const core::ConnectPath& path) {
    Peer::Shown(flow).line = flow::DrawnLine{{x1, y1}, {x2, y2}, path};
    Peer::Tell(flow, flow::outcome::LineDrawn{});
  }
  void SetPauseShown(bool shown) {
    Peer::Shown(flow).pauseShown = shown;
    Peer::Tell(flow, flow::outcome::PauseSet{});
  }
  void SetStageCaption(const std::string& text) {
    Peer::Shown(flow).stageCaption = text;
    Peer::Tell(flow, flow::outcome::StageCaptionSet{});
  }
  void SetScoreText(const std::string& text) {
    Peer::Shown(flow).scoreText = text;
    Peer::Tell(flow, flow::outcome::ScoreSet{});
  }
  void ShowTimeAndScore() {
    Peer::Shown(flow).timeAndScoreShown = true;
    Peer::Tell(flow, flow::outcome::TimeAndScoreShown{});
  }
  void SetGaugeProgress(int progress) {
    Peer::Shown(flow).timeLeft = progress;
    Peer::Tell(flow, flow::outcome::TimeLeftSet{});
  }
  void SetGaugeColor(flow::GaugeColor color) {
    Peer::Shown(flow).barColor = color;
    Peer::Tell(flow, flow::outcome::BarColored{});
  }
  void SetBoardEnabled(bool enabled) {
    Peer::Shown(flow).boardEnabled = enabled;
    Peer::Tell(flow, flow::outcome::BoardEnabledSet{});
  }
  void StartTimer() { Peer::SetTimer(flow, true); }
  void StopTimer() { Peer::SetTimer(flow, false); }
  void ShowScoreForm() { Peer::Tell(flow, flow::outcome::ScoreFormAsked{}); }

  // Shortcuts and clicks through the window system need a shown, active window.
  // A window manager may map the window without the focus, or hand the focus on a moment
  // later: asked again, as a player clicking the window would, it gives it.
  bool ShowActive() {
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return false;
    for (int attempt = 0; attempt < 5; ++attempt) {
      form->raise();
      form->activateWindow();
      QApplication::setActiveWindow(form.get());
      if (QTest::qWaitForWindowActive(form.get(), 2000)) return true;
    }
    return false;
  }

  // The window's parts, found by their layout names; a missing one fails the test.
  template <typename T>
  T* Part(const char* name) const {
    T* part = form->findChild<T*>(QString::fromLatin1(name));
    if (part == nullptr) throw std::logic_error(std::string("the window has no part named ") + name);
    return part;
  }
  BoardWidget* Image() const { return Part<BoardWidget>("Image"); }
  PictureWidget* Imagepause() const { return Part<PictureWidget>("Imagepause"); }
  Gauge* Gauge1() const { return Part<Gauge>("Gauge1"); }
  QLabel* LevelBox() const { return Part<QLabel>("LevelBox"); }
  QLabel* scorebox() const { return Part<QLabel>("scorebox"); }
  QTimer* Timer1() const { return Part<QTimer>("Timer1"); }
  Announcer* Speech() const { return Part<Announcer>("Announcer"); }
  QAction* Item(const char* name) const { return Part<QAction>(name); }

  // A click as the window system delivers it: the topmost visible widget under the point
  // takes it. Point in client-area coordinates.
  void ClickClient(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* client = form->centralWidget();
    QTest::mouseClick(form->windowHandle(), button, {}, client->mapTo(form.get(), at));
  }
};

}  // namespace tessolin::ui
