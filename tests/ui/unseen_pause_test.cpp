// A game the player cannot see waits for the player: minimised or hidden, it pauses as the
// pause command pauses it, and stays paused until the command resumes it.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QMessageBox>
#include <QWidget>

#include "form_fixture.h"
#include "ui_test_utils.h"
#include "window_helpers.h"

namespace tessolin::ui {

namespace {

struct Paused {
  bool checked;  // 暂停 carries its check mark
  bool picture;  // the pause picture covers the board
  bool ticking;  // Timer1 runs

  bool operator==(const Paused&) const = default;
};

void PrintTo(const Paused& p, std::ostream* os) {
  *os << "{checked " << p.checked << ", picture " << p.picture << ", ticking " << p.ticking << "}";
}

Paused Seen(const FormFixture& f) {
  // Shown over the board, whether or not the window itself is in sight.
  return {f.Item("N16")->isChecked(), !f.Imagepause()->isHidden(), f.Timer1()->isActive()};
}

constexpr Paused kPlaying{false, false, true};
constexpr Paused kPausedState{true, true, false};
constexpr Paused kIdle{false, false, false};

void Minimise(FormFixture& f) { f.form->setWindowState(Qt::WindowMinimized); }

enum class Leave { Minimise, Hide, Focus };

// The player turns away from the window: `other` is a window of the game's the focus can
// go to.
void TurnAway(FormFixture& f, Leave leave, QWidget& other) {
  switch (leave) {
    case Leave::Minimise:
      Minimise(f);
      break;
    case Leave::Hide:
      f.form->hide();
      break;
    case Leave::Focus:
      other.show();
      QApplication::setActiveWindow(&other);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
      break;
  }
}

TEST(UnseenPause, MinimisedOrHiddenAGameBeingPlayedPausesAsThePauseCommandDoes) {
  struct Case {
    const char* what;
    std::function<void(FormFixture&)> before;  // after the window is shown
    Leave leave;
    Paused after;
  };
  const auto play = [](FormFixture& f) { QTest::keyClick(f.form.get(), Qt::Key_F2); };
  const Case cases[] = {
      {"a game being played, minimised", play, Leave::Minimise, kPausedState},
      {"a game being played, hidden", play, Leave::Hide, kPausedState},
      {"a game being played, another window active", play, Leave::Focus, kPlaying},
      {"a paused game, minimised: it does not resume",
       [&](FormFixture& f) {
         play(f);
         QTest::keyClick(f.form.get(), Qt::Key_F9);
       },
       Leave::Minimise, kPausedState},
      {"a timed-out game, minimised: its time is up already",
       [&](FormFixture& f) {
         play(f);
         f.state.Score = 0;
         RunOutOfTime(f);
       },
       Leave::Minimise, kIdle},
      {"no game yet, minimised", [](FormFixture&) {}, Leave::Minimise, kIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormFixture f;
    ASSERT_TRUE(f.ShowActive());
    c.before(f);
    QWidget other;
    TurnAway(f, c.leave, other);
    EXPECT_EQ(Seen(f), c.after);
  }
}

TEST(UnseenPause, BackInSightTheGameStaysPausedAndThePauseCommandResumesIt) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  const int progress = f.Gauge1()->Progress();
  Minimise(f);
  ASSERT_EQ(Seen(f), kPausedState);
  f.form->showNormal();
  f.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
  EXPECT_EQ(Seen(f), kPausedState) << "back in sight, still paused";
  QTest::keyClick(f.form.get(), Qt::Key_F9);
  EXPECT_EQ(Seen(f), kPlaying);
  EXPECT_EQ(f.Gauge1()->Progress(), progress);
}

// A box the game opens while its time runs (the stage message, the dead-board question)
// lets the minimise through; the pause takes effect at once and outlasts the box.
TEST(UnseenPause, MinimisedWhileABoxIsOpenTheGamePausesAndStaysPausedAfterIt) {
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  Paused inBox{};
  const auto watch = WhenShown(QStringLiteral("MessageBox"), [&](QWidget* box) {
    Minimise(f);
    inBox = Seen(f);
    qobject_cast<QDialog*>(box)->done(0);
  });
  f.form->ShowMessage("恭喜你，过关了！");
  EXPECT_EQ(inBox, kPausedState);
  EXPECT_EQ(Seen(f), kPausedState);
}

}  // namespace

}  // namespace tessolin::ui
