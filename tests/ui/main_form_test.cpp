#include "ui/main_form.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include "form_fixture.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"
#include "ui/score_form.h"
#include "ui/screen_place.h"
#include "ui/tile_images.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

TEST(MainForm, FixedWindowWithA640By550ClientAreaBelowTheMenuBar) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  TMainForm& form = *f.form;
  EXPECT_EQ(form.objectName(), "MainForm");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("字母Tessolin"));
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("字母Tessolin"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.windowIcon().isNull(); }, 2000)) << "an icon once painted";

  QWidget* client = form.centralWidget();
  EXPECT_EQ(client->size(), QSize(640, 550));
  const QRect menu = form.menuBar()->geometry();
  EXPECT_GT(menu.height(), 0);
  EXPECT_EQ(client->geometry().top(), menu.bottom() + 1) << "menu bar above, not over, the client";
  EXPECT_EQ(form.size(), QSize(640, 550 + menu.height()));
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "fixed frame";

  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(form.pos(), QPoint(220, 110));
}

TEST(MainForm, StartPositionMovesOnlyAsFarAsTheScreenNeeds) {
  struct Case {
    const char* what;
    QSize frame;
    QRect screen;  // its available area
    QPoint at;
  };
  const Case cases[] = {
      {"room enough", {646, 600}, {0, 0, 1280, 1024}, {220, 110}},
      {"exactly room enough", {646, 600}, {0, 0, 866, 710}, {220, 110}},
      {"too narrow by 40", {646, 600}, {0, 0, 826, 1024}, {180, 110}},
      {"a panel above, too low by 20", {646, 600}, {0, 30, 1280, 660}, {220, 90}},
      {"too low by 50", {646, 600}, {0, 0, 1280, 660}, {220, 60}},
      {"smaller than the frame", {1292, 1200}, {0, 0, 1280, 1024}, {0, 0}},
      {"second screen to the right", {646, 600}, {1920, 0, 800, 600}, {1920, 0}},
      {"panel on the left", {646, 600}, {250, 0, 1030, 1024}, {250, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FitOnScreen(QRect(QPoint(220, 110), c.frame), c.screen), c.at);
  }
}

TEST(MainForm, ComponentsLieBackToFrontWithTheirPlacesAndStartVisibility) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QWidget* client = f.form->centralWidget();
  struct Row {
    const char* name;
    QRect geometry;  // an empty size: sized to its content, only the position is fixed
    bool visible;
  };
  const Row rows[] = {
      {"Image", {0, 0, 640, 550}, true},    {"Imagepause", {0, 0, 640, 550}, false},
      {"Gauge1", {208, 8, 289, 25}, false}, {"LevelBox", {8, 8, 200, 33}, true},
      {"scorebox", {560, 8, 0, 0}, false},  {"Announcer", {0, 0, 0, 0}, false},
  };
  QList<QWidget*> order;
  for (QObject* child : client->children())
    if (auto* w = qobject_cast<QWidget*>(child)) order.append(w);
  ASSERT_EQ(order.size(), static_cast<qsizetype>(std::size(rows)));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.name);
    QWidget* w = client->findChild<QWidget*>(QString::fromLatin1(r.name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(order[static_cast<qsizetype>(i)], w) << "stacking position " << i;
    if (r.geometry.isEmpty()) {
      EXPECT_EQ(w->pos(), r.geometry.topLeft());
    } else {
      EXPECT_EQ(w->geometry(), r.geometry);
    }
    EXPECT_EQ(w->isVisible(), r.visible);
  }
  EXPECT_EQ(f.LevelBox()->text(), QString());
  EXPECT_EQ(f.scorebox()->text(), QStringLiteral("0"));
  EXPECT_EQ(f.Gauge1()->Progress(), 100);
  EXPECT_EQ(f.Gauge1()->ForeColor(), QColor(0, 128, 0));
  EXPECT_EQ(f.LevelBox()->minimumSize(), f.LevelBox()->maximumSize()) << "fixed size";

  // The board picture starts all black.
  const QImage& picture = f.Image()->Picture();
  ASSERT_EQ(picture.size(), QSize(640, 550));
  EXPECT_EQ(CountPixels(picture, picture.rect(), 0xFF000000), 640 * 550);

  QTimer* timer = f.form->findChild<QTimer*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 3000);
  EXPECT_EQ(timer->timerType(), Qt::PreciseTimer) << "a coarse timer shortens some periods";
  EXPECT_FALSE(timer->isActive());
}

