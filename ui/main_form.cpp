#include "ui/main_form.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "core/geometry.h"
#include "core/preset.h"
#include "core/scan.h"
#include "ui/application.h"
#include "ui/accessibility.h"
#include "ui/board_widget.h"
#include "ui/box_caption.h"
#include "ui/gauge.h"
#include "ui/input_box.h"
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
constexpr int kTimerInterval = 3000;
constexpr int kScoreLeft = 560;
constexpr int kScoreTop = 8;
constexpr QRgb kLabelText = qRgb(255, 255, 0);  // the stage caption and the score

const QString kAboutText = QStringLiteral(
    "字母Tessolin 1.0 版\n\n"
    "把相同字母的对子用不多于 3 根直线连起来，清空每一关的棋盘。\n\n"
    "出品：" TESSOLIN_MAINTAINER);

// The window's own font; only the percentage of the time bar uses it.
QFont FormFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  return font;
}

QFont StageFont() {
  QFont font;
  font.setFamilies({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setPixelSize(21);
  font.setWeight(QFont::Normal);
  return font;
}

// A digit takes 18 x 36 pixels in DS-Digital at 32. The seven-segment stand-in draws its
// digits as tall as its pixel size and much wider, so it is narrowed to the same cell: then
// seven digits fit between the time bar and the window's edge.
QFont ScoreFont() {
  QFont font;
  if (QFontDatabase::hasFamily(QStringLiteral("DS-Digital"))) {
    font.setFamily(QStringLiteral("DS-Digital"));
    font.setPixelSize(32);
  } else {
    font.setFamily(QStringLiteral("DSEG7 Classic"));
    font.setPixelSize(35);
    font.setStretch(62);
  }
  font.setBold(true);
  font.setItalic(true);
  return font;
}

QColor GaugeRgb(flow::GaugeColor color) {
  switch (color) {
    case flow::GaugeColor::Green:
      return QColor(kGaugeGreen);
    case flow::GaugeColor::Yellow:
      return QColor(kGaugeYellow);
    case flow::GaugeColor::Red:
      return QColor(kGaugeRed);
  }
  return QColor(kGaugeGreen);
}

}  // namespace

TMainForm::TMainForm(core::Board& board, core::GameState& state, records::RecordTable& records,
                     core::RandomSource& random, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      records_(records),
      recordStore_(records),
      flow_(board, state, recordStore_, *this, random) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(kAppTitle);
  setWindowIcon(ProgramIcon());
  InstallBoardAccessibility();
  CreateComponents();
  CreateMenu();
  // The menu bar lies outside the client area; the frame takes whatever size that gives.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  move(kWindowPos);
  MoveOntoScreen(*this, kWindowPos);
  FormCreate();
}

TMainForm::~TMainForm() { Image->Forget(); }

void TMainForm::CreateComponents() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setFont(FormFont());
  setCentralWidget(client);

  // Created back to front: each later sibling lies over the earlier ones.
  Image = new BoardWidget(kClientWidth, kClientHeight, client);
  Image->setObjectName(QStringLiteral("Image"));
  Image->move(0, 0);
  connect(Image, &BoardWidget::MouseDown, this, &TMainForm::ImageMouseDown);
  connect(Image, &BoardWidget::CursorActed, this, &TMainForm::ImageMouseDown);

  Imagepause = new PictureWidget(kClientWidth, kClientHeight, client);
  Imagepause->setObjectName(QStringLiteral("Imagepause"));
  Imagepause->move(0, 0);
  Imagepause->hide();  // its picture is read when the game is first paused

  Gauge1 = new Gauge(client);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setGeometry(208, 8, 289, 25);
  Gauge1->SetProgress(Gauge::MaxValue);
  Gauge1->SetForeColor(QColor(kGaugeGreen));
  Gauge1->hide();

  LevelBox = new QLabel(client);
  LevelBox->setObjectName(QStringLiteral("LevelBox"));
  LevelBox->setGeometry(8, 8, 200, 33);
  LevelBox->setFixedSize(200, 33);
  LevelBox->setFont(StageFont());
  LevelBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LevelBox->setAutoFillBackground(false);  // yellow straight on the black board margin
  QPalette stagePalette = LevelBox->palette();
  stagePalette.setColor(QPalette::WindowText, QColor(kLabelText));
  LevelBox->setPalette(stagePalette);
  LevelBox->setAccessibleName(QStringLiteral("关卡"));

  scorebox = new QLabel(QStringLiteral("0"), client);
  scorebox->setObjectName(QStringLiteral("scorebox"));
  scorebox->setFont(ScoreFont());
  // The segments' smoothed top edge lies one pixel above the face's ascent.
  scorebox->setContentsMargins(0, 1, 0, 0);
  scorebox->setAutoFillBackground(true);
  QPalette scorePalette = scorebox->palette();
  scorePalette.setColor(QPalette::WindowText, QColor(kLabelText));
  scorePalette.setColor(QPalette::Window, QColor(0, 0, 0));
  scorebox->setPalette(scorePalette);
  scorebox->setAccessibleName(QStringLiteral("得分"));
  // Sized when it is first shown: measuring the text would load the face at start-up.
  scorebox->move(kScoreLeft, kScoreTop);
  scorebox->hide();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTimerInterval);
  // A coarse timer may fire up to 5% early; every period must last the full 3000 ms.
  Timer1->setTimerType(Qt::PreciseTimer);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
}

