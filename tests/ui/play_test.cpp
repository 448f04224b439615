// The real window played through the window system: keys, clicks and boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "core/connect.h"
#include "core/geometry.h"
#include "core/scan.h"
#include "form_fixture.h"
#include "support/boards.h"
#include "support/record_files.h"
#include "ui/board_drawing.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"
#include "ui/score_form.h"
#include "ui/tile_images.h"
#include "ui_test_utils.h"
#include "window_helpers.h"

namespace tessolin::ui {

namespace {

TEST(Play, F2DealsAndTwoClicksOnAJoinablePairRemoveIt) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  ASSERT_EQ(f.state.Difficulty, 1);
  EXPECT_EQ(core::CountTiles(f.board, f.state), 84);
  EXPECT_TRUE(PictureShowsBoard(f));
  EXPECT_EQ(f.LevelBox()->text(), QStringLiteral("第1关：不变化"));
  EXPECT_TRUE(f.Gauge1()->isVisible());
  EXPECT_TRUE(f.scorebox()->isVisible());
  EXPECT_TRUE(f.Timer1()->isActive());

  core::Cell a, b;
  core::GameState probe = f.state;
  ASSERT_TRUE(core::FindFirstPair(f.board, probe, a, b)) << "a fresh deal without a move";
  const QImage before = CellPixels(f, a.X, a.Y);
  f.ClickClient(Centre(f, a));
  EXPECT_TRUE(Inverted(CellPixels(f, a.X, a.Y), before)) << "first click marks the tile";
  f.ClickClient(Centre(f, b));

