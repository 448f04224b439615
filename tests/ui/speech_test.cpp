// What a player who listens is told, as the window tells assistive technology: the
// sentences the announcer says and the events that carry them and the cells' changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "core/preset.h"
#include "form_fixture.h"
#include "listener.h"
#include "support/board_text.h"
#include "ui/announcer.h"
#include "ui/board_widget.h"
#include "window_helpers.h"

namespace tessolin::ui {

namespace {

// Two pairs: a a along row 1, b b in the corners of row 7, joined through the ring.
void LayTwoPairs(FormFixture& f) {
  f.board = core::Board{};
  core::PutRow(f.board, 1, "a..a........");
  core::PutRow(f.board, 7, "b..........b");
  f.state.TilesLeft = 4;
  f.flow.DrawBoard();
}

struct Started : FormFixture {
  Started() {
    EXPECT_TRUE(ShowActive());
    QTest::keyClick(form.get(), Qt::Key_F2);
    LayTwoPairs(*this);
  }
  void Click(core::Cell c) { ClickClient(Centre(*this, c)); }
  void Key(Qt::Key key) { QTest::keyClick(form->windowHandle(), key); }
};

}  // namespace

TEST(Speech, EachMoveIsSaidAsOneSentenceAndTheBoardTellsWhatChanged) {
  const core::Cell a1{1, 1}, a2{4, 1}, b1{1, 7};
  struct Case {
    const char* what;
    std::function<void(Started&)> play;
    QStringList said;
    // What assistive technology is told of the board meanwhile, besides the sentences.
    QStringList events;
  };
  const QString selected = "selection cell 1,1: selected", dropped = "selection cell 1,1: not selected";
  const QString redrawn = "table Image: 棋盘";
  const Case cases[] = {
      {"a selected card by its letter", [&](Started& f) { f.Click(a1); }, {"a 已选中"}, {selected}},
      {"a refused pair, and the first card's selection dropping",
       [&](Started& f) {
         f.Click(a1);
         f.Click(b1);
       },
       {"a 已选中", "不能连接，a 取消选中"},
       {selected, dropped}},
      {"the selected card taken back",
       [&](Started& f) {
         f.Click(a2);
         f.Click(a2);
       },
       {"a 已选中", "a 取消选中"},
       {"selection cell 4,1: selected", "selection cell 4,1: not selected"}},
      {"a removed pair with its letter and the cards left",
       [&](Started& f) {
         f.Click(a1);
         f.Click(a2);
       },
       {"a 已选中", "消除 a"},
       {selected, dropped, redrawn, "name cell 1,1: 空", "name cell 4,1: 空"}},
      {"the automatic removal the same way", [](Started& f) { f.Key(Qt::Key_F6); }, {"消除 a"},
       // Its hint marks come and go within the command: only the cells' new names are told.
       {redrawn, "name cell 1,1: 空", "name cell 4,1: 空"}},
      {"the hint with its cards, then its marks taken off",
       [](Started& f) {
         f.Key(Qt::Key_F7);
         f.Key(Qt::Key_F7);
       },
       {"提示 a：1列1行，4列1行", "提示已取消"},
       {"description cell 1,1: 提示", "description cell 4,1: 提示", "description cell 1,1: ",
        "description cell 4,1: "}},
      {"pause and resume",
       [](Started& f) {
         f.Key(Qt::Key_F9);
         f.Key(Qt::Key_F9);
       },
       {"已暂停", "继续游戏"},
       {"description Image: 已暂停", "description Image: "}},
      {"the status on demand",
       [](Started& f) { f.Key(Qt::Key_F5); },
       {"第1关：不变化，得分 0，时间条 100%，剩余 4 张，光标 1列1行 a"},
       {}},
      {"an empty cell says nothing",
       [&](Started& f) {
         f.Click(core::Cell{2, 2});
       },
       {},
       {}},
      {"a shuffle is said, and its cards trading places no name",
       [](Started& f) {
         core::PutRow(f.board, 7, "a..........a");
         f.flow.DrawBoard();
         f.Key(Qt::Key_F8);
       },
       {"已洗牌"},
       {redrawn, "name cell 1,7: a", "name cell 12,7: a", redrawn}},
      {"a new game says its stage, not the card it dropped",
       [&](Started& f) {
         f.Click(a1);
         f.Key(Qt::Key_F3);
       },
       {"a 已选中", "第1关：不变化"},
       {selected, dropped, redrawn}},
      {"Space on the cursor's card leaves its state to the screen reader",
       [](Started& f) {
         f.Key(Qt::Key_Right);
         f.Key(Qt::Key_Space);
         f.Key(Qt::Key_Space);
       },
       {},
       {"focus cell 1,1: a", selected, dropped}},
      {"Return, which the screen reader does not follow, is told",
       [](Started& f) {
         f.Key(Qt::Key_Right);
         f.Key(Qt::Key_Return);
         f.Key(Qt::Key_Return);
       },
       {"a 已选中", "a 取消选中"},
       {"focus cell 1,1: a", selected, dropped}},
      {"W says where the cursor is, column first",
       [](Started& f) {
         f.Key(Qt::Key_Right);
         f.Key(Qt::Key_Right);
         f.Key(Qt::Key_W);
       },
       {"2列1行 空"},
       {"focus cell 1,1: a", "focus cell 2,1: 空"}},
      {"the cursor coming round an edge is cued, with the card",
       [](Started& f) {
         f.Key(Qt::Key_Up);
         f.Key(Qt::Key_Up);
       },
       {"绕回 b"},
       {"focus cell 1,1: a", "focus cell 1,7: b"}},
      {"H goes to the hint's first card, then to the other",
       [](Started& f) {
         f.Key(Qt::Key_F7);
         f.Key(Qt::Key_H);
         f.Key(Qt::Key_H);
         f.Key(Qt::Key_H);
       },
       {"提示 a：1列1行，4列1行"},
       {"description cell 1,1: 提示", "description cell 4,1: 提示", "focus cell 1,1: a", "focus cell 4,1: a",
        "focus cell 1,1: a"}},
      {"H without a hint says so", [](Started& f) { f.Key(Qt::Key_H); }, {"没有提示"}, {}},
      {"N goes to the next card of the same letter, round the board",
       [](Started& f) {
         f.Key(Qt::Key_Down);
         f.Key(Qt::Key_N);
         f.Key(Qt::Key_N);
       },
       {},
       {"focus cell 1,1: a", "focus cell 4,1: a", "focus cell 1,1: a"}},
      {"N on an empty cell finds nothing",
       [](Started& f) {
         f.Key(Qt::Key_Right);
         f.Key(Qt::Key_Right);
         f.Key(Qt::Key_N);
       },
       {"没有相同字母"},
       {"focus cell 1,1: a", "focus cell 2,1: 空"}},
      {"Space on an empty cell says there is no card there",
       [](Started& f) {
         f.Key(Qt::Key_Right);
         f.Key(Qt::Key_Right);
         f.Key(Qt::Key_Space);
       },
       {"这里没有牌"},
       {"focus cell 1,1: a", "focus cell 2,1: 空"}},
      {"a board key while paused says why it does nothing",
       [](Started& f) {
         f.Key(Qt::Key_F9);
         f.Key(Qt::Key_Right);
         f.Key(Qt::Key_Space);
       },
       {"已暂停", "已暂停，F9 继续", "已暂停，F9 继续"},
       {"description Image: 已暂停"}},
      {"R says the last sentence again, paused as well",
       [](Started& f) {
         f.Key(Qt::Key_F9);
         f.Key(Qt::Key_R);
       },
       {"已暂停", "已暂停"},
       {"description Image: 已暂停"}},
      {"K says the keys",
       [](Started& f) { f.Key(Qt::Key_K); },
       {"方向键移动，空格或回车选牌，W 位置，H 到提示的牌，N 下一张同字母，R 重听，K 按键，F5 状态，"
        "F6 消除一对，F7 提示，F8 洗牌，F9 暂停，F2 F3 F4 新游戏"},
       {}},
      {"the cursor shown, then moved to the next cell",
       [](Started& f) {
         f.Key(Qt::Key_Down);
         f.Key(Qt::Key_Right);
         f.Key(Qt::Key_Left);
         f.Key(Qt::Key_Up);
       },
       {"绕回 b"},
       {"focus cell 1,1: a", "focus cell 2,1: 空", "focus cell 1,1: a", "focus cell 1,7: b"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Started f;
    Listener heard;
    k.play(f);
    EXPECT_EQ(heard.Sentences(), k.said);
    EXPECT_EQ(heard.BoardEvents(), k.events);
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
  EXPECT_EQ(held, (QStringList{"第1关：不变化", "第1关：不变化，得分 0，时间条 100%，剩余 4 张，光标 1列1行 a", "已暂停",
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

// Each sentence reaches a screen reader as the announcer's new name and as its notice,
// named and then shown; the status bar's name is what a listener asks for afterwards.
TEST(Speech, ASentenceIsTheAnnouncersNameAndANoticeThatShows) {
  Started f;
  Listener heard;
  f.Key(Qt::Key_F9);
  EXPECT_EQ(heard.Events(), (QStringList{"description Image: 已暂停", "name announcer: 已暂停",
                                         "name notice: 已暂停", "show notice: 已暂停"}));
}

// A time-out takes the focus from the board with its clicks; the next game gives it back,
// so the keys and a screen reader's cursor work on it again.
TEST(Speech, AfterATimeOutTheNextGameGivesTheBoardTheFocusBack) {
  Started f;
  ASSERT_TRUE(f.Image()->hasFocus());
  RunOutOfTime(f);
  EXPECT_FALSE(f.Image()->hasFocus());
  f.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
  Listener heard;
  f.Key(Qt::Key_F2);
  EXPECT_TRUE(f.Image()->hasFocus());
  heard.Clear();
  f.Key(Qt::Key_Down);
  EXPECT_EQ(heard.BoardEvents(),
            QStringList{QStringLiteral("focus cell 1,1: ") + CardName(f.board[1][1])});
}

// A shuffle can change the card under the selection: the letter told is the new one. The
// three shuffles of a dead board are told once.
TEST(Speech, EveryShuffleIsHeardWithTheSelectedCardsLetter) {
  {
    Started f;
    Listener heard;
    f.Click({1, 1});
    f.Key(Qt::Key_F8);
    const QString now = f.Image()->CellName(1, 1);
    EXPECT_EQ(heard.Sentences(), (QStringList{"a 已选中", "已洗牌，选中 " + now}));
  }
  const struct {
    const char* what;
    bool autoRemove;
    const char* box;
  } deadBoards[] = {
      {"F6 on a board without a pair", true, "MessageBox"},
      {"Yes at the dead-board prompt", false, "AskYesNoBox"},
  };
  for (const auto& k : deadBoards) {
    SCOPED_TRACE(k.what);
    Started g;
    g.board = core::Board{};
    if (!k.autoRemove) core::PutRow(g.board, 1, "aa..........");
    core::PutRow(g.board, 3, "bc..........");
    core::PutRow(g.board, 4, "cb..........");
    g.state.TilesLeft = k.autoRemove ? 4 : 6;
    g.flow.DrawBoard();
    Listener told;
    auto answer = WhenShown(QString::fromLatin1(k.box), [](QWidget* box) {
      auto* yesNo = qobject_cast<QMessageBox*>(box);
      if (yesNo != nullptr && yesNo->button(QMessageBox::Yes) != nullptr)
        yesNo->button(QMessageBox::Yes)->click();
      else
        box->close();
    });
    if (k.autoRemove) {
      g.Key(Qt::Key_F6);
    } else {
      g.Click({1, 1});
      g.Click({2, 1});
    }
    ASSERT_FALSE(told.Sentences().isEmpty());
    EXPECT_EQ(told.Sentences().last(), QStringLiteral("已洗牌"));
    EXPECT_EQ(told.Sentences().count(QStringLiteral("已洗牌")), 1);
  }
}

TEST(Speech, ASlowerPaceIsToldAtTheStartAndInTheStatusAndTakesNoRecord) {
  FormFixture f;
  f.form->SetPace(4);
  EXPECT_EQ(f.Timer1()->interval(), 12000);
  ASSERT_TRUE(f.ShowActive());
  Listener heard;
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  QTest::keyClick(f.form.get(), Qt::Key_F5);
  ASSERT_EQ(heard.Sentences().size(), 2);
  EXPECT_EQ(heard.Sentences()[0], QStringLiteral("第1关：不变化，4倍慢速"));
  EXPECT_TRUE(heard.Sentences()[1].contains(QStringLiteral("，4倍慢速，"))) << heard.Sentences()[1].toStdString();

  heard.Clear();
  f.state.Score = 1000;  // above any stored record: no name is asked all the same
  RunOutOfTime(f);
  EXPECT_EQ(heard.Sentences().last(), QStringLiteral("时间到了，得分 1000，慢速游戏不计纪录"));
  EXPECT_EQ(f.records.RecordScore(core::kEasy), 0);
}

TEST(Speech, TheTimeOutTellsTheFinalScore) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  EXPECT_EQ(f.Timer1()->interval(), 3000) << "the usual pace";
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  Listener heard;
  RunOutOfTime(f);
  EXPECT_EQ(heard.Sentences().last(), QStringLiteral("时间到了，得分 0"));
}

// Ten F6 presses in a burst: a screen reader that falls behind by fifty events drops the
// sentences, so each removal tells only its sentence and each emptied cell once.
TEST(Speech, ABurstOfAutomaticRemovalsIsAllHeard) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  Listener heard;
  for (int i = 0; i < 10; ++i) QTest::keyClick(f.form.get(), Qt::Key_F6);
  EXPECT_EQ(heard.Sentences().size(), 10);
  for (const QString& sentence : heard.Sentences()) EXPECT_TRUE(sentence.startsWith(QStringLiteral("消除 ")));
  EXPECT_EQ(heard.BoardEvents().filter(QStringLiteral("name cell")).size(), 20) << "stage 1 moves no card";
  EXPECT_EQ(heard.BoardEvents().filter(QStringLiteral("description cell")).size(), 0);
  EXPECT_LE(heard.Events().size(), 10 * (3 + 1 + 2 + 1)) << "a sentence, a redraw, two cells and the bar each";
}

TEST(Speech, TheStatusTellsThePauseAndTheWarningTheBarReached) {
  Started f;
  for (int tick = 1; tick <= 51; ++tick) f.form->Timer1Timer();
  Listener heard;
  f.Key(Qt::Key_F9);
  f.Key(Qt::Key_F5);
  EXPECT_EQ(heard.Sentences(), (QStringList{"已暂停", "第1关：不变化，得分 0，时间条 49%，剩余 4 张，已暂停，时间已过半，光标 1列1行 a"}));
}

// The time bar tells each new value as its description, which a screen reader reads as the
// bar's value; a pair's bonus on a full bar changes nothing and tells nothing.
TEST(Speech, TheTimeBarTellsEachNewValue) {
  Started f;
  Listener heard;
  f.form->Timer1Timer();
  f.form->Timer1Timer();
  f.Key(Qt::Key_F6);
  EXPECT_EQ(heard.BoardEvents().filter(QStringLiteral("Gauge1")),
            (QStringList{"description Gauge1: 99%", "description Gauge1: 98%", "description Gauge1: 99%"}));
  heard.Clear();
  f.SetGaugeProgress(100);
  f.SetGaugeProgress(100);
  EXPECT_EQ(heard.BoardEvents().filter(QStringLiteral("Gauge1")), QStringList{"description Gauge1: 100%"});
}

TEST(Speech, BeforeAGameTheStatusSaysSo) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  Listener heard;
  QTest::keyClick(f.form.get(), Qt::Key_F5);
  EXPECT_EQ(heard.Sentences(), QStringList{QStringLiteral("还没有开始游戏")});
}

TEST(Speech, ANewStageSaysItsCaptionAndTheLabelsReadTheScoreAndStage) {
  Started f;
  Listener heard;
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
  EXPECT_EQ(heard.Sentences(), (QStringList{"b 已选中", "消除 b", "a 已选中", "消除 a",
                                     "第2关：从上到下"}))
      << "the removal is said before the stage message comes up";
}

TEST(Speech, TheTimeWarningsAreSaidOnceAsTheBarTurns) {
  Started f;
  Listener heard;
  // From a full bar: tick 51 turns it yellow, tick 90 red; the ticks between keep the color.
  for (int tick = 1; tick <= 95; ++tick) f.form->Timer1Timer();
  EXPECT_EQ(heard.Sentences(), (QStringList{"时间已过半", "时间快到了"}));

  // A new game refills the bar; it turns green at the next tick and warns again later.
  heard.Clear();
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  for (int tick = 1; tick <= 51; ++tick) f.form->Timer1Timer();
  EXPECT_EQ(heard.Sentences(), (QStringList{"第1关：不变化", "时间已过半"}));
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
