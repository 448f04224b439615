#include "ui/game_speech.h"

#include <variant>

#include <QCoreApplication>

#include "ui/announcer.h"
#include "ui/board_widget.h"

namespace tessolin::ui {

namespace out = flow::outcome;

QString CellPlace(core::Cell at) {
  return QCoreApplication::translate("GameSpeech", "%1列%2行").arg(at.X).arg(at.Y);
}

void GameSpeech::Say(const QString& phrase) { announcer_.Say(phrase); }

QString GameSpeech::Card(core::Cell at) const { return CardName(shown_.board[at.X][at.Y]); }

void GameSpeech::Heard(const flow::Outcome& outcome, const flow::OnShow& shown) {
  std::visit(
      flow::Overloaded{
          [this](const out::CardSelected& c) {
            if (!board_.ReaderSaysSelection(c.at))
              Say(QCoreApplication::translate("GameSpeech", "%1 已选中").arg(Card(c.at)));
          },
          [this](const out::SelectionEnded& e) {
            const QString dropped = QCoreApplication::translate("GameSpeech", "%1 取消选中").arg(Card(e.was));
            if (e.how == flow::SelectionEnd::seRefused) {
              Say(QCoreApplication::translate("GameSpeech", "不能连接"));
              Say(dropped);
            } else if (e.how == flow::SelectionEnd::seTakenBack && !board_.ReaderSaysSelection(e.was)) {
              Say(dropped);
            }
          },
          [this](const out::PairRemoved& p) {
            Say(QCoreApplication::translate("GameSpeech", "消除 %1").arg(CardName(p.letter)));
          },
          [this](const out::PairHinted& h) {
            if (!h.shown) {
              Say(QCoreApplication::translate("GameSpeech", "提示已取消"));
              return;
            }
            Say(QCoreApplication::translate("GameSpeech", "提示 %1：%2，%3")
                    .arg(Card(h.a), CellPlace(h.a), CellPlace(h.b)));
          },
          [this, &shown](const out::TilesShuffled&) {
            Say(QCoreApplication::translate("GameSpeech", "已洗牌"));
            if (shown.selected)
              Say(QCoreApplication::translate("GameSpeech", "选中 %1").arg(Card(*shown.selected)));
          },
          [this](const out::TimeUp& t) {
            Say(QCoreApplication::translate("GameSpeech", "时间到了，得分 %1").arg(t.score));
            if (!t.recordCounts) Say(QCoreApplication::translate("GameSpeech", "慢速游戏不计纪录"));
          },
          [this, &shown](const out::PauseSet&) {
            Say(shown.pauseShown ? QCoreApplication::translate("GameSpeech", "已暂停")
                                 : QCoreApplication::translate("GameSpeech", "继续游戏"));
          },
          [this, &shown](const out::StageCaptionSet&) { Say(QString::fromStdString(shown.stageCaption)); },
          [this, &shown](const out::BarColored&) {
            if (shown.barColor != barColor_) {
              if (shown.barColor == flow::GaugeColor::Yellow)
                Say(QCoreApplication::translate("GameSpeech", "时间已过半"));
              if (shown.barColor == flow::GaugeColor::Red)
                Say(QCoreApplication::translate("GameSpeech", "时间快到了"));
            }
            barColor_ = shown.barColor;
          },
          [](const auto&) {},
      },
      outcome);
}

void GameSpeech::Pace(int factor) {
  pace_ = factor;
  if (factor > 1) Say(QCoreApplication::translate("GameSpeech", "%1倍慢速").arg(factor));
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
    case CursorNews::cnNoCard:
      Say(QCoreApplication::translate("GameSpeech", "这里没有牌"));
      break;
    case CursorNews::cnPaused:
      Say(QCoreApplication::translate("GameSpeech", "已暂停，F9 继续"));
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
  if (shown_.stageCaption.empty()) {
    Say(QCoreApplication::translate("GameSpeech", "还没有开始游戏"));
    return;
  }
  // The bar as it reads on screen: a share of its length, not a time.
  Say(QCoreApplication::translate("GameSpeech", "%1，得分 %2，时间条 %3%，剩余 %4 张")
          .arg(QString::fromStdString(shown_.stageCaption), QString::fromStdString(shown_.scoreText),
               QString::number(shown_.timeLeft), QString::number(shown_.CardsShown())));
  if (pace_ > 1) Say(QCoreApplication::translate("GameSpeech", "%1倍慢速").arg(pace_));
  if (shown_.pauseShown) Say(QCoreApplication::translate("GameSpeech", "已暂停"));
  if (barColor_ == flow::GaugeColor::Yellow) Say(QCoreApplication::translate("GameSpeech", "时间已过半"));
  if (barColor_ == flow::GaugeColor::Red) Say(QCoreApplication::translate("GameSpeech", "时间快到了"));
  const core::Cell at = board_.CursorCell();
  if (board_.ColumnCount() > 0)
    Say(QCoreApplication::translate("GameSpeech", "光标 %1 %2")
            .arg(CellPlace(at), board_.CellName(at.X, at.Y)));
}

}  // namespace tessolin::ui