  EXPECT_EQ(f.state.TilesLeft, 82);
  EXPECT_EQ(core::CountTiles(f.board, f.state), 82);
  EXPECT_EQ(f.scorebox()->text(), QStringLiteral("50"));
  EXPECT_EQ(f.state.ClickCount, 0);
  EXPECT_TRUE(PictureShowsBoard(f)) << "the board is drawn again without the pair";
}

// A selected card, where the path has not drawn over it.
bool InvertedUnderThePath(const QImage& now, const QImage& card) {
  for (int y = 0; y < card.height(); ++y)
    for (int x = 0; x < card.width(); ++x)
      if (now.pixel(x, y) != kLineColor && (now.pixel(x, y) & 0xFFFFFF) != (~card.pixel(x, y) & 0xFFFFFF))
        return false;
  return true;
}

// The removal pause in the real window: the pair and its path reach the screen before the
// pause and stay there all through it, and a click made meanwhile waits for the removal to
// end, then selects as any click does.
TEST(Play, TheRemovalPauseShowsThePathThroughoutAndHoldsAClickUntilItEnds) {
  FormFixture f;
  f.form->realPause = true;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  core::Cell a, b;
  core::GameState probe = f.state;
  ASSERT_TRUE(core::FindFirstPair(f.board, probe, a, b));
  // The second click asks from its own cell to the selected one, as the removal will.
  ASSERT_TRUE(core::CanConnect(f.board, probe, b.X, b.Y, a.X, a.Y));
  const QPolygon path = ConnectLinePoints(core::GeometryOf(f.state), b.X, b.Y, a.X, a.Y, probe.Path);
  core::Cell other = SomeTile(f);
  while (other == a || other == b) ++other.X;
  const QImage cardA = CellPixels(f, a.X, a.Y), cardB = CellPixels(f, b.X, b.Y);
  const QImage cardOther = CellPixels(f, other.X, other.Y);
  f.ClickClient(Centre(f, a));
  QTest::qWait(20);

  struct PauseWatch : QObject {
    FormFixture* f = nullptr;
    QPoint clickAt;
    QElapsedTimer clock;
    qint64 shownAt = -1, redrawnAt = -1, takenAt = -1;
    QImage shown;         // the picture as the removal paints it
    QImage heldAtRedraw;  // what the screen still held when the board was redrawn
    int tilesWhenTaken = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonPress &&
          static_cast<QMouseEvent*>(e)->position().toPoint() == clickAt) {
        takenAt = clock.elapsed();
        tilesWhenTaken = f->state.TilesLeft;
      }
      if (e->type() != QEvent::Paint) return false;
      if (shownAt < 0 && f->state.ClickCount == 2) {
        shownAt = clock.elapsed();
        shown = f->Image()->Picture().copy();
      } else if (shownAt >= 0 && redrawnAt < 0) {
        redrawnAt = clock.elapsed();
        const auto* held = dynamic_cast<const QImage*>(f->form->backingStore()->paintDevice());
        if (held != nullptr)
          heldAtRedraw =
              held->copy(f->form->centralWidget()->geometry()).convertToFormat(QImage::Format_RGB32);
      }
      return false;
    }
  } watch;
  watch.f = &f;
  watch.clickAt = Centre(f, other);
  watch.clock.start();
  f.Image()->installEventFilter(&watch);
  // The player clicks the pair's second tile and at once another tile: the second click
  // waits in the queue while the first one's removal runs.
  QWindow* window = f.form->windowHandle();
  const QPointF at = f.form->centralWidget()->mapTo(f.form.get(), watch.clickAt);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(
        window,
        new QMouseEvent(type, at, window->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
  }
  f.ClickClient(Centre(f, b));

  QTest::qWait(50);
  f.Image()->removeEventFilter(&watch);

  ASSERT_GE(watch.shownAt, 0) << "the pair never reached the screen during the removal";
  const QRect cellA = CellArea(f.state, a.X, a.Y), cellB = CellArea(f.state, b.X, b.Y);
  EXPECT_TRUE(InvertedUnderThePath(watch.shown.copy(cellA), cardA)) << "both tiles show the selection";
  EXPECT_TRUE(InvertedUnderThePath(watch.shown.copy(cellB), cardB));
  ASSERT_GE(path.size(), 2);
  for (qsizetype i = 1; i < path.size(); ++i) {
    const QPoint middle = (path[i - 1] + path[i]) / 2;
    EXPECT_EQ(watch.shown.pixel(middle), kLineColor) << "segment " << i << " of the path";
  }
  ASSERT_GE(watch.redrawnAt, 0);
  EXPECT_GE(watch.redrawnAt - watch.shownAt, f.state.PauseMs) << "the board came back before the pause ended";
  // The board with its ring, below the labels.
  const core::PixelRect ring0 = core::CellRect(core::GeometryOf(f.state), 0, 0);
  const core::PixelRect ring1 = core::CellRect(core::GeometryOf(f.state), f.state.Cols + 1, f.state.Rows + 1);
  const QRect board(QPoint(ring0.Left, ring0.Top), QPoint(ring1.Right - 1, ring1.Bottom - 1));
  EXPECT_EQ(watch.heldAtRedraw.copy(board), watch.shown.copy(board))
      << "the screen lost the pair or the path";

  // The click made in the pause is taken once the removal is over, on the board as it now is.
  ASSERT_GE(watch.takenAt, 0);
  EXPECT_GE(watch.takenAt - watch.shownAt, f.state.PauseMs) << "the click was taken during the pause";
  EXPECT_EQ(watch.tilesWhenTaken, 82) << "the click was taken before the removal ended";
  EXPECT_EQ(f.state.TilesLeft, 82);
  EXPECT_EQ(f.scorebox()->text(), QStringLiteral("50"));
  EXPECT_EQ(f.state.ClickCount, 1);
  EXPECT_EQ(f.state.FirstCell, other);
  EXPECT_TRUE(Inverted(CellPixels(f, other.X, other.Y), cardOther));
}