// The client area as the window paints it, over a color it never uses, so a pixel left
// unpainted shows.
QImage Painted(QWidget* client) {
  QImage image(client->size(), QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  client->render(&image);
  return image;
}

// What the window shows before the first game and at the first pause, seen through the
// window itself rather than read from the pictures behind it.
TEST(MainForm, ShowsBlackAtStartAndThePausePictureWhenPaused) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QWidget* client = f.form->centralWidget();
  const QImage start = Painted(client);
  EXPECT_EQ(CountPixels(start, start.rect(), 0xFF000000), 640 * 550);

  f.SetPauseShown(true);
  EXPECT_EQ(Painted(client), LoadPausePicture());
  f.SetPauseShown(false);
  EXPECT_EQ(Painted(client), start);
}

TEST(MainForm, TheHallOfFameIsMadeWhenFirstShownAndThenKept) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  f.records.SetRecord(2, f.records.RecordName(2), 640);
  EXPECT_EQ(f.form->findChild<TScoreForm*>(), nullptr) << "nothing shows it at start";
  f.Item("N2")->trigger();
  TScoreForm* shown = f.form->findChild<TScoreForm*>();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->parent(), f.form.get()) << "closing the window ends the program";
  EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("640 分"));
  shown->close();
  f.Item("N2")->trigger();
  EXPECT_EQ(f.form->findChild<TScoreForm*>(), shown) << "one dialog for the whole run";
  EXPECT_TRUE(shown->isVisible());
}

TEST(MainForm, LabelsHaveTheirFontsAndColors) {
  FormFixture f;
  struct Row {
    QLabel* label;
    QStringList families;  // the face asked for, then its installed stand-ins
    bool bold, italic;
    QColor text;
    bool ownBackground;
  };
  const Row rows[] = {
      {f.LevelBox(), {"黑体", "SimHei", "WenQuanYi Zen Hei"}, false, false, QColor(255, 255, 0), false},
      {f.scorebox(), {"DS-Digital", "DSEG7 Classic"}, true, true, QColor(255, 255, 0), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label->objectName().toStdString());
    const QFontInfo info(r.label->font());
    EXPECT_TRUE(r.families.contains(info.family())) << info.family().toStdString();
    EXPECT_EQ(info.bold(), r.bold);
    EXPECT_EQ(info.italic(), r.italic);
    EXPECT_EQ(r.label->palette().color(QPalette::WindowText), r.text);
    EXPECT_EQ(r.label->autoFillBackground(), r.ownBackground);
  }
  EXPECT_EQ(QFontInfo(f.LevelBox()->font()).pixelSize(), 21);
  EXPECT_EQ(f.scorebox()->palette().color(QPalette::Window), QColor(0, 0, 0));
  // The time bar's percentage is in the window's own small font.
  EXPECT_EQ(QFontInfo(f.Gauge1()->font()).pixelSize(), 11);
}

// The non-black part of image within area, cut out: what the player sees of a text there.
QImage Ink(const QImage& image, const QRect& area, QRect* bounds = nullptr) {
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0) ink |= QRect(x, y, 1, 1);
  if (bounds != nullptr) *bounds = ink;
  return image.copy(ink);
}

