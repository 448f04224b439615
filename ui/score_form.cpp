#include "ui/score_form.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "core/preset.h"
#include "ui/announcer.h"
#include "ui/application.h"
#include "ui/screen_place.h"

namespace tessolin::ui {

namespace {

constexpr QPoint kWindowPos(413, 320);
// Room kept between a name and the dialog's right edge, as at its left.
constexpr int kNameMargin = 8;

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  // Black as the desktop's window text, not as the text of the buttons whose colour the
  // dialog's face has.
  label->setForegroundRole(QPalette::WindowText);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  // Neither button answers Enter on the dialog's behalf.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

TScoreForm::TScoreForm(RecordTableStore& records, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      records_(records) {
  setObjectName(QStringLiteral("ScoreForm"));
  setWindowTitle(QCoreApplication::translate("TScoreForm", "Tessolin英雄榜"));
  QFont font;
  // "MS Sans Serif" is rarely installed here; the CJK face carries the Chinese texts.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  // The dialog's look is the game's own, whatever the desktop's font.
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  setFont(font);
  setBackgroundRole(QPalette::Button);
  setForegroundRole(QPalette::WindowText);
  setAutoFillBackground(true);

  // Made row by row, so that assistive technology reads each level with its score and
  // name; the level's label is the score's.
  Label1 = MakeLabel(this, "Label1", 24, 24, QCoreApplication::translate("TScoreForm", "简单级："));
  Label4 = MakeLabel(this, "Label4", 96, 24);
  Label7 = MakeLabel(this, "Label7", 168, 24);
  Label2 = MakeLabel(this, "Label2", 24, 48, QCoreApplication::translate("TScoreForm", "普通级："));
  Label5 = MakeLabel(this, "Label5", 96, 48);
  Label8 = MakeLabel(this, "Label8", 168, 48);
  Label3 = MakeLabel(this, "Label3", 24, 72, QCoreApplication::translate("TScoreForm", "困难级："));
  Label6 = MakeLabel(this, "Label6", 96, 72);
  Label9 = MakeLabel(this, "Label9", 168, 72);
  Label1->setBuddy(Label4);
  Label2->setBuddy(Label5);
  Label3->setBuddy(Label6);
  Button1 = MakeButton(this, "Button1", QRect(24, 96, 89, 25),
                       QCoreApplication::translate("TScoreForm", "重新计分"));
  Button2 =
      MakeButton(this, "Button2", QRect(136, 96, 81, 25), QCoreApplication::translate("TScoreForm", "确定"));
  setTabOrder(Button1, Button2);
  Speech = new Announcer(this);
  connect(Button1, &QPushButton::clicked, this, &TScoreForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TScoreForm::Button2Click);

  resize(kClientWidth, kClientHeight);
  move(kWindowPos);
  FormCreate();
}

void TScoreForm::ShowNonModal() {
  show();
  raise();
  activateWindow();
}

void TScoreForm::FormCreate() {
  QLabel* const levels[] = {Label1, Label2, Label3};
  QLabel* const scores[] = {Label4, Label5, Label6};
  QLabel* const names[] = {Label7, Label8, Label9};
  QStringList rows;
  for (int d = core::kEasy; d <= core::kHard; ++d) {
    scores[d - 1]->setText(QCoreApplication::translate("TScoreForm", "%1 分").arg(records_.RecordScore(d)));
    fullNames_[static_cast<std::size_t>(d - 1)] = QString::fromStdString(records_.RecordName(d));
    names[d - 1]->setText(fullNames_[static_cast<std::size_t>(d - 1)]);
    names[d - 1]->setToolTip(QString());
    QString level = levels[d - 1]->text();
    level.chop(1);  // the colon
    rows << QStringLiteral("%1 %2 %3").arg(level, scores[d - 1]->text(), names[d - 1]->text()).trimmed();
  }
  // A screen reader says a dialog's description after its caption as the dialog comes up,
  // where the labels alone are too short for it to read.
  setAccessibleDescription(rows.join(QStringLiteral("，")));
  // Sizing a label to its text loads the dialog's fonts, which a hidden dialog does not need
  // at start-up: it is sized once it is shown.
  if (isVisible()) FitLabels();
}

void TScoreForm::FitLabels() {
  // A name longer than the dialog has room for ends in "…", between whole characters, and
  // shows whole as the label's tool tip.
  QLabel* const names[] = {Label7, Label8, Label9};
  for (std::size_t i = 0; i < fullNames_.size(); ++i) {
    QLabel* label = names[i];
    const int room = width() - label->x() - kNameMargin;
    const QString shown = label->fontMetrics().elidedText(fullNames_[i], Qt::ElideRight, room);
    label->setText(shown);
    label->setToolTip(shown == fullNames_[i] ? QString() : fullNames_[i]);
  }
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9})
    label->adjustSize();
}

void TScoreForm::Button1Click() {
  RunCommand([this] {
    records_.ResetRecords();
    FormCreate();
    Speech->Say(QCoreApplication::translate("TScoreForm", "纪录已清除"));
  });
  Speech->Flush();
}

void TScoreForm::Button2Click() { close(); }

void TScoreForm::showEvent(QShowEvent* event) {
  // A spontaneous show is the window system restoring a window that was never hidden.
  if (!event->spontaneous()) FormCreate();
  QDialog::showEvent(event);
  // Only the first time: where the player moves it afterwards, it stays.
  if (!placed_) {
    placed_ = true;
    MoveOntoScreen(*this, kWindowPos);
  }
}

void TScoreForm::keyPressEvent(QKeyEvent* event) {
  // Without a cancel button, Escape does not close the dialog; a listener is told the way
  // that does.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    Speech->Say(QCoreApplication::translate("TScoreForm", "按确定关闭"));
    Speech->Flush();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tessolin::ui