TEST(Play, AnyButtonSelectsButNotThroughThePausePictureOrADisabledBoard) {
  struct Case {
    const char* what;
    Qt::MouseButton button;
    bool paused, disabled, selects;
  };
  const Case cases[] = {
      {"left button", Qt::LeftButton, false, false, true},
      {"right button", Qt::RightButton, false, false, true},
      {"middle button", Qt::MiddleButton, false, false, true},
      {"under the pause picture", Qt::LeftButton, true, false, false},
      {"after the time ran out", Qt::LeftButton, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormFixture f;
    ASSERT_TRUE(f.ShowActive());
    QTest::keyClick(f.form.get(), Qt::Key_F2);
    if (c.paused) {
      QTest::keyClick(f.form.get(), Qt::Key_F9);
      ASSERT_TRUE(f.Item("N16")->isChecked());
      ASSERT_TRUE(f.Imagepause()->isVisible());
      ASSERT_FALSE(f.Timer1()->isActive());
    }
    if (c.disabled) f.SetBoardEnabled(false);
    const core::Cell tile = SomeTile(f);
    const QImage before = CellPixels(f, tile.X, tile.Y);
    f.ClickClient(Centre(f, tile), c.button);
    EXPECT_EQ(f.state.ClickCount, c.selects ? 1 : 0);
    EXPECT_EQ(Inverted(CellPixels(f, tile.X, tile.Y), before), c.selects);
    if (c.paused) {
      QTest::keyClick(f.form.get(), Qt::Key_F9);
      EXPECT_FALSE(f.Item("N16")->isChecked());
      EXPECT_FALSE(f.Imagepause()->isVisible());
      EXPECT_TRUE(f.Timer1()->isActive());
    }
  }
}

TEST(Play, HintBeforeAnyGameAnswersInARealBox) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QString text;
  const auto watch = WhenShown(QStringLiteral("MessageBox"), [&text](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    text = box->text();
    for (QAbstractButton* b : box->buttons())
      if (box->buttonRole(b) == QMessageBox::AcceptRole) b->click();
  });
  QTest::keyClick(f.form.get(), Qt::Key_F7);
  EXPECT_EQ(text, QStringLiteral("没有可提示的方块"));
  const QImage& picture = f.Image()->Picture();
  EXPECT_EQ(CountPixels(picture, picture.rect(), 0xFF000000), 640 * 550);
}

TEST(Play, KeysWorkWhileTheHallOfFameHasTheFocus) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  auto* scores = new TScoreForm(f.store, f.form.get());
  f.form->AttachScoreForm(scores);
  f.Item("N2")->trigger();
  ASSERT_TRUE(scores->isVisible());
  scores->hide();
  f.ShowScoreForm();  // the time-out's way in
  ASSERT_TRUE(scores->isVisible());
  QApplication::setActiveWindow(scores);
  ASSERT_TRUE(QTest::qWaitForWindowActive(scores));
  QTest::keyClick(scores, Qt::Key_F3);
  EXPECT_EQ(f.state.Difficulty, 2);
  EXPECT_EQ(core::CountTiles(f.board, f.state), 104);
}

TEST(Play, TicksRunTheBarOutAndARefusedRecordWriteIsReportedWhileTheProgramGoesOn) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  auto* scores = new TScoreForm(f.store, f.form.get());
  f.form->AttachScoreForm(scores);
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  ASSERT_TRUE(f.Timer1()->isActive());
  records::LoadRecords(f.records, "/nonexistent-tessolin-folder/score.ini");
  f.records.SetRecord(1, f.records.RecordName(1), 0);
  f.state.Score = 50;

  Tick(f);
  EXPECT_EQ(f.Gauge1()->Progress(), 99);
  EXPECT_EQ(f.Gauge1()->ForeColor(), QColor(0, 128, 0));
  while (f.Gauge1()->Progress() > 2) Tick(f);
  Tick(f);
  EXPECT_EQ(f.Gauge1()->ForeColor(), QColor(255, 0, 0));

  QString message, error, errorTitle;
  QMessageBox::Icon errorIcon = QMessageBox::NoIcon;
  const auto timeUp = WhenShown(QStringLiteral("MessageBox"), [&message](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    message = box->text();
    box->buttons().front()->click();
  });
  const auto nameBox = WhenShown(QStringLiteral("InputBox"), [](QWidget* box) {
    box->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"))->setText(QStringLiteral("小明"));
    box->findChild<QAbstractButton*>(QStringLiteral("InputBoxOk"))->click();
  });
  const auto report = WhenShown(QStringLiteral("ErrorBox"), [&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    error = box->text();
    errorTitle = box->windowTitle();
    errorIcon = box->icon();
    box->buttons().front()->click();
  });
  Tick(f);

  EXPECT_EQ(message, QStringLiteral("时间到了！"));
  EXPECT_EQ(error, QStringLiteral("Unable to write to /nonexistent-tessolin-folder/score.ini."));
  EXPECT_EQ(errorTitle, QStringLiteral("字母Tessolin"));
  EXPECT_EQ(errorIcon, QMessageBox::Critical);
  EXPECT_EQ(f.Gauge1()->Progress(), 0);
  EXPECT_FALSE(f.Timer1()->isActive());
  EXPECT_FALSE(f.Image()->isEnabled());
  EXPECT_FALSE(scores->isVisible()) << "the easy record is written before its dialog";
  EXPECT_EQ(f.records.RecordName(1), "小明");
  EXPECT_EQ(f.records.RecordScore(1), 50);

  // The program goes on: the next game starts as usual.
  f.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  EXPECT_TRUE(f.Timer1()->isActive());
  EXPECT_TRUE(f.Image()->isEnabled());
  EXPECT_EQ(f.Gauge1()->Progress(), 100);
}

