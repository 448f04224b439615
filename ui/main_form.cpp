#include "ui/main_form.h"

#include <functional>
#include <variant>

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "core/preset.h"
#include "core/scan.h"
#include "ui/accessibility.h"
#include "ui/announcer.h"
#include "ui/application.h"
#include "ui/board_widget.h"
#include "ui/fixed_window.h"
#include "ui/gauge.h"
#include "ui/input_box.h"
#include "ui/main_form_layout.h"
#include "ui/message_boxes.h"
#include "ui/out_of_sight.h"
#include "ui/picture_widget.h"
#include "ui/score_form.h"
#include "ui/screen_place.h"
#include "ui/tile_images.h"

namespace tessolin::ui {

// The widget and the flow each know the full bar: the flow keeps the time, the widget draws it.
static_assert(Gauge::MaxValue == flow::GameFlow::kFullBar);

namespace {

// Where the window opens, unless the screen has no room for it there.
constexpr QPoint kWindowPos(220, 110);

QString AboutText() {
  return QCoreApplication::translate("TMainForm",
                                     "字母Tessolin %1 版\n\n"
                                     "把相同字母的对子用不多于 3 根直线连起来，清空每一关的棋盘。\n\n"
                                     "出品：%2")
      .arg(QStringLiteral(TESSOLIN_VERSION), QStringLiteral(TESSOLIN_MAINTAINER));
}

}  // namespace

TMainForm::TMainForm(RecordTableStore& records, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      records_(records),
      hallOfFame_(records, *this) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(kAppTitle);
  GiveProgramIcon(*this);
  InstallBoardAccessibility();
  SetupUi(*this);
  labels_.emplace(*LevelBox, *scorebox);
  timeBar_.emplace(*Gauge1);
  ConnectHandlers();
  // The menu bar lies outside the client area; the frame takes whatever size that gives.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  KeepFixedSize(*this);
  // Out of the player's sight, a game being played waits as the pause command makes it
  // wait. Paused or timed out, its timer is stopped already, and a second pause command
  // would resume it. A removal's pause holds the thread, so this comes after it, and inside
  // a box the pause goes on as ticks do.
  sightWatch_ = WhenOutOfSight(*this, [this] {
    if (Timer1->isActive() && !N16->isChecked()) N16->trigger();
  });
  move(kWindowPos);
  MoveOntoScreen(*this, kWindowPos);
  FormCreate();
}

// A window going away runs no more of the game: hiding it on the way would pause the game
// through a handler of a window that is no longer there.
TMainForm::~TMainForm() {
  // QWidget's own destructor hides the window, when this part of it is gone already.
  delete sightWatch_;
  flow_ = nullptr;
  Timer1->stop();
  Image->Forget();
}

void TMainForm::AttachFlow(flow::GameFlow& flow) {
  flow_ = &flow;
  Image->Follow(flow.Shown());
  speech_.emplace(*Speech, flow.Shown(), *Image);
  cellNews_.emplace(*Image, *Image);
  flow.Listen(*this);
  flow.Listen(*timeBar_);
  flow.Listen(*labels_);
  flow.Listen(hallOfFame_);
  flow.Listen(*Image);
  flow.Listen(*cellNews_);
  flow.Listen(*speech_);
}

void TMainForm::ConnectHandlers() {
  connect(Image, &BoardWidget::MouseDown, this, &TMainForm::ImageMouseDown);
  connect(Image, &BoardWidget::CursorActed, this, &TMainForm::ImageMouseDown);
  connect(Image, &BoardWidget::CursorTold, this, [this](CursorNews news) {
    speech_->Cursor(news);
    Speech->Flush();
  });
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  const struct {
    const char* item;
    void (TMainForm::*handler)();
  } handlers[] = {
      {"N5", &TMainForm::N5Click},   {"N6", &TMainForm::N6Click},   {"N7", &TMainForm::N7Click},
      {"N2", &TMainForm::N2Click},   {"N4", &TMainForm::N4Click},   {"N15", &TMainForm::N15Click},
      {"N9", &TMainForm::N9Click},   {"N8", &TMainForm::N8Click},   {"N16", &TMainForm::N16Click},
      {"N11", &TMainForm::N11Click}, {"N13", &TMainForm::N13Click},
  };
  for (const auto& h : handlers)
    connect(findChild<QAction*>(QString::fromLatin1(h.item)), &QAction::triggered, this, h.handler);
  connect(StatusKey, &QAction::triggered, this, [this] {
    speech_->Status();
    Speech->Flush();
  });
}

void TMainForm::FormCreate() { records_.LoadRecords(); }

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The frame's real size is known once the window is shown.
  if (!placed_) {
    placed_ = true;
    MoveOntoScreen(*this, kWindowPos);
  }
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
  // The board's keys also count when they reach the window past it.
  if (focusWidget() != Image && Image->TakeKey(*event)) {
    event->accept();
    return;
  }
  // Keys of the window, not the board's: they work paused and after a time-out too, and a
  // box's field never loses its letters to them.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_R || event->key() == Qt::Key_K)) {
    if (event->key() == Qt::Key_R) speech_->Repeat();
    if (event->key() == Qt::Key_K) speech_->Keys();
    Speech->Flush();
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TMainForm::RunFlow(const std::function<void()>& command) {
  if (flow_ == nullptr) return;
  {
    const BoardWidget::KeyHold keys(*Image);
    const CellNews::Hold news(*cellNews_);
    RunCommand(command);
    Speech->Flush();
  }
  // A screen reader asks back about every event it is sent, and takes a program that does
  // not answer within a moment for dead, dropping what it said. Keys waiting in a row (ten
  // F6 presses, each a removal's pause long) would hold its questions back: they are
  // answered between commands. Nothing of the player's input is taken meanwhile.
  if (QAccessible::isActive()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainForm::SetPace(int factor) {
  Timer1->setInterval(Timer1->interval() / flow_->Pace() * factor);
  flow_->SetPace(factor);
}

void TMainForm::StartGame(int difficulty) {
  Image->ResetCursor();
  RunFlow([this, difficulty] {
    flow_->StartGame(difficulty);
    speech_->Pace(flow_->Pace());
  });
}

void TMainForm::N5Click() { StartGame(core::kEasy); }
void TMainForm::N6Click() { StartGame(core::kNormal); }
void TMainForm::N7Click() { StartGame(core::kHard); }

void TMainForm::N2Click() { hallOfFame_.Show(); }

void TMainForm::N4Click() { close(); }
void TMainForm::N15Click() { RunFlow(&flow::GameFlow::SearchPair, core::saAutoRemove); }
void TMainForm::N9Click() { RunFlow(&flow::GameFlow::SearchPair, core::saHint); }
void TMainForm::N8Click() { RunFlow(&flow::GameFlow::ShuffleTiles); }
void TMainForm::N16Click() { RunFlow(&flow::GameFlow::N16Click, N16->isChecked()); }
void TMainForm::N11Click() { ShowMessage(HelpText().toStdString()); }
void TMainForm::N13Click() { ShowMessage(AboutText().toStdString()); }
// Where a time-out's refused record write ends.
void TMainForm::Timer1Timer() { RunFlow(&flow::GameFlow::Timer1Timer); }
void TMainForm::ImageMouseDown(int x, int y) { RunFlow(&flow::GameFlow::ImageMouseDown, x, y); }

// The window's own parts: the others listen for themselves.
void TMainForm::Heard(const flow::Outcome& outcome, const flow::OnShow& shown) {
  namespace out = flow::outcome;
  std::visit(flow::Overloaded{
                 [this, &shown](const out::TimerSet&) {
                   // QTimer::start would restart a running period.
                   if (!shown.timerRunning) Timer1->stop();
                   else if (!Timer1->isActive()) Timer1->start();
                 },
                 [this, &shown](const out::PauseSet&) { Imagepause->setVisible(shown.pauseShown); },
                 [](const auto&) {},
             },
             outcome);
}

// Prompts

void TMainForm::FlushPaint() { Image->FlushPaint(); }

void TMainForm::Sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

// What led up to a box is heard before the box.
void TMainForm::ShowMessage(const std::string& text) {
  if (cellNews_) cellNews_->Tell();
  Speech->Flush();
  ShowPlainBox(this, QString::fromStdString(text));
}

bool TMainForm::AskYesNo(const std::string& title, const std::string& text) {
  if (cellNews_) cellNews_->Tell();
  Speech->Flush();
  return AskYesNoBox(this, QString::fromStdString(title), QString::fromStdString(text));
}

std::string TMainForm::InputName(const std::string& caption, const std::string& prompt) {
  if (cellNews_) cellNews_->Tell();
  Speech->Flush();
  AskForAttention(this);
  return InputBox(this, QString::fromStdString(caption), QString::fromStdString(prompt)).toStdString();
}

}  // namespace tessolin::ui
