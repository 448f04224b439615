#include "ui/skin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "form_fixture.h"
#include "ui/board_picture.h"
#include "ui/gauge.h"

namespace {

// Puts the application back as it was, so other tests see no skin.
struct SkinScope {
  QString sheet = qApp->styleSheet();
  ~SkinScope() { qApp->setStyleSheet(sheet); }
};

QImage Shot(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(Skin, RestylesDialogControlsButNotTheBoardLabelsOrGauge) {
  SkinScope scope;
  qApp->setStyleSheet(QString());

  FormFixture f;
  f.form->ShowTimeAndScore();
  f.form->SetStageCaption("第1关：不变化");
  f.form->SetScoreText("1250");
  f.form->SetGaugeProgress(40);
  f.form->Image->Picture().fill(QColor(0, 0, 128));

  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
  auto* edit = new QLineEdit(&dialog);
  layout->addWidget(button);
  layout->addWidget(edit);
  dialog.resize(200, 80);

  QWidget* own[] = {f.form->Image, f.form->LevelBox, f.form->scorebox, f.form->Gauge1};
  std::vector<QImage> plain;
  for (QWidget* w : own) plain.push_back(Shot(w));
  const QImage plainButton = Shot(button);
  const QImage plainEdit = Shot(edit);

  ApplyGoodSkin(*qApp);
  ASSERT_FALSE(qApp->styleSheet().isEmpty());
  for (size_t i = 0; i < std::size(own); ++i)
    EXPECT_EQ(Shot(own[i]), plain[i]) << own[i]->objectName().toStdString();
  EXPECT_NE(Shot(button), plainButton) << "dialog buttons take the skin";
  EXPECT_NE(Shot(edit), plainEdit) << "edit boxes take the skin";
  EXPECT_EQ(f.form->LevelBox->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  EXPECT_EQ(f.form->scorebox->font().pixelSize(), 32);
}

}  // namespace
