// What a player who listens is told, as the window tells assistive technology: the
// sentences the announcer says and the events that carry them and the cells' changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QLabel>

#include "form_fixture.h"
#include "support/board_text.h"
#include "ui/announcer.h"
#include "ui/board_widget.h"
#include "window_helpers.h"

namespace tessolin::ui {

namespace {

// Every sentence the announcer says while it lives. (Assistive technology's events need a
// platform that listens; tests/a11y hears them on the bus.)
struct Heard {
  explicit Heard(Announcer* announcer) {
    QObject::connect(announcer, &Announcer::SentenceSaid, &guard, [this](const QString& s) { said << s; });
  }
  QObject guard;
  QStringList said;
};

// Two pairs: a a along row 1, b b in the corners of row 7, joined through the ring.
void LayTwoPairs(FormFixture& f) {
  f.board = core::Board{};
  core::PutRow(f.board, 1, "a..a........");
  core::PutRow(f.board, 7, "b..........b");
  f.state.TilesLeft = 4;
  f.form->DrawBoard(f.board, core::GeometryOf(f.state));
}

struct Started : FormFixture {
  Started() {
    EXPECT_TRUE(ShowActive());
    QTest::keyClick(form.get(), Qt::Key_F2);
    LayTwoPairs(*this);
  }
  void Click(core::Cell c) { ClickClient(Centre(*this, c)); }
  void Key(Qt::Key key) { QTest::keyClick(form.get(), key); }
};

}  // namespace

TEST(Speech, EachMoveIsSaidAsOneSentence) {
  const core::Cell a1{1, 1}, a2{4, 1}, b1{1, 7};
  struct Case {
    const char* what;
    std::function<void(Started&)> play;
    QStringList said;
  };
  const Case cases[] = {
      {"a selected card by its letter", [&](Started& f) { f.Click(a1); }, {"a 已选中"}},
      {"a refused pair, and the first card's selection dropping",
       [&](Started& f) {
         f.Click(a1);
         f.Click(b1);
       },
       {"a 已选中", "不能连接，a 取消选中"}},
      {"the selected card taken back",
       [&](Started& f) {
         f.Click(a2);
         f.Click(a2);
       },
       {"a 已选中", "a 取消选中"}},
      {"a removed pair with its letter and the cards left",
       [&](Started& f) {
         f.Click(a1);
         f.Click(a2);
       },
       {"a 已选中", "消除 a，剩余 2 张"}},
      {"the automatic removal the same way", [](Started& f) { f.Key(Qt::Key_F6); }, {"消除 a，剩余 2 张"}},
      {"the hint with its cards, then its marks taken off",
       [](Started& f) {
         f.Key(Qt::Key_F7);
         f.Key(Qt::Key_F7);
       },
       {"提示 a：第1行第1列，第1行第4列", "提示已取消"}},
      {"pause and resume",
       [](Started& f) {
         f.Key(Qt::Key_F9);
         f.Key(Qt::Key_F9);
       },
       {"已暂停", "继续游戏"}},
      {"the status on demand",
       [](Started& f) { f.Key(Qt::Key_F5); },
       {"第1关：不变化，得分 0，剩余时间 100%，剩余 4 张"}},
      {"an empty cell says nothing",
       [&](Started& f) {
         f.Click(core::Cell{2, 2});
       },
       {}},
      {"a shuffle says nothing", [](Started& f) { f.Key(Qt::Key_F8); }, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Started f;
    Heard heard(f.Speech());
    k.play(f);
    EXPECT_EQ(heard.said, k.said);
    // The notification's name is the last sentence said.
    if (!k.said.isEmpty()) {
      EXPECT_EQ(QAccessible::queryAccessibleInterface(f.Speech())->text(QAccessible::Name), k.said.last());
    }
  }
}

// A screen reader may come to a notice's event only after the next sentence is said, so
// each sentence keeps a notice of its own; the announcer holds the last one.
TEST(Speech, EachSentenceKeepsANoticeOfItsOwnAndNothingShows) {
  Started f;
  f.Key(Qt::Key_F5);
  f.Key(Qt::Key_F9);
  f.Key(Qt::Key_F9);
  QAccessibleInterface* status = QAccessible::queryAccessibleInterface(f.Speech());
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->role(), QAccessible::StatusBar);
  EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("继续游戏"));
  QStringList held;
  const QList<Notice*> notices = f.Speech()->findChildren<Notice*>();
  for (Notice* notice : notices) {
    QAccessibleInterface* n = QAccessible::queryAccessibleInterface(notice);
    EXPECT_EQ(n->role(), QAccessible::Notification);
    if (!n->text(QAccessible::Name).isEmpty()) held << n->text(QAccessible::Name);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(notice->size(), QSize(0, 0));
  }
  EXPECT_EQ(held, (QStringList{"第1关：不变化", "第1关：不变化，得分 0，剩余时间 100%，剩余 4 张", "已暂停",
                               "继续游戏"}));
  EXPECT_FALSE(f.Speech()->isVisible());
  EXPECT_EQ(f.Speech()->size(), QSize(0, 0));
  // Reached from the window, as a listener walks the tree.
  QAccessibleInterface* client = QAccessible::queryAccessibleInterface(f.form->centralWidget());
  EXPECT_GE(client->indexOfChild(status), 0);
  EXPECT_EQ(status->childCount(), notices.size());