QAction* TMainForm::AddItem(QMenu* menu, const char* name, const QString& caption, int key) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  if (key != 0) {
    action->setShortcut(QKeySequence(key));
    // The keys also work while the hall-of-fame dialog has the focus; a modal box still
    // blocks them.
    action->setShortcutContext(Qt::ApplicationShortcut);
  }
  menu->addAction(action);
  return action;
}

QAction* TMainForm::AddSeparator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(QString::fromLatin1(name));
  return separator;
}

void TMainForm::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  N1 = MainMenu1->addMenu(QStringLiteral("游戏(&G)"));
  N1->setObjectName(QStringLiteral("N1"));
  N5 = AddItem(N1, "N5", QStringLiteral("简单"), Qt::Key_F2);
  N6 = AddItem(N1, "N6", QStringLiteral("普通"), Qt::Key_F3);
  N7 = AddItem(N1, "N7", QStringLiteral("困难"), Qt::Key_F4);
  N3 = AddSeparator(N1, "N3");
  N2 = AddItem(N1, "N2", QStringLiteral("Tessolin英雄榜"), 0);
  N17 = AddSeparator(N1, "N17");
  N4 = AddItem(N1, "N4", QStringLiteral("退出(&X)"), 0);

  N14 = MainMenu1->addMenu(QStringLiteral("功能(&T)"));
  N14->setObjectName(QStringLiteral("N14"));
  N15 = AddItem(N14, "N15", QStringLiteral("自动消除一对"), Qt::Key_F6);
  N9 = AddItem(N14, "N9", QStringLiteral("提示"), Qt::Key_F7);
  N8 = AddItem(N14, "N8", QStringLiteral("洗牌"), Qt::Key_F8);
  N16 = AddItem(N14, "N16", QStringLiteral("暂停"), Qt::Key_F9);
  // The check mark toggles before triggered() reaches the handler.
  N16->setCheckable(true);

  N10 = MainMenu1->addMenu(QStringLiteral("帮助(&H)"));
  N10->setObjectName(QStringLiteral("N10"));
  N11 = AddItem(N10, "N11", QStringLiteral("帮助"), Qt::Key_F1);
  N12 = AddSeparator(N10, "N12");
  N13 = AddItem(N10, "N13", QStringLiteral("关于"), 0);

  connect(N5, &QAction::triggered, this, &TMainForm::N5Click);
  connect(N6, &QAction::triggered, this, &TMainForm::N6Click);
  connect(N7, &QAction::triggered, this, &TMainForm::N7Click);
  connect(N2, &QAction::triggered, this, &TMainForm::N2Click);
  connect(N4, &QAction::triggered, this, &TMainForm::N4Click);
  connect(N15, &QAction::triggered, this, &TMainForm::N15Click);
  connect(N9, &QAction::triggered, this, &TMainForm::N9Click);
  connect(N8, &QAction::triggered, this, &TMainForm::N8Click);
  connect(N16, &QAction::triggered, this, &TMainForm::N16Click);
  connect(N11, &QAction::triggered, this, &TMainForm::N11Click);
  connect(N13, &QAction::triggered, this, &TMainForm::N13Click);
}

void TMainForm::FormCreate() { records::LoadRecords(records_); }

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!screenWatched_ && windowHandle() != nullptr) {
    screenWatched_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, &TMainForm::UpdateRatio);
  }
  // The frame's real size is known once the window is shown.
  if (!placed_) {
    placed_ = true;
    MoveOntoScreen(*this, kWindowPos);
  }
  UpdateRatio();
}

