#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/preset.h"
#include "core/text.h"
#include "flow/game_flow.h"

namespace tessolin::flow {

namespace {
// The bar is green down to kGreenFrom, red from kRedFrom, yellow between.
constexpr int kGreenFrom = 50;
constexpr int kRedFrom = 10;

// Indexed by Difficulty; the comma is the ASCII one.
const std::array<const char*, core::kHard + 1> kRecordPrompts = {
    "",
    TESSOLIN_TEXT_NOOP("GameFlow", "已破简单级纪录,请留尊姓大名"),
    TESSOLIN_TEXT_NOOP("GameFlow", "已破普通级纪录,请留尊姓大名"),
    TESSOLIN_TEXT_NOOP("GameFlow", "已破困难级纪录,请留尊姓大名"),
};
// Told when another copy of the game stored a record at least as high meanwhile.
std::string RecordKeptText(std::int32_t kept, std::int32_t score) {
  return core::FillText(
      core::Text("GameFlow", "另一局游戏刚刚存下了 %1 分的纪录，你的 %2 分没有超过它，英雄榜保留那条纪录。"),
      {std::to_string(kept), std::to_string(score)});
}
}  // namespace

void GameFlow::Timer1Timer() {
  SetTimeLeft(shown_.timeLeft - 1);
  const int progress = shown_.timeLeft;
  // Only the tick colors the bar; refills and bonuses keep the old color until now.
  if (progress >= kGreenFrom) {
    shown_.barColor = GaugeColor::Green;
  } else if (progress > kRedFrom) {
    shown_.barColor = GaugeColor::Yellow;
  } else {
    shown_.barColor = GaugeColor::Red;
  }
  Tell(outcome::BarColored{});
  if (progress == 0) TimeOut();
}

void GameFlow::TimeOut() {
  SetTimer(false);
  shown_.boardEnabled = false;
  Tell(outcome::BoardEnabledSet{});
  const int d = state_.Difficulty;
  const bool counts = pace_ == 1;
  Tell(outcome::TimeUp{state_.Score, counts || !core::IsDifficulty(d)});
  prompts_.ShowMessage(core::Text("GameFlow", "时间到了！"));
  // Difficulty is 0 only when no game has started: the pause command can run the timer then.
  if (!core::IsDifficulty(d) || !counts) return;
  // Another copy of the game may have stored a record since this one last looked.
  records_.RefreshRecord(d);
  // An equal score is no record.
  if (state_.Score <= records_.RecordScore(d)) return;
  const std::string name = prompts_.InputName(
      core::Text("GameFlow", "破纪录"), core::Text("GameFlow", kRecordPrompts[static_cast<std::size_t>(d)]));
  records_.SetRecord(d, name, state_.Score);
  // A refused write ends the time-out here; the table in memory already holds the record.
  // The dialog shows the table, not the file, so the per-difficulty order matters only when
  // the write fails: easy then shows no dialog, normal and hard show theirs already.
  bool stored = true;
  if (d == core::kEasy) {
    stored = records_.WriteRecord(d);
    Tell(outcome::ScoreFormAsked{});
  } else {
    Tell(outcome::ScoreFormAsked{});
    stored = records_.WriteRecord(d);
    // A record at least as high stored by another copy while the name was typed stands.
    if (!stored) Tell(outcome::RecordsChanged{});
  }
  // The player would otherwise take the other record for a fault of the game.
  if (!stored) prompts_.ShowMessage(RecordKeptText(records_.RecordScore(d), state_.Score));
}

void GameFlow::N16Click(bool checked) {
  SetTimer(!checked);
  shown_.pauseShown = checked;
  Tell(outcome::PauseSet{});
}

}  // namespace tessolin::flow
