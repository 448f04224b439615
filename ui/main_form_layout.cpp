#include "ui/main_form_layout.h"

#include <algorithm>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "ui/announcer.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"
#include "ui/picture_widget.h"
#include "ui/tile_images.h"

namespace tessolin::ui {

namespace {

constexpr int kTimerInterval = 3000;
constexpr QRgb kLabelText = qRgb(255, 255, 0);  // the stage caption and the score

// A menu item by its layout name; one without a caption is a separator.
struct MenuItem {
  const char* name;
  const char* caption = nullptr;
  int key = 0;
  bool check = false;  // a check item, whose mark toggles before triggered() reaches a handler
};

struct Menu {
  const char* name;
  const char* caption;
  std::vector<MenuItem> items;
};

// The fonts of the board's strip are the game's own, whatever the desktop's font: a face, a
// size in pixels, upright and of normal weight unless said otherwise.
QFont GameFont(const QStringList& families, int pixelSize) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

// The window's own font; only the percentage of the time bar uses it.
QFont FormFont() { return GameFont({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")}, 11); }

QFont StageFont() {
  return GameFont({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("WenQuanYi Zen Hei")}, 21);
}

// A digit takes 18 x 36 pixels in DS-Digital at 32. The seven-segment stand-in draws its
// digits as tall as its pixel size and much wider, so it is narrowed to the same cell: then
// seven digits fit between the time bar and the window's edge.
QFont ScoreFont() {
  QFont font;
  // Looked for among the installed families: asking whether the family exists also runs
  // fontconfig's substitution rules for it, a third of the work before the first frame.
  if (QFontDatabase::families().contains(QStringLiteral("DS-Digital"), Qt::CaseInsensitive)) {
    font = GameFont({QStringLiteral("DS-Digital")}, 32);
  } else {
    font = GameFont({QStringLiteral("DSEG7 Classic")}, 35);
    font.setStretch(62);
  }
  font.setBold(true);
  font.setItalic(true);
  return font;
}

void SetColor(QWidget& widget, QPalette::ColorRole role, QRgb color) {
  QPalette palette = widget.palette();
  palette.setColor(role, QColor(color));
  widget.setPalette(palette);
}

void CreateMenu(QMainWindow& window) {
  const Menu menus[] = {
      {"N1",
       QT_TRANSLATE_NOOP("TMainForm", "游戏(&G)"),
       {{"N5", QT_TRANSLATE_NOOP("TMainForm", "简单"), Qt::Key_F2},
        {"N6", QT_TRANSLATE_NOOP("TMainForm", "普通"), Qt::Key_F3},
        {"N7", QT_TRANSLATE_NOOP("TMainForm", "困难"), Qt::Key_F4},
        {"N3"},
        {"N2", QT_TRANSLATE_NOOP("TMainForm", "Tessolin英雄榜")},
        {"N17"},
        {"N4", QT_TRANSLATE_NOOP("TMainForm", "退出(&X)")}}},
      {"N14",
       QT_TRANSLATE_NOOP("TMainForm", "功能(&T)"),
       {{"N15", QT_TRANSLATE_NOOP("TMainForm", "自动消除一对"), Qt::Key_F6},
        {"N9", QT_TRANSLATE_NOOP("TMainForm", "提示"), Qt::Key_F7},
        {"N8", QT_TRANSLATE_NOOP("TMainForm", "洗牌"), Qt::Key_F8},
        {"N16", QT_TRANSLATE_NOOP("TMainForm", "暂停"), Qt::Key_F9, true}}},
      {"N10",
       QT_TRANSLATE_NOOP("TMainForm", "帮助(&H)"),
       {{"N11", QT_TRANSLATE_NOOP("TMainForm", "帮助"), Qt::Key_F1},
        {"N12"},
        {"N13", QT_TRANSLATE_NOOP("TMainForm", "关于")}}},
  };
  QMenuBar* bar = window.menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  for (const Menu& m : menus) {
    QMenu* menu = bar->addMenu(QCoreApplication::translate("TMainForm", m.caption));
    menu->setObjectName(QString::fromLatin1(m.name));
    for (const MenuItem& item : m.items) {
      if (item.caption == nullptr) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(item.name));
        continue;
      }
      auto* action = new QAction(QCoreApplication::translate("TMainForm", item.caption), &window);
      action->setObjectName(QString::fromLatin1(item.name));
      if (item.key != 0) {
        action->setShortcut(QKeySequence(item.key));
        // The keys also work while the hall-of-fame dialog has the focus; a modal box still
        // blocks them.
        action->setShortcutContext(Qt::ApplicationShortcut);
      }
      action->setCheckable(item.check);
      menu->addAction(action);
    }
  }
}

}  // namespace

QString HelpText() {
  return QCoreApplication::translate(
      "TMainForm", "将 2 个相同图案的对子连接起来，连接线不多于 3 根直线，就可以成功将对子消除。");
}

ScoreBox::ScoreBox(QWidget* parent) : QLabel(QStringLiteral("0"), parent) {}

void ScoreBox::SetScore(const QString& text) {
  setText(text);
  setAccessibleName(QCoreApplication::translate("TMainForm", "得分 %1").arg(text));
  Place();
}

// Sized when it is first shown: measuring the text would load the face at start-up.
void ScoreBox::showEvent(QShowEvent* event) {
  Place();
  QLabel::showEvent(event);
}

void ScoreBox::Place() {
  adjustSize();
  move(std::min(kScoreLeft, kClientWidth - width()), kScoreTop);
}

void MainFormLayout::SetupUi(QMainWindow& window) {
  auto* client = new QWidget(&window);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setFont(FormFont());
  window.setCentralWidget(client);

  // Created back to front: each later sibling lies over the earlier ones.
  Image = new BoardWidget(kClientWidth, kClientHeight, client);
  Image->setObjectName(QStringLiteral("Image"));

  Imagepause = new PictureWidget(kClientWidth, kClientHeight, client);
  Imagepause->setObjectName(QStringLiteral("Imagepause"));
  // Its picture is read when the game is first paused.
  Imagepause->SetPictureSource(PausePictureAt);
  Imagepause->hide();

  Gauge1 = new Gauge(client);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setGeometry(208, 8, 289, 25);
  Gauge1->hide();

  CreateLabels(client);

  // Last, over the rest, though it never shows.
  Speech = new Announcer(client);

  Timer1 = new QTimer(&window);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTimerInterval);
  // A coarse timer may fire up to 5% early; every period must last the full 3000 ms.
  Timer1->setTimerType(Qt::PreciseTimer);

