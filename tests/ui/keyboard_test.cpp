// Playing from the keyboard in the real window: the cursor, its frame and the keys.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMessageBox>

#include "core/scan.h"
#include "form_fixture.h"
#include "support/boards.h"
#include "ui/board_widget.h"
#include "ui_test_utils.h"
#include "window_helpers.h"

namespace tessolin::ui {

namespace {

// A key as the window system delivers it: to the focus widget, then on up to the window.
void Press(FormFixture& f, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(f.form->windowHandle(), key, modifiers);
}

// Arrow presses that bring a shown cursor from where it is to `to`, the short way round
// being no concern.
void MoveTo(FormFixture& f, core::Cell to) {
  while (f.Image()->CursorCell().X < to.X) Press(f, Qt::Key_Right);
  while (f.Image()->CursorCell().X > to.X) Press(f, Qt::Key_Left);
  while (f.Image()->CursorCell().Y < to.Y) Press(f, Qt::Key_Down);
  while (f.Image()->CursorCell().Y > to.Y) Press(f, Qt::Key_Up);
}

struct Started : FormFixture {
  explicit Started(Qt::Key difficulty = Qt::Key_F2) {
    EXPECT_TRUE(ShowActive());
    QTest::keyClick(form.get(), difficulty);
  }
};

TEST(KeyboardPlay, ArrowsAndSpaceSelectAndRemoveAPairFoundByThePairScan) {
  Started f;
  ASSERT_EQ(f.state.Difficulty, 1);
  core::Cell a, b;
  core::GameState probe = f.state;
  ASSERT_TRUE(core::FindFirstPair(f.board, probe, a, b)) << "a fresh deal without a move";

  Press(f, Qt::Key_Down);  // shows the cursor on column 1, row 1
  MoveTo(f, a);
  const QImage before = CellPixels(f, a.X, a.Y);
  Press(f, Qt::Key_Space);
  EXPECT_EQ(f.state.ClickCount, 1);
  EXPECT_EQ(f.state.FirstCell, a);
  EXPECT_TRUE(Inverted(CellPixels(f, a.X, a.Y), before)) << "Space marks the tile";

  MoveTo(f, b);
  Press(f, Qt::Key_Return);
  EXPECT_EQ(f.state.TilesLeft, 82);
  EXPECT_EQ(core::CountTiles(f.board, f.state), 82);
  EXPECT_EQ(f.scorebox()->text(), QStringLiteral("50"));
  EXPECT_EQ(f.state.ClickCount, 0);
  EXPECT_TRUE(PictureShowsBoard(f));
  EXPECT_EQ(f.Image()->CursorCell(), b) << "the cursor stays where it acted";
  EXPECT_TRUE(f.Image()->CursorShown());
}

TEST(KeyboardCursor, ArrowsMoveOneCellAndWrapWithinTheRowOrColumn) {
  struct Case {
    const char* what;
    Qt::Key difficulty;
    core::Cell from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    core::Cell to;
  };
  const Case cases[] = {
      {"right", Qt::Key_F2, {1, 1}, Qt::Key_Right, Qt::NoModifier, {2, 1}},
      {"down", Qt::Key_F2, {4, 3}, Qt::Key_Down, Qt::NoModifier, {4, 4}},
      {"left edge wraps to the right", Qt::Key_F2, {1, 5}, Qt::Key_Left, Qt::NoModifier, {12, 5}},
      {"right edge wraps to the left", Qt::Key_F2, {12, 2}, Qt::Key_Right, Qt::NoModifier, {1, 2}},
      {"top wraps to the bottom", Qt::Key_F2, {6, 1}, Qt::Key_Up, Qt::NoModifier, {6, 7}},
      {"bottom wraps to the top", Qt::Key_F2, {6, 7}, Qt::Key_Down, Qt::NoModifier, {6, 1}},
      {"hard board's last column", Qt::Key_F4, {14, 9}, Qt::Key_Right, Qt::NoModifier, {1, 9}},
      {"hard board's last row", Qt::Key_F4, {14, 9}, Qt::Key_Down, Qt::NoModifier, {14, 1}},
      {"keypad arrow", Qt::Key_F3, {2, 2}, Qt::Key_Up, Qt::KeypadModifier, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Started f(c.difficulty);
    Press(f, Qt::Key_Right);
    ASSERT_EQ(f.Image()->CursorCell(), (core::Cell{1, 1})) << "the first key only shows it";
    MoveTo(f, c.from);
    ASSERT_EQ(f.Image()->CursorCell(), c.from);
    Press(f, c.key, c.modifiers);
    EXPECT_EQ(f.Image()->CursorCell(), c.to);
    EXPECT_EQ(f.state.ClickCount, 0) << "moving selects nothing";
  }
}

TEST(KeyboardCursor, ShownByTheFirstKeyHiddenByAClickAndResetByANewGame) {
  Started f;
  EXPECT_EQ(f.Image()->CursorCell(), (core::Cell{1, 1}));
  EXPECT_FALSE(f.Image()->CursorShown()) << "a new game hides it";
  EXPECT_FALSE(f.Image()->Frame().has_value());

  Press(f, Qt::Key_Down);
  EXPECT_TRUE(f.Image()->CursorShown());
  EXPECT_EQ(f.Image()->CursorCell(), (core::Cell{1, 1}));
  ASSERT_TRUE(f.Image()->Frame().has_value());
  EXPECT_EQ(*f.Image()->Frame(), CellArea(f.state, 1, 1));
  Press(f, Qt::Key_Down);
  Press(f, Qt::Key_Right);
  EXPECT_EQ(f.Image()->CursorCell(), (core::Cell{2, 2}));
  EXPECT_EQ(*f.Image()->Frame(), CellArea(f.state, 2, 2));

  // A click anywhere on the board hides it; the next key shows it where it was.
  f.ClickClient(QPoint(5, 500));
  EXPECT_FALSE(f.Image()->CursorShown());
  EXPECT_FALSE(f.Image()->Frame().has_value());
  Press(f, Qt::Key_Left);
  EXPECT_EQ(f.Image()->CursorCell(), (core::Cell{2, 2}));
  EXPECT_TRUE(f.Image()->CursorShown());

  // Space on a hidden cursor also only shows it.
  f.ClickClient(QPoint(5, 500));
  Press(f, Qt::Key_Space);
  EXPECT_TRUE(f.Image()->CursorShown());
  EXPECT_EQ(f.state.ClickCount, 0);

  QTest::keyClick(f.form.get(), Qt::Key_F3);
  EXPECT_EQ(f.Image()->CursorCell(), (core::Cell{1, 1}));
  EXPECT_FALSE(f.Image()->CursorShown());
}

// Once the time is up no key moves the cursor, so its frame goes; the next game brings it
// back with its first arrow key, as any new game does.
TEST(KeyboardCursor, HiddenAtTheTimeOutUntilTheNextGamesFirstKey) {
  Started f;
  Press(f, Qt::Key_Down);
  Press(f, Qt::Key_Right);
  ASSERT_TRUE(f.Image()->Frame().has_value());
  f.state.Score = 0;  // no record, so no name box
  RunOutOfTime(f);
  ASSERT_FALSE(f.Image()->isEnabled());
  EXPECT_FALSE(f.Image()->Frame().has_value()) << "hidden at the time-out";
  Press(f, Qt::Key_Left);
  EXPECT_FALSE(f.Image()->Frame().has_value()) << "the keys do not bring it back";

  f.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  EXPECT_FALSE(f.Image()->Frame().has_value());
  Press(f, Qt::Key_Down);
  ASSERT_TRUE(f.Image()->Frame().has_value());
  EXPECT_EQ(*f.Image()->Frame(), CellArea(f.state, 1, 1));
}

TEST(KeyboardCursor, StaysOnItsCellWhenTilesShiftOrTheNextStageIsDealt) {
  Started f;
  Press(f, Qt::Key_Down);
  MoveTo(f, core::Cell{3, 2});
  QTest::keyClick(f.form.get(), Qt::Key_F8);  // shuffle
  QTest::keyClick(f.form.get(), Qt::Key_F6);  // a pair goes, the tiles shift
  EXPECT_EQ(f.state.TilesLeft, 82);
  EXPECT_EQ(f.Image()->CursorCell(), (core::Cell{3, 2}));
  EXPECT_TRUE(f.Image()->CursorShown());

  // The last pair goes: the stage message, then the next deal.
  core::Board last{};
  last[5][1] = last[6][1] = 7;
  f.board = last;
  f.state.TilesLeft = 2;
  const auto stageBox = WhenShown(QStringLiteral("MessageBox"), [](QWidget* w) {
    qobject_cast<QMessageBox*>(w)->buttons().front()->click();
  });
  QTest::keyClick(f.form.get(), Qt::Key_F6);
  ASSERT_EQ(f.state.Stage, 2);
  EXPECT_EQ(f.Image()->CursorCell(), (core::Cell{3, 2}));
  EXPECT_TRUE(f.Image()->CursorShown());
  EXPECT_EQ(*f.Image()->Frame(), CellArea(f.state, 3, 2));
}

struct Snapshot {
  core::Cell cursor;
  bool shown;
  int clicks;
  int tiles;
  QString score;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(const FormFixture& f) {
  return {f.Image()->CursorCell(), f.Image()->CursorShown(), f.state.ClickCount, f.state.TilesLeft,
          f.scorebox()->text()};
}

void PressAll(QWindow* target) {
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Left, Qt::Key_Return})
    QTest::keyClick(target, key);
}

TEST(KeyboardPlay, KeysDoNothingDuringAModalBoxThePauseOrTheRemovalPause) {
  {
    SCOPED_TRACE("modal box");
    Started f;
    Press(f, Qt::Key_Down);
    const Snapshot before = Take(f);
    bool shown = false;
    Snapshot inBox;
    const auto watch = WhenShown(QStringLiteral("MessageBox"), [&](QWidget* w) {
      shown = true;
      // Space and Return in the box itself are its own: they close it.
      PressAll(f.form->windowHandle());
      inBox = Take(f);
      qobject_cast<QMessageBox*>(w)->buttons().front()->click();
    });
    QTest::keyClick(f.form.get(), Qt::Key_F1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(inBox, before);
  }
  {
    SCOPED_TRACE("pause");
    Started f;
    Press(f, Qt::Key_Down);
    QTest::keyClick(f.form.get(), Qt::Key_F9);
    ASSERT_TRUE(f.Imagepause()->isVisible());
    const Snapshot before = Take(f);
    PressAll(f.form->windowHandle());
    EXPECT_EQ(Take(f), before);
    EXPECT_FALSE(f.Image()->Frame().has_value()) << "hidden under the pause picture";
    QTest::keyClick(f.form.get(), Qt::Key_F9);
    Press(f, Qt::Key_Right);
    EXPECT_EQ(f.Image()->CursorCell(), (core::Cell{2, 1})) << "the keys work again after the pause";
    EXPECT_TRUE(f.Image()->Frame().has_value());
  }
  {
    SCOPED_TRACE("removal pause");
    Started f;
    core::Cell a, b;
    core::GameState probe = f.state;
    ASSERT_TRUE(core::FindFirstPair(f.board, probe, a, b));
    Press(f, Qt::Key_Down);
    MoveTo(f, a);
    Press(f, Qt::Key_Space);
    MoveTo(f, b);
    // While the pair shows its path the picture is painted once; keys sent from there
    // arrive in the middle of the removal.
    struct KeysInPaint : QObject {
      FormFixture* f = nullptr;
      bool sent = false;
      Snapshot before, after;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && f->state.ClickCount == 2 && !sent) {
          sent = true;
          before = Take(*f);
          PressAll(f->form->windowHandle());
          after = Take(*f);
        }
        return false;
      }
    } keys;
    keys.f = &f;
    f.Image()->installEventFilter(&keys);
    Press(f, Qt::Key_Space);
    f.Image()->removeEventFilter(&keys);
    ASSERT_TRUE(keys.sent);
    EXPECT_EQ(keys.after, keys.before);
    EXPECT_EQ(f.state.TilesLeft, 82);
    EXPECT_EQ(f.scorebox()->text(), QStringLiteral("50"));
    EXPECT_EQ(f.state.ClickCount, 0);
  }
}

TEST(KeyboardPlay, KeysAreInertWithoutABoardAndLeaveTheCommandKeysAlone) {
  {
    SCOPED_TRACE("before the first game");
    FormFixture f;
    ASSERT_TRUE(f.ShowActive());
    PressAll(f.form->windowHandle());
    EXPECT_FALSE(f.Image()->CursorShown());
    EXPECT_FALSE(f.Image()->Frame().has_value());
  }
  {
    SCOPED_TRACE("after the time ran out");
    Started f;
    Press(f, Qt::Key_Down);
    f.SetBoardEnabled(false);
    const Snapshot before = Take(f);
    PressAll(f.form->windowHandle());
    EXPECT_EQ(Take(f), before);
  }
  {
    SCOPED_TRACE("with a modifier, and Escape");
    Started f;
    Press(f, Qt::Key_Down);
    const Snapshot before = Take(f);
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
      Press(f, Qt::Key_Right, m);
      Press(f, Qt::Key_Space, m);
    }
    Press(f, Qt::Key_Escape);
    EXPECT_EQ(Take(f), before);
  }
  {
    SCOPED_TRACE("command keys with the cursor shown");
    Started f;
    Press(f, Qt::Key_Down);
    Press(f, Qt::Key_Right);
    QTest::keyClick(f.form.get(), Qt::Key_F9);
    EXPECT_TRUE(f.Item("N16")->isChecked());
    QTest::keyClick(f.form.get(), Qt::Key_F9);
    QTest::keyClick(f.form.get(), Qt::Key_F6);
    EXPECT_EQ(f.state.TilesLeft, 82);
    QTest::keyClick(f.form.get(), Qt::Key_F4);
    EXPECT_EQ(f.state.Difficulty, 3);
  }
}

