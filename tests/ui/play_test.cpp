// The real window played through the window system: keys, clicks and boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "core/geometry.h"
#include "core/scan.h"
#include "form_fixture.h"
#include "records/score_form.h"
#include "ui/board_picture.h"
#include "ui/gauge.h"
#include "ui/tile_images.h"
#include "ui_test_utils.h"

namespace {

int TilesOnBoard(const FormFixture& f) {
  int n = 0;
  for (int x = 1; x <= f.state.Cols; ++x)
    for (int y = 1; y <= f.state.Rows; ++y) n += f.board[x][y] != 0;
  return n;
}

QRect CellArea(const GameState& state, int x, int y) {
  const PixelRect r = CellRect(state, x, y);
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

QImage CellPixels(const FormFixture& f, int x, int y) {
  return f.form->Image->Picture().copy(CellArea(f.state, x, y));
}

// The picture shows exactly what the board holds.
bool PictureShowsBoard(const FormFixture& f) {
  for (int x = 1; x <= f.state.Cols; ++x)
    for (int y = 1; y <= f.state.Rows; ++y)
      if (CellPixels(f, x, y) != LoadTileImages()[f.board[x][y]]) return false;
  return true;
}

QPoint Centre(const FormFixture& f, Cell c) {
  const PixelPoint p = CellCentre(f.state, c.X, c.Y);
  return QPoint(p.X, p.Y);
}

Cell SomeTile(const FormFixture& f) {
  for (int x = 1; x <= f.state.Cols; ++x)
    for (int y = 1; y <= f.state.Rows; ++y)
      if (f.board[x][y] != 0) return Cell{x, y};
  return Cell{};
}

bool Inverted(const QImage& now, const QImage& was) {
  for (int y = 0; y < was.height(); ++y)
    for (int x = 0; x < was.width(); ++x)
      if ((now.pixel(x, y) & 0xFFFFFF) != (~was.pixel(x, y) & 0xFFFFFF)) return false;
  return true;
}

TEST(Play, F2DealsAndTwoClicksOnAJoinablePairRemoveIt) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  ASSERT_EQ(f.state.Difficulty, 1);
  EXPECT_EQ(TilesOnBoard(f), 84);
  EXPECT_TRUE(PictureShowsBoard(f));
  EXPECT_EQ(f.form->LevelBox->text(), QStringLiteral("第1关：不变化"));
  EXPECT_TRUE(f.form->Gauge1->isVisible());
  EXPECT_TRUE(f.form->scorebox->isVisible());
  EXPECT_TRUE(f.form->Timer1->isActive());

  Cell a, b;
  GameState probe = f.state;
  ASSERT_TRUE(FindFirstPair(f.board, probe, a, b)) << "a fresh deal without a move";
  const QImage before = CellPixels(f, a.X, a.Y);
  f.ClickClient(Centre(f, a));
  EXPECT_TRUE(Inverted(CellPixels(f, a.X, a.Y), before)) << "first click marks the tile";
  f.ClickClient(Centre(f, b));

  EXPECT_EQ(f.state.TilesLeft, 82);
  EXPECT_EQ(TilesOnBoard(f), 82);
  EXPECT_EQ(f.form->scorebox->text(), QStringLiteral("50"));
  EXPECT_EQ(f.state.ClickCount, 0);
  EXPECT_TRUE(PictureShowsBoard(f)) << "the board is drawn again without the pair";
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
      ASSERT_TRUE(f.form->N16->isChecked());
      ASSERT_TRUE(f.form->Imagepause->isVisible());
      ASSERT_FALSE(f.form->Timer1->isActive());
    }
    if (c.disabled) f.form->SetBoardEnabled(false);
    const Cell tile = SomeTile(f);
    const QImage before = CellPixels(f, tile.X, tile.Y);
    f.ClickClient(Centre(f, tile), c.button);
    EXPECT_EQ(f.state.ClickCount, c.selects ? 1 : 0);
    EXPECT_EQ(Inverted(CellPixels(f, tile.X, tile.Y), before), c.selects);
    if (c.paused) {
      QTest::keyClick(f.form.get(), Qt::Key_F9);
      EXPECT_FALSE(f.form->N16->isChecked());
      EXPECT_FALSE(f.form->Imagepause->isVisible());
      EXPECT_TRUE(f.form->Timer1->isActive());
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
  const QImage& picture = f.form->Image->Picture();
  EXPECT_EQ(CountPixels(picture, picture.rect(), 0xFF000000), 640 * 550);
}

TEST(Play, KeysWorkWhileTheHallOfFameHasTheFocus) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  auto* scores = new TScoreForm(f.records, f.form.get());
  f.form->AttachScoreForm(scores);
  f.form->N2->trigger();
  ASSERT_TRUE(scores->isVisible());
  scores->hide();
  f.form->ShowScoreForm();  // the time-out's way in
  ASSERT_TRUE(scores->isVisible());
  QApplication::setActiveWindow(scores);
  ASSERT_TRUE(QTest::qWaitForWindowActive(scores));
  QTest::keyClick(scores, Qt::Key_F3);
  EXPECT_EQ(f.state.Difficulty, 2);
  EXPECT_EQ(TilesOnBoard(f), 104);
}

TEST(Play, ExitClosesTheWindow) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  f.form->N4->trigger();
  EXPECT_FALSE(f.form->isVisible());
}

}  // namespace