void TMainForm::UpdateRatio() {
  // Bitmaps made for another screen are made again: the board with the marks it showed,
  // the pause picture if it was read.
  Image->MatchScreen();
  const qreal ratio = devicePixelRatioF();
  if (pauseLoaded_ && Imagepause->DropPictureUnless(ratio)) Imagepause->SetPicture(PausePictureAt(ratio));
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
  // The board's keys also count when they reach the window past it.
  if (focusWidget() != Image && Image->TakeKey(*event)) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// Handlers

void TMainForm::RunFlow(const std::function<void()>& command) {
  const BoardWidget::KeyHold hold(*Image);
  RunCommand(command);
}

void TMainForm::StartGame(int difficulty) {
  Image->ResetCursor();
  RunFlow([=, this] { flow_.StartGame(difficulty); });
}

void TMainForm::N5Click() { StartGame(core::kEasy); }
void TMainForm::N6Click() { StartGame(core::kNormal); }
void TMainForm::N7Click() { StartGame(core::kHard); }

void TMainForm::N2Click() { ShowScoreForm(); }

void TMainForm::N4Click() { close(); }
void TMainForm::N15Click() {
  RunFlow([this] { flow_.SearchPair(core::saAutoRemove); });
}
void TMainForm::N9Click() {
  RunFlow([this] { flow_.SearchPair(core::saHint); });
}
void TMainForm::N8Click() {
  RunFlow([this] { flow_.ShuffleTiles(); });
}
void TMainForm::N16Click() {
  RunFlow([this] { flow_.N16Click(N16->isChecked()); });
}
void TMainForm::N11Click() { ShowMessage(kHelpText.toStdString()); }
void TMainForm::N13Click() { ShowMessage(kAboutText.toStdString()); }
// Where a time-out's refused record write ends.
void TMainForm::Timer1Timer() {
  RunFlow([this] { flow_.Timer1Timer(); });
}
void TMainForm::ImageMouseDown(int x, int y) {
  RunFlow([=, this] { flow_.ImageMouseDown(x, y); });
}

// GameView

void TMainForm::DrawBoard(const core::Board& board, const core::BoardGeometry& geometry) {
  Image->DrawBoard(board, geometry);
}

void TMainForm::MarkCell(int x, int y, flow::MarkKind kind) { Image->MarkCell(x, y, kind); }

void TMainForm::DrawConnectLine(int x1, int y1, int x2, int y2, const core::ConnectPath& path) {
  Image->DrawConnectLine(x1, y1, x2, y2, path);
}

void TMainForm::FlushPaint() { Image->FlushPaint(); }

void TMainForm::Sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void TMainForm::SetBoardEnabled(bool enabled) { Image->EnableBoard(enabled); }

void TMainForm::SetPauseShown(bool shown) {
  if (shown && !pauseLoaded_) {
    Imagepause->SetPicture(PausePictureAt(devicePixelRatioF()));
    pauseLoaded_ = true;
  }
  Imagepause->setVisible(shown);
  Image->SetPauseShown(shown);
}

void TMainForm::SetStageCaption(const std::string& text) { LevelBox->setText(QString::fromStdString(text)); }

void TMainForm::SetScoreText(const std::string& text) {
  scorebox->setText(QString::fromStdString(text));
  PlaceScoreBox();
}

void TMainForm::PlaceScoreBox() {
  // Grows to the right from x = 560 while the number fits, then to the left from the
  // client's right edge: every digit stays visible.
  scorebox->adjustSize();
  const int left = std::min(kScoreLeft, kClientWidth - scorebox->width());
  scorebox->move(left, kScoreTop);
}

void TMainForm::ShowTimeAndScore() {
  Gauge1->show();
  PlaceScoreBox();
  scorebox->show();
}

void TMainForm::SetGaugeProgress(int progress) { Gauge1->SetProgress(progress); }
void TMainForm::SetGaugeColor(flow::GaugeColor color) { Gauge1->SetForeColor(GaugeRgb(color)); }

void TMainForm::StartTimer() {
  // QTimer::start would restart a running period.
  if (!Timer1->isActive()) Timer1->start();
}

void TMainForm::StopTimer() { Timer1->stop(); }

void TMainForm::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, kAppTitle, QString::fromStdString(text), QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  KeepCaptionWhole(box);
  box.exec();
}

bool TMainForm::AskYesNo(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::Information, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName(QStringLiteral("AskYesNoBox"));
  KeepCaptionWhole(box);
  return box.exec() == QMessageBox::Yes;
}

std::string TMainForm::InputName(const std::string& caption, const std::string& prompt) {
  return InputBox(this, QString::fromStdString(caption), QString::fromStdString(prompt)).toStdString();
}

void TMainForm::ShowScoreForm() {
  // Made when first asked for: hidden until then, it would only lengthen the start. Owned
  // by the window, so closing the window ends the program even while the dialog is open.
  if (ScoreForm == nullptr) ScoreForm = new TScoreForm(records_, this);
  ScoreForm->ShowNonModal();
}

void TMainForm::RefillScoreForm() {
  if (ScoreForm != nullptr && ScoreForm->isVisible()) ScoreForm->FormCreate();
}

}  // namespace tessolin::ui