TEST(KeyboardCursor, FrameShowsOverThePictureAndNeverChangesIt) {
  Started f;
  core::Cell a, b;
  core::GameState probe = f.state;
  ASSERT_TRUE(core::FindFirstPair(f.board, probe, a, b));
  f.ClickClient(Centre(f, a));  // a selection mark on the picture
  ASSERT_EQ(f.state.ClickCount, 1);
  f.board[4][4] = 0;  // and a black card
  f.MarkCell(a.X, a.Y, flow::mkSelection);
  f.flow.DrawBoard();
  f.MarkCell(a.X, a.Y, flow::mkSelection);
  const QImage picture = f.Image()->Picture().copy();

  Press(f, Qt::Key_Down);
  const struct {
    const char* what;
    core::Cell at;
  } cells[] = {{"white card", SomeTile(f)}, {"black card", {4, 4}}, {"marked card", a}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.what);
    MoveTo(f, c.at);
    const QImage screen = Grab(f.form->centralWidget());
    const QRect cell = CellArea(f.state, c.at.X, c.at.Y);
    // The frame's outer ring is drawn in its color whatever lies beneath.
    for (int x = cell.left(); x <= cell.right(); ++x) {
      ASSERT_EQ(screen.pixel(x, cell.top()), kFrameOuter) << x;
      ASSERT_EQ(screen.pixel(x, cell.bottom()), kFrameOuter) << x;
    }
    // Elsewhere the screen shows the picture as it is.
    const QRect elsewhere = CellArea(f.state, c.at.X % f.state.Cols + 1, c.at.Y);
    EXPECT_EQ(screen.copy(elsewhere), picture.copy(elsewhere));
    EXPECT_TRUE(SameBits(f.Image()->Picture(), picture)) << "the frame went into the picture";
  }
  // Hidden under the pause picture.
  QTest::keyClick(f.form.get(), Qt::Key_F9);
  const QRect cell = CellArea(f.state, a.X, a.Y);
  EXPECT_EQ(Grab(f.form->centralWidget()).copy(cell), f.Imagepause()->Picture().copy(cell));
  EXPECT_TRUE(SameBits(f.Image()->Picture(), picture));
}

}  // namespace

}  // namespace tessolin::ui
