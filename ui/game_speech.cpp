#include "ui/game_speech.h"

#include <QCoreApplication>

#include "ui/announcer.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"

namespace tessolin::ui {

void GameSpeech::Say(const QString& phrase) { announcer_.Say(phrase); }

QString CellPlace(core::Cell at) {
  return QCoreApplication::translate("GameSpeech", "%1列%2行").arg(at.X).arg(at.Y);
}

void GameSpeech::CardSelected(core::Cell at) {
  if (board_.ReaderSaysSelection(at)) return;
  Say(QCoreApplication::translate("GameSpeech", "%1 已选中").arg(board_.CellName(at.X, at.Y)));
}

void GameSpeech::SelectionEnded(std::optional<core::Cell> was, flow::SelectionEnd how) {
  if (!was) return;
  const QString dropped =
      QCoreApplication::translate("GameSpeech", "%1 取消选中").arg(board_.CellName(was->X, was->Y));
  if (how == flow::SelectionEnd::seRefused) {
    Say(QCoreApplication::translate("GameSpeech", "不能连接"));
    Say(dropped);
  } else if (how == flow::SelectionEnd::seTakenBack && !board_.ReaderSaysSelection(*was)) {
    Say(dropped);
  }
}

void GameSpeech::PairRemoved(core::TileCode letter) {
  Say(QCoreApplication::translate("GameSpeech", "消除 %1").arg(CardName(letter)));
}

void GameSpeech::PairHinted(int ax, int ay, int bx, int by) {
  if (!board_.CellHinted(ax, ay)) {
    Say(QCoreApplication::translate("GameSpeech", "提示已取消"));
    return;
  }
  Say(QCoreApplication::translate("GameSpeech", "提示 %1：%2，%3")
          .arg(board_.CellName(ax, ay), CellPlace(core::Cell{ax, ay}), CellPlace(core::Cell{bx, by})));
}

void GameSpeech::TilesShuffled() {
  Say(QCoreApplication::translate("GameSpeech", "已洗牌"));
  if (const std::optional<core::Cell> selected = board_.SelectedCard())
    Say(QCoreApplication::translate("GameSpeech", "选中 %1").arg(board_.CellName(selected->X, selected->Y)));
}

void GameSpeech::Pace(int factor) {
  pace_ = factor;
  if (factor > 1) Say(QCoreApplication::translate("GameSpeech", "%1倍慢速").arg(factor));
}

void GameSpeech::TimeUp(int score, bool recordCounts) {
  Say(QCoreApplication::translate("GameSpeech", "时间到了，得分 %1").arg(score));
  if (!recordCounts) Say(QCoreApplication::translate("GameSpeech", "慢速游戏不计纪录"));
}

void GameSpeech::PauseShown(bool shown) {
  paused_ = shown;
  Say(shown ? QCoreApplication::translate("GameSpeech", "已暂停")
            : QCoreApplication::translate("GameSpeech", "继续游戏"));
}

void GameSpeech::StageCaption(const QString& caption) { Say(caption); }

void GameSpeech::BarColor(flow::GaugeColor color) {
  if (color != barColor_) {
    if (color == flow::GaugeColor::Yellow) Say(QCoreApplication::translate("GameSpeech", "时间已过半"));
    if (color == flow::GaugeColor::Red) Say(QCoreApplication::translate("GameSpeech", "时间快到了"));
  }
  barColor_ = color;
}

void GameSpeech::Cursor(CursorNews news) {
  const core::Cell at = board_.CursorCell();
  const QString card = board_.CellName(at.X, at.Y);
  switch (news) {
    case CursorNews::cnWhere:
      Say(CellPlace(at) + QChar(u' ') + card);
      break;
    case CursorNews::cnWrapped:
      Say(QCoreApplication::translate("GameSpeech", "绕回 %1").arg(card));
      break;
    case CursorNews::cnNoHint:
      Say(QCoreApplication::translate("GameSpeech", "没有提示"));
      break;
    case CursorNews::cnNoSameLetter:
      Say(QCoreApplication::translate("GameSpeech", "没有相同字母"));
      break;
  }
}

void GameSpeech::Keys() {
  Say(QCoreApplication::translate(
      "GameSpeech",
      "方向键移动，空格或回车选牌，W 位置，H 到提示的牌，N 下一张同字母，R 重听，K 按键，F5 状态，"
      "F6 消除一对，F7 提示，F8 洗牌，F9 暂停，F2 F3 F4 新游戏"));
}

void GameSpeech::Repeat() {
  const QString last = announcer_.Spoken();
  Say(last.isEmpty() ? QCoreApplication::translate("GameSpeech", "没有可重听的") : last);
}

void GameSpeech::Status() {
  if (stage_.text().isEmpty()) {
    Say(QCoreApplication::translate("GameSpeech", "还没有开始游戏"));
    return;
  }
  // The bar as it reads on screen: a share of its length, not a time.
  Say(QCoreApplication::translate("GameSpeech", "%1，得分 %2，时间条 %3%，剩余 %4 张")
          .arg(stage_.text(), score_.text(), QString::number(bar_.Progress()),
               QString::number(board_.CardsShown())));
  if (pace_ > 1) Say(QCoreApplication::translate("GameSpeech", "%1倍慢速").arg(pace_));
  if (paused_) Say(QCoreApplication::translate("GameSpeech", "已暂停"));
  if (barColor_ == flow::GaugeColor::Yellow) Say(QCoreApplication::translate("GameSpeech", "时间已过半"));
  if (barColor_ == flow::GaugeColor::Red) Say(QCoreApplication::translate("GameSpeech", "时间快到了"));
  const core::Cell at = board_.CursorCell();
  if (board_.ColumnCount() > 0)
    Say(QCoreApplication::translate("GameSpeech", "光标 %1 %2")
            .arg(CellPlace(at), board_.CellName(at.X, at.Y)));
}

}  // namespace tessolin::ui
