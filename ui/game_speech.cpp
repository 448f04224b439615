#include "ui/game_speech.h"

#include "ui/announcer.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"

namespace tessolin::ui {

void GameSpeech::Say(const QString& phrase) { announcer_.Say(phrase); }

void GameSpeech::CardSelected(core::Cell at) { Say(board_.CellName(at.X, at.Y) + QStringLiteral(" 已选中")); }

void GameSpeech::SelectionEnded(std::optional<core::Cell> was, flow::SelectionEnd how) {
  if (!was) return;
  const QString dropped = board_.CellName(was->X, was->Y) + QStringLiteral(" 取消选中");
  if (how == flow::SelectionEnd::seRefused) {
    Say(QStringLiteral("不能连接"));
    Say(dropped);
  } else if (how == flow::SelectionEnd::seTakenBack) {
    Say(dropped);
  }
}

void GameSpeech::PairRemoved(core::TileCode letter, int tilesLeft) {
  Say(QStringLiteral("消除 %1，剩余 %2 张").arg(CardName(letter), QString::number(tilesLeft)));
}

void GameSpeech::PairHinted(int ax, int ay, int bx, int by) {
  if (!board_.CellHinted(ax, ay)) {
    Say(QStringLiteral("提示已取消"));
    return;
  }
  Say(QStringLiteral("提示 %1：第%2行第%3列，第%4行第%5列")
          .arg(board_.CellName(ax, ay), QString::number(ay), QString::number(ax), QString::number(by),
               QString::number(bx)));
}

void GameSpeech::PauseShown(bool shown) {
  Say(shown ? QStringLiteral("已暂停") : QStringLiteral("继续游戏"));
}

void GameSpeech::StageCaption(const QString& caption) { Say(caption); }

void GameSpeech::BarColor(flow::GaugeColor color) {
  if (color != barColor_) {
    if (color == flow::GaugeColor::Yellow) Say(QStringLiteral("时间已过半"));
    if (color == flow::GaugeColor::Red) Say(QStringLiteral("时间快到了"));
  }
  barColor_ = color;
}

void GameSpeech::Status() {
  if (stage_.text().isEmpty()) {
    Say(QStringLiteral("还没有开始游戏"));
    return;
  }
  Say(QStringLiteral("%1，得分 %2，剩余时间 %3%，剩余 %4 张")
          .arg(stage_.text(), score_.text(), QString::number(bar_.Progress()),
               QString::number(board_.CardsShown())));
}

}  // namespace tessolin::ui