// An easy game at 50 points over a record file of its own, with its hall of fame at hand
// and the time-up box answered: a record is taken when the time runs out.
struct RecordGame : FormFixture {
  RecordGame() {
    ready = folder.isValid() && ShowActive();
    scores = new TScoreForm(store, form.get());
    form->AttachScoreForm(scores);
    QTest::keyClick(form.get(), Qt::Key_F2);
    records::LoadRecords(records, path);
    state.Score = 50;
  }
  QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("score.ini")).toStdString();
  bool ready = false;
  TScoreForm* scores = nullptr;
  const std::unique_ptr<BoxWatch> timeUp = WhenShown(QStringLiteral("MessageBox"), [](QWidget* w) {
    qobject_cast<QMessageBox*>(w)->buttons().front()->click();
  });
};

// The name box as an input method fills it: the commit goes around key presses and insert().
TEST(Play, AChineseNameCommittedByAnInputMethodReachesTheFileAndTheHallOfFame) {
  RecordGame f;
  ASSERT_TRUE(f.ready);
  const std::string& path = f.path;
  TScoreForm* scores = f.scores;
  QString field;
  const auto nameBox = WhenShown(QStringLiteral("InputBox"), [&field](QWidget* box) {
    auto* edit = box->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"));
    QInputMethodEvent composing(QStringLiteral("zhang'san"), {});
    QApplication::sendEvent(edit, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("张三"));
    QApplication::sendEvent(edit, &commit);
    field = edit->text();
    box->findChild<QAbstractButton*>(QStringLiteral("InputBoxOk"))->click();
  });
  while (f.Timer1()->isActive()) Tick(f);

  EXPECT_EQ(field, QStringLiteral("张三"));
  EXPECT_TRUE(records::GetBytes(path).contains(QByteArray("name=\xD5\xC5\xC8\xFD")))
      << records::Shown(records::GetBytes(path));
  ASSERT_TRUE(scores->isVisible());
  auto* name = scores->findChild<QLabel*>(QStringLiteral("Label7"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), QStringLiteral("张三"));
}

// Another copy stores a record as high as this game's while its player types a name: the
// stored one stands, in the file, in the table and in the hall of fame.
TEST(Play, AnEqualRecordStoredByAnotherCopyWhileTheNameIsTypedStands) {
  RecordGame f;
  ASSERT_TRUE(f.ready);
  const std::string& path = f.path;
  TScoreForm* scores = f.scores;
  // The player is told that the other record stands, in a box of its own.
  std::unique_ptr<BoxWatch> told;
  QString toldText;
  const auto nameBox = WhenShown(QStringLiteral("InputBox"), [&](QWidget* box) {
    records::RecordTable other;
    records::LoadRecords(other, path);
    other.SetRecord(1, "乙", 50);
    records::WriteRecord(other, 1);
    told = WhenShown(QStringLiteral("MessageBox"), [&toldText](QWidget* w) {
      toldText = qobject_cast<QMessageBox*>(w)->text();
      qobject_cast<QMessageBox*>(w)->buttons().front()->click();
    });
    box->findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"))->setText(QStringLiteral("小明"));
    box->findChild<QAbstractButton*>(QStringLiteral("InputBoxOk"))->click();
  });
  while (f.Timer1()->isActive()) Tick(f);
  EXPECT_EQ(toldText, QStringLiteral("另一局游戏刚刚存下了 50 分的纪录，你的 50 分没有超过它，英雄榜保留那条纪录。"));

  EXPECT_EQ(records::Shown(records::GetBytes(path)), records::Shown(records::Gbk("[easy]\nname=乙\nscore=50\n")));
  EXPECT_EQ(f.records.RecordName(1), "乙");
  EXPECT_EQ(f.records.RecordScore(1), 50);
  ASSERT_TRUE(scores->isVisible());
  EXPECT_EQ(scores->findChild<QLabel*>(QStringLiteral("Label7"))->text(), QStringLiteral("乙"));
}

TEST(Play, ExitClosesTheWindow) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  f.Item("N4")->trigger();
  EXPECT_FALSE(f.form->isVisible());
}

}  // namespace

}  // namespace tessolin::ui