  // Once every notice has said something, the oldest says the next sentence.
  for (int i = 0; i < notices.size(); ++i) f.Key(Qt::Key_F9);
  EXPECT_EQ(f.Speech()->LastNotice()->Text(), QStringLiteral("继续游戏"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(f.Speech())->text(QAccessible::Name),
            QStringLiteral("继续游戏"));
}

TEST(Speech, BeforeAGameTheStatusSaysSo) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  Heard heard(f.Speech());
  QTest::keyClick(f.form.get(), Qt::Key_F5);
  EXPECT_EQ(heard.said, QStringList{QStringLiteral("还没有开始游戏")});
}

TEST(Speech, ANewStageSaysItsCaptionAndTheLabelsReadTheScoreAndStage) {
  Started f;
  Heard heard(f.Speech());
  QAccessibleInterface* stage = QAccessible::queryAccessibleInterface(f.LevelBox());
  QAccessibleInterface* score = QAccessible::queryAccessibleInterface(f.scorebox());
  f.Click({1, 7});
  f.Click({12, 7});
  EXPECT_EQ(score->text(QAccessible::Name), QStringLiteral("得分 50"));
  {
    // The last pair clears the board: the stage message, then the next stage's caption.
    auto ok = WhenShown(QStringLiteral("MessageBox"), [](QWidget* box) { box->close(); });
    f.Click({1, 1});
    f.Click({4, 1});
  }
  EXPECT_EQ(stage->text(QAccessible::Name), QStringLiteral("第2关：从上到下"));
  EXPECT_EQ(heard.said, (QStringList{"b 已选中", "消除 b，剩余 2 张", "a 已选中", "消除 a，剩余 0 张",
                                     "第2关：从上到下"}))
      << "the removal is said before the stage message comes up";
}

TEST(Speech, TheTimeWarningsAreSaidOnceAsTheBarTurns) {
  Started f;
  Heard heard(f.Speech());
  // From a full bar: tick 51 turns it yellow, tick 90 red; the ticks between keep the color.
  for (int tick = 1; tick <= 95; ++tick) f.form->Timer1Timer();
  EXPECT_EQ(heard.said, (QStringList{"时间已过半", "时间快到了"}));

  // A new game refills the bar; it turns green at the next tick and warns again later.
  heard.said.clear();
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  for (int tick = 1; tick <= 51; ++tick) f.form->Timer1Timer();
  EXPECT_EQ(heard.said, (QStringList{"第1关：不变化", "时间已过半"}));
}

TEST(Speech, TheCellsCarryTheGamesSelectionTheHintAndTheirNewNames) {
  Started f;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.Image());
  QAccessibleTableInterface* grid = table->tableInterface();
  const auto cell = [grid](core::Cell c) { return grid->cellAt(c.Y - 1, c.X - 1); };

  f.Click({1, 1});
  EXPECT_TRUE(cell({1, 1})->state().selected);
  // A shuffle wipes the mark from the picture, but the card is still the game's selection.
  f.Key(Qt::Key_F8);
  EXPECT_EQ(grid->selectedCellCount(), 1);
  f.Click(f.state.FirstCell);
  EXPECT_EQ(grid->selectedCellCount(), 0);

  LayTwoPairs(f);
  f.Key(Qt::Key_F7);
  EXPECT_EQ(cell({1, 1})->text(QAccessible::Description), QStringLiteral("提示"));
  EXPECT_EQ(cell({4, 1})->text(QAccessible::Description), QStringLiteral("提示"));
  EXPECT_EQ(cell({1, 7})->text(QAccessible::Description), QString());
  f.Key(Qt::Key_F7);
  EXPECT_EQ(cell({1, 1})->text(QAccessible::Description), QString());
  // Marked again, then gone with the next redraw.
  f.Key(Qt::Key_F7);
  f.Key(Qt::Key_F8);
  EXPECT_EQ(cell({1, 1})->text(QAccessible::Description), QString());

  LayTwoPairs(f);
  f.Click({1, 7});
  f.Click({12, 7});
  EXPECT_EQ(cell({1, 7})->text(QAccessible::Name), QStringLiteral("空"));
  EXPECT_EQ(cell({12, 7})->text(QAccessible::Name), QStringLiteral("空"));
  EXPECT_EQ(cell({1, 1})->text(QAccessible::Name), QStringLiteral("a"));
}

}  // namespace tessolin::ui