  CreateMenu(window);
  N16 = window.findChild<QAction*>(QStringLiteral("N16"));

  StatusKey = new QAction(&window);
  StatusKey->setObjectName(QStringLiteral("StatusKey"));
  StatusKey->setShortcut(QKeySequence(Qt::Key_F5));
  StatusKey->setShortcutContext(Qt::ApplicationShortcut);
  window.addAction(StatusKey);
}

void MainFormLayout::CreateLabels(QWidget* client) {
  LevelBox = new QLabel(client);
  LevelBox->setObjectName(QStringLiteral("LevelBox"));
  LevelBox->setGeometry(8, 8, 200, 33);
  LevelBox->setFixedSize(200, 33);
  LevelBox->setFont(StageFont());
  LevelBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LevelBox->setAutoFillBackground(false);  // yellow straight on the black board margin
  SetColor(*LevelBox, QPalette::WindowText, kLabelText);
  // Named by its caption once there is one, so that it reads as shown.
  LevelBox->setAccessibleName(QCoreApplication::translate("TMainForm", "关卡"));

  scorebox = new ScoreBox(client);
  scorebox->setObjectName(QStringLiteral("scorebox"));
  scorebox->setFont(ScoreFont());
  // The segments' smoothed top edge lies one pixel above the face's ascent.
  scorebox->setContentsMargins(0, 1, 0, 0);
  scorebox->setAutoFillBackground(true);
  SetColor(*scorebox, QPalette::WindowText, kLabelText);
  SetColor(*scorebox, QPalette::Window, qRgb(0, 0, 0));
  // The number travels in the name, which a listener is told of when it changes.
  scorebox->setAccessibleName(QCoreApplication::translate("TMainForm", "得分 %1").arg(0));
  scorebox->move(kScoreLeft, kScoreTop);
  scorebox->hide();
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

}  // namespace tessolin::ui