// The label's text drawn in its font with room all round, as it looks when nothing cuts it.
QImage UncutText(const QLabel* label) {
  QImage image(label->width() + 200, label->height() + 40, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setFont(label->font());
  painter.setPen(label->palette().color(QPalette::WindowText));
  painter.drawText(QRect(20, 20, image.width() - 40, label->height()), static_cast<int>(label->alignment().toInt()), label->text());
  return image;
}

TEST(MainForm, ScoreLabelShowsEveryDigitInsideTheClientArea) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  f.ShowTimeAndScore();
  QLabel* box = f.scorebox();
  QWidget* client = f.form->centralWidget();
  const int barRight = f.Gauge1()->geometry().right();
  // The top margin right of the time bar, where nothing but the score draws.
  const QRect margin(barRight + 1, 0, kClientWidth - barRight - 1, 60);

  struct Case {
    int score;
    bool fromLeftEdge;  // starts at 560; otherwise it ends at the client's right edge
  };
  const Case cases[] = {{0, true},    {50, true},     {950, true},    {1000, true},
                        {2100, true}, {10000, false}, {99999, false}, {1234567, false}};
  for (const Case& c : cases) {
    const QString number = QString::number(c.score);
    SCOPED_TRACE(number.toStdString());
    f.SetScoreText(number.toStdString());
    EXPECT_EQ(box->text(), number);
    const QRect g = box->geometry();
    EXPECT_EQ(g.size(), box->sizeHint());
    EXPECT_EQ(g.top(), 8);
    if (c.fromLeftEdge) {
      EXPECT_EQ(g.left(), 560);
    } else {
      EXPECT_EQ(g.right(), kClientWidth - 1);
    }
    EXPECT_GT(g.left(), barRight) << "clear of the time bar";

    QRect inkBounds;
    const QImage seen = Ink(Grab(client), margin, &inkBounds);
    const QImage uncut = UncutText(box);
    EXPECT_TRUE(g.contains(inkBounds)) << ::testing::PrintToString(inkBounds);
    EXPECT_EQ(seen, Ink(uncut, uncut.rect())) << "the whole number, not cut at an edge";
  }

  // One digit takes about the 18 x 36 cell that a digit of "DS-Digital" has at this size.
  f.SetScoreText("0");
  EXPECT_NEAR(box->width(), 18, 2);
  EXPECT_NEAR(box->height(), 36, 2);
  f.SetScoreText("1234567");
  EXPECT_NEAR(box->width() / 7.0, 18, 2);
}

TEST(MainForm, MenuCarriesEveryCommandWithItsCaptionAndKey) {
  FormFixture f;
  struct Item {
    const char* menu;
    const char* name;
    const char* caption;  // empty for a separator
    QKeySequence key;
    bool checkable;
  };
  const Item items[] = {
      {"N1", "N5", "简单", QKeySequence(Qt::Key_F2), false},
      {"N1", "N6", "普通", QKeySequence(Qt::Key_F3), false},
      {"N1", "N7", "困难", QKeySequence(Qt::Key_F4), false},
      {"N1", "N3", "", {}, false},
      {"N1", "N2", "Tessolin英雄榜", {}, false},
      {"N1", "N17", "", {}, false},
      {"N1", "N4", "退出(&X)", {}, false},
      {"N14", "N15", "自动消除一对", QKeySequence(Qt::Key_F6), false},
      {"N14", "N9", "提示", QKeySequence(Qt::Key_F7), false},
      {"N14", "N8", "洗牌", QKeySequence(Qt::Key_F8), false},
      {"N14", "N16", "暂停", QKeySequence(Qt::Key_F9), true},
      {"N10", "N11", "帮助", QKeySequence(Qt::Key_F1), false},
      {"N10", "N12", "", {}, false},
      {"N10", "N13", "关于", {}, false},
  };
  const struct {
    const char* name;
    const char* title;
  } menus[] = {{"N1", "游戏(&G)"}, {"N14", "功能(&T)"}, {"N10", "帮助(&H)"}};

  QMenuBar* bar = f.form->menuBar();
  EXPECT_EQ(bar->objectName(), "MainMenu1");
  const QList<QAction*> top = bar->actions();
  ASSERT_EQ(top.size(), 3);
  for (int m = 0; m < 3; ++m) {
    QMenu* menu = top[m]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), menus[m].name);
    EXPECT_EQ(menu->title(), QString::fromUtf8(menus[m].title));
    QList<QAction*> actions = menu->actions();
    int i = 0;
    for (const Item& item : items) {
      if (QString::fromLatin1(item.menu) != menus[m].name) continue;
      SCOPED_TRACE(item.name);
      ASSERT_LT(i, actions.size());
      QAction* a = actions[i++];
      EXPECT_EQ(a->objectName(), item.name);
      EXPECT_EQ(a->isSeparator(), *item.caption == 0);
      if (*item.caption != 0) {
        EXPECT_EQ(a->text(), QString::fromUtf8(item.caption));
      }
      EXPECT_EQ(a->shortcut(), item.key);
      EXPECT_EQ(a->isCheckable(), item.checkable);
      EXPECT_TRUE(a->isEnabled());
    }
    EXPECT_EQ(i, actions.size()) << "no item beyond the table";
  }
  // F5 is no menu command: it only reads out the status, from no menu.
  for (QAction* a : f.form->findChildren<QAction*>()) {
    if (a != f.Item("StatusKey")) {
      EXPECT_NE(a->shortcut(), QKeySequence(Qt::Key_F5)) << a->objectName().toStdString();
    }
  }
  EXPECT_EQ(f.Item("StatusKey")->shortcut(), QKeySequence(Qt::Key_F5));
  for (QMenu* menu : f.form->findChildren<QMenu*>())
    EXPECT_FALSE(menu->actions().contains(f.Item("StatusKey")));
}

