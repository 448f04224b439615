// What assistive technology reads off the real window.
#include <gtest/gtest.h>

#include <functional>

#include <QAccessible>
#include <QAction>
#include <QEvent>
#include <QLabel>

#include "form_fixture.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"
#include "window_helpers.h"

namespace tessolin::ui {

namespace {

QString Letter(core::TileCode code) {
  return code == 0 ? QStringLiteral("空") : QString(QChar(u'a' + code - 1));
}

// Every interface under `root`, depth first.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
  visit(root);
  for (int i = 0; i < root->childCount(); ++i)
    if (QAccessibleInterface* child = root->child(i)) Walk(child, visit);
}

QAccessibleInterface* FindByRole(QAccessibleInterface* root, QAccessible::Role role) {
  QAccessibleInterface* found = nullptr;
  Walk(root, [&](QAccessibleInterface* i) {
    if (found == nullptr && i->role() == role) found = i;
  });
  return found;
}

TEST(Accessibility, TheWindowHoldsTheBoardTableTheTimeBarAndNamedLabels) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(f.form.get());
  ASSERT_NE(window, nullptr);

  QAccessibleInterface* table = FindByRole(window, QAccessible::Table);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->object(), f.Image());
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("棋盘"));
  EXPECT_EQ(table->childCount(), 0) << "no cells before the first game";

  QTest::keyClick(f.form.get(), Qt::Key_F2);
  QAccessibleInterface* bar = FindByRole(window, QAccessible::ProgressBar);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->object(), f.Gauge1());
  EXPECT_FALSE(bar->text(QAccessible::Name).isEmpty());

  QStringList labelNames;
  Walk(window, [&](QAccessibleInterface* i) {
    if (i->object() == f.LevelBox() || i->object() == f.scorebox()) labelNames << i->text(QAccessible::Name);
  });
  // Outside the board, the stage reads as its caption and the score with its number.
  EXPECT_EQ(labelNames, (QStringList{QStringLiteral("第1关：不变化"), QStringLiteral("得分 0")}));
}

TEST(Accessibility, BoardCellsAreNamedByTheirLetterOrEmptyRowByRow) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F3);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.Image());
  QAccessibleTableInterface* grid = table->tableInterface();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowCount(), 8);
  EXPECT_EQ(grid->columnCount(), 13);
  EXPECT_EQ(table->childCount(), 104);

  QTest::keyClick(f.form.get(), Qt::Key_F6);  // two cells empty, the rest shifted
  ASSERT_EQ(f.state.TilesLeft, 102);
  int empty = 0;
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 13; ++col) {
      QAccessibleInterface* cell = grid->cellAt(row, col);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->role(), QAccessible::Cell);
      EXPECT_EQ(cell->text(QAccessible::Name), Letter(f.board[col + 1][row + 1])) << col << "," << row;
      empty += cell->text(QAccessible::Name) == QStringLiteral("空");
      QAccessibleTableCellInterface* at = cell->tableCellInterface();
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(at->rowIndex(), row);
      EXPECT_EQ(at->columnIndex(), col);
      // The same cell through the tree, row by row, and where it lies on the screen.
      const int index = row * 13 + col;
      EXPECT_EQ(table->child(index), cell);
      EXPECT_EQ(table->indexOfChild(cell), index);
      EXPECT_EQ(cell->parent(), table);
      const QRect onScreen(f.Image()->mapToGlobal(CellArea(f.state, col + 1, row + 1).topLeft()),
                           QSize(40, 50));
      EXPECT_EQ(cell->rect(), onScreen);
      EXPECT_EQ(table->childAt(onScreen.center().x(), onScreen.center().y()), cell);
    }
  }
  EXPECT_EQ(empty, 2);
  EXPECT_EQ(grid->cellAt(8, 0), nullptr) << "the ring is no cell";
}

TEST(Accessibility, TheFocusedCellFollowsTheKeyboardCursor) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.Image());
  const auto focused = [table] {
    QAccessibleInterface* cell = table->focusChild();
    if (cell == nullptr) return QPoint(-1, -1);
    EXPECT_TRUE(cell->state().focused);
    return QPoint(cell->tableCellInterface()->columnIndex(), cell->tableCellInterface()->rowIndex());
  };
  EXPECT_EQ(focused(), QPoint(0, 0));

  const auto press = [&f](Qt::Key key) { QTest::keyClick(f.form->windowHandle(), key); };
  press(Qt::Key_Down);  // shows it
  press(Qt::Key_Down);
  press(Qt::Key_Right);
  press(Qt::Key_Right);
  EXPECT_EQ(focused(), QPoint(2, 1));
  EXPECT_EQ(table->focusChild()->text(QAccessible::Name), Letter(f.board[3][2]));
  press(Qt::Key_Left);
  press(Qt::Key_Left);
  press(Qt::Key_Left);  // wraps to the last column
  EXPECT_EQ(focused(), QPoint(11, 1));

  // The selected tile reads as selected.
  press(Qt::Key_Space);
  ASSERT_EQ(f.state.ClickCount, 1);
  EXPECT_TRUE(table->focusChild()->state().selected);
  EXPECT_EQ(table->tableInterface()->selectedCellCount(), 1);
}

TEST(Accessibility, TheTimeBarReportsItsValueAndThePauseIsInTheBoardsDescription) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f.Gauge1());
  EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
  EXPECT_EQ(bar->text(QAccessible::Description), QStringLiteral("100%"));

  f.SetGaugeProgress(37);
  EXPECT_EQ(bar->text(QAccessible::Description), QStringLiteral("37%"));
  EXPECT_EQ(bar->text(QAccessible::Value), QStringLiteral("37%"));
  // A value interface would bring steps up and down that cannot change the time: the time
  // is not the listener's to set, and no action offers to.
  EXPECT_EQ(bar->valueInterface(), nullptr);
  EXPECT_TRUE(bar->actionInterface() == nullptr || bar->actionInterface()->actionNames().isEmpty());

  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.Image());
  EXPECT_EQ(table->text(QAccessible::Description), QString());
  QTest::keyClick(f.form.get(), Qt::Key_F9);
  EXPECT_EQ(table->text(QAccessible::Description), QStringLiteral("已暂停"));
  QTest::keyClick(f.form.get(), Qt::Key_F9);
  EXPECT_EQ(table->text(QAccessible::Description), QString());
}

// A listener may ask about the board while the window goes away, as the window hides its
// parts: by then the window's own cells are gone, and the table has none.
TEST(Accessibility, TheBoardHasNoCellsOnceTheWindowIsGoingAway) {
  class AskOnHide : public QObject {
   public:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (going && event->type() == QEvent::Hide) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(watched);
        cells = table->childCount();
        named = table->focusChild() != nullptr || table->tableInterface()->cellAt(0, 0) != nullptr;
      }
      return false;
    }
    bool going = false;
    int cells = -1;
    bool named = true;
  };
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.Image());
  ASSERT_GT(table->childCount(), 0);
  AskOnHide ask;
  f.Image()->installEventFilter(&ask);
  ask.going = true;
  f.form.reset();
  EXPECT_EQ(ask.cells, 0);
  EXPECT_FALSE(ask.named);
}

}  // namespace

}  // namespace tessolin::ui
