#include "ui/shown_parts.h"

#include <variant>

#include <QCoreApplication>

#include "ui/gauge.h"
#include "ui/main_form_layout.h"
#include "ui/score_form.h"

namespace tessolin::ui {

namespace out = flow::outcome;

void GameLabels::Heard(const flow::Outcome& outcome, const flow::OnShow& shown) {
  std::visit(
      flow::Overloaded{
          [this, &shown](const out::StageCaptionSet&) {
            const QString caption = QString::fromStdString(shown.stageCaption);
            stage_.setText(caption);
            stage_.setAccessibleName(caption.isEmpty() ? QCoreApplication::translate("TMainForm", "关卡")
                                                       : caption);
          },
          [this, &shown](const out::ScoreSet&) { score_.SetScore(QString::fromStdString(shown.scoreText)); },
          [this](const out::TimeAndScoreShown&) { score_.show(); },
          [](const auto&) {},
      },
      outcome);
}

void TimeBar::Heard(const flow::Outcome& outcome, const flow::OnShow& shown) {
  std::visit(flow::Overloaded{
                 [this](const out::TimeAndScoreShown&) { bar_.show(); },
                 [this, &shown](const out::TimeLeftSet&) { bar_.SetProgress(shown.timeLeft); },
                 [this, &shown](const out::BarColored&) { bar_.SetForeColor(GaugeRgb(shown.barColor)); },
                 [](const auto&) {},
             },
             outcome);
}

void HallOfFame::Show() {
  if (form_ == nullptr) form_ = new TScoreForm(records_, &window_);
  form_->ShowNonModal();
}

void HallOfFame::Heard(const flow::Outcome& outcome, const flow::OnShow&) {
  std::visit(flow::Overloaded{
                 [this](const out::ScoreFormAsked&) { Show(); },
                 [this](const out::RecordsChanged&) {
                   if (form_ != nullptr && form_->isVisible()) form_->FormCreate();
                 },
                 [](const auto&) {},
             },
             outcome);
}

}  // namespace tessolin::ui