// What a plain box showed, read from inside its own event loop.
struct SeenBox {
  bool shown = false;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  bool modal = false;
};

void ReadAndAccept(QWidget* w, SeenBox& seen) {
  auto* box = qobject_cast<QMessageBox*>(w);
  ASSERT_NE(box, nullptr);
  seen.shown = true;
  seen.title = box->windowTitle();
  seen.text = box->text();
  seen.icon = box->icon();
  seen.modal = box->isModal();
  for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
  for (QAbstractButton* b : box->buttons())
    if (box->buttonRole(b) == QMessageBox::AcceptRole) b->click();
}

// Help and About: plain boxes, the program's title as their caption, no icon, one OK.
TEST(MainForm, HelpAndAboutShowTheirTextsInPlainBoxes) {
  struct Case {
    const char* what;
    std::function<void(FormFixture&)> open;
    QString text;          // the whole text, when it is fixed
    QStringList contains;  // else what it names
  };
  const Case cases[] = {
      {"F1",
       [](FormFixture& f) { QTest::keyClick(f.form.get(), Qt::Key_F1); },
       QStringLiteral("将 2 个相同图案的对子连接起来，连接线不多于 3 根直线，就可以成功将对子消除。"),
       {}},
      // The same maker and address as the package's maintainer, from the one build setting.
      {"About",
       [](FormFixture& f) { f.Item("N13")->trigger(); },
       QString(),
       {QStringLiteral("字母Tessolin"), QStringLiteral("1.0"), QStringLiteral(TESSOLIN_MAINTAINER)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormFixture f;
    ASSERT_TRUE(f.ShowActive());
    SeenBox seen;
    const auto watch =
        WhenShown(QStringLiteral("MessageBox"), [&seen](QWidget* w) { ReadAndAccept(w, seen); });
    c.open(f);
    ASSERT_TRUE(seen.shown);
    if (!c.text.isNull()) {
      EXPECT_EQ(seen.text, c.text);
    }
    for (const QString& part : c.contains) EXPECT_TRUE(seen.text.contains(part)) << seen.text.toStdString();
    EXPECT_EQ(seen.title, QStringLiteral("字母Tessolin"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen.modal);
  }
}

TEST(MainForm, F5DoesNothing) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  bool boxShown = false;
  const auto watch = WhenShown(QStringLiteral("MessageBox"), [&boxShown](QWidget* w) {
    boxShown = true;
    w->close();
  });
  QTest::keyClick(f.form.get(), Qt::Key_F5);
  QTest::qWait(50);
  EXPECT_FALSE(boxShown);
  EXPECT_EQ(f.state.Difficulty, 0);
  EXPECT_FALSE(f.Timer1()->isActive());
}

// While a modal box is open the main window takes no command keys, also pressed in the
// main window itself.
TEST(MainForm, KeysDoNothingWhileAModalBoxIsOpen) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  bool shown = false;
  int difficultyInBox = -1;
  bool pauseCheckedInBox = true;
  const auto watch = WhenShown(QStringLiteral("MessageBox"), [&](QWidget* w) {
    shown = true;
    for (QWindow* target : {w->windowHandle(), f.form->windowHandle()}) {
      for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F8, Qt::Key_F9})
        QTest::keyClick(target, key);
    }
    difficultyInBox = f.state.Difficulty;
    pauseCheckedInBox = f.Item("N16")->isChecked();
    auto* box = qobject_cast<QMessageBox*>(w);
    box->buttons().front()->click();
  });
  QTest::keyClick(f.form.get(), Qt::Key_F1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(difficultyInBox, 0);
  EXPECT_FALSE(pauseCheckedInBox);
  EXPECT_FALSE(f.Timer1()->isActive());
  // Once the box is closed the keys work again.
  f.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  EXPECT_EQ(f.state.Difficulty, 1);
}

TEST(MainForm, AskYesNoIsAnInformationBoxThatIsTrueOnlyForYes) {
  struct Case {
    QMessageBox::StandardButton press;  // NoButton: closed with Escape
    bool expected;
  };
  const Case cases[] = {{QMessageBox::Yes, true}, {QMessageBox::No, false}, {QMessageBox::NoButton, false}};
  for (const Case& c : cases) {
    FormFixture f;
    ASSERT_TRUE(f.ShowActive());
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const auto watch = WhenShown(QStringLiteral("AskYesNoBox"), [&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      title = box->windowTitle();
      icon = box->icon();
      if (c.press == QMessageBox::NoButton) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else {
        box->button(c.press)->click();
      }
    });
    EXPECT_EQ(f.form->AskYesNo("Information", "没有可提示的方块，是否洗牌？"), c.expected);
    EXPECT_EQ(title, QStringLiteral("Information"));
    EXPECT_EQ(icon, QMessageBox::Information);
  }
}

TEST(MainForm, InputNameAsksInTheNameBoxAndGivesTheEmptyTextOnCancel) {
  struct Case {
    const char* typed;
    const char* button;
    const char* expected;
  };
  const Case cases[] = {{"小明", "InputBoxOk", "小明"}, {"小明", "InputBoxCancel", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    FormFixture f;
    ASSERT_TRUE(f.ShowActive());
    QString caption, prompt;
    const auto watch = WhenShown(QStringLiteral("InputBox"), [&](QWidget* box) {
      caption = box->windowTitle();
      prompt = box->findChild<QLabel*>(QStringLiteral("InputBoxPrompt"))->text();
      box->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"))->setText(QString::fromUtf8(c.typed));
      box->findChild<QAbstractButton*>(QString::fromLatin1(c.button))->click();
    });
    EXPECT_EQ(f.form->InputName("破纪录", "已破简单级纪录,请留尊姓大名"), c.expected);
    EXPECT_EQ(caption, QStringLiteral("破纪录"));
    EXPECT_EQ(prompt, QStringLiteral("已破简单级纪录,请留尊姓大名"));
  }
}

TEST(MainForm, CreationLoadsTheRecords) {
  FormFixture f;
  // Before loading, the table holds no record file and empty names.
  EXPECT_FALSE(f.records.RecordFileName().empty());
  for (int d = 1; d <= 3; ++d) EXPECT_FALSE(f.records.RecordName(d).empty()) << d;
}

TEST(MainForm, StartingARunningTimerKeepsItsPeriod) {
  FormFixture f;
  f.StartTimer();
  ASSERT_TRUE(f.Timer1()->isActive());
  // QTimer::start on a running timer would kill it and register a new one.
  const int id = f.Timer1()->timerId();
  f.StartTimer();
  EXPECT_EQ(f.Timer1()->timerId(), id);
  f.StopTimer();
  EXPECT_FALSE(f.Timer1()->isActive());
}

TEST(MainForm, FlushPaintPaintsAtOnceAndRunsNoOtherEvent) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  QTest::qWait(20);  // let the first paint pass

  struct PaintCounter : QObject {
    int paints = 0;
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) {
        ++paints;
        painted += static_cast<QPaintEvent*>(e)->region();
      }
      return false;
    }
  } counter;
  f.Image()->installEventFilter(&counter);
  bool otherRan = false;
  QTimer::singleShot(0, [&otherRan] { otherRan = true; });
  QMetaObject::invokeMethod(
      f.form.get(), [&otherRan] { otherRan = true; }, Qt::QueuedConnection);

  f.MarkCell(2, 3, flow::mkSelection);
  f.form->FlushPaint();
  EXPECT_EQ(counter.paints, 1) << "painted before returning";
  EXPECT_TRUE((QRegion(CellArea(f.state, 2, 3)) - counter.painted).isEmpty())
      << "the mark reached the screen";
  EXPECT_FALSE(otherRan) << "a waiting event ran in the middle of the removal";
  QTest::qWait(20);
  EXPECT_TRUE(otherRan);
  f.Image()->removeEventFilter(&counter);
}

// The flow names the time bar's colors; the window shows each as the bar's own.
TEST(MainForm, TheTimeBarTakesTheColorTheFlowAsksFor) {
  FormFixture f;
  const struct {
    flow::GaugeColor color;
    QColor rgb;
  } colors[] = {{flow::GaugeColor::Yellow, {255, 255, 0}},
                {flow::GaugeColor::Red, {255, 0, 0}},
                {flow::GaugeColor::Green, {0, 128, 0}}};
  for (const auto& c : colors) {
    f.SetGaugeColor(c.color);
    EXPECT_EQ(f.Gauge1()->ForeColor(), c.rgb);
  }
}

}  // namespace

}  // namespace tessolin::ui
