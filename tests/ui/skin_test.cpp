#include "ui/skin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>
#include <QVBoxLayout>

#include "form_fixture.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"
#include "ui/score_form.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

// Puts the application's sheet back as it was; the suite skins every test, so the
// next one finds the skinned sheet again.
struct SkinScope {
  QString sheet = qApp->styleSheet();
  ~SkinScope() { qApp->setStyleSheet(sheet); }
};

TEST(Skin, RestylesDialogControlsButNotTheBoardLabelsOrGauge) {
  SkinScope scope;
  qApp->setStyleSheet(QString());

  FormFixture f;
  f.ShowTimeAndScore();
  f.SetStageCaption("第1关：不变化");
  f.SetScoreText("1250");
  f.SetGaugeProgress(40);
  f.Image()->Picture().fill(QColor(0, 0, 128));

  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
  auto* edit = new QLineEdit(&dialog);
  layout->addWidget(button);
  layout->addWidget(edit);
  dialog.resize(200, 80);

  // The menu bar is drawn by the skin's style, with or without its sheet.
  QWidget* own[] = {f.Image(), f.LevelBox(), f.scorebox(), f.Gauge1(), f.form->menuBar()};
  std::vector<QImage> plain;
  for (QWidget* w : own) plain.push_back(Grab(w));
  const QImage plainButton = Grab(button);
  const QImage plainEdit = Grab(edit);
  const QFont plainScoreFont = f.scorebox()->font();

  ApplyGoodSkin(*qApp);
  ASSERT_FALSE(qApp->styleSheet().isEmpty());
  for (size_t i = 0; i < std::size(own); ++i)
    EXPECT_EQ(Grab(own[i]), plain[i]) << own[i]->objectName().toStdString();
  EXPECT_NE(Grab(button), plainButton) << "dialog buttons take the skin";
  EXPECT_NE(Grab(edit), plainEdit) << "edit boxes take the skin";
  EXPECT_EQ(f.LevelBox()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  EXPECT_EQ(f.scorebox()->font(), plainScoreFont);
}

// The menu bar's look in the skin's own words, as style sheet rules: the style draws the bar
// for the whole run and must show it just so.
const char kMenuBarRules[] = R"(
QMenuBar {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #c9d6e8);
  border-bottom: 1px solid #7f93b2;
  color: #1c2a44;
}
QMenuBar::item { padding: 3px 9px; background: transparent; }
QMenuBar::item:selected, QMenuBar::item:pressed {
  background: #3d6cb3; color: white; border-radius: 2px;
})";

// The bar, and the bar with its second title chosen, as the bar's own style draws them.
std::vector<QImage> BarLooks(QMenuBar* bar) {
  std::vector<QImage> looks{Grab(bar)};
  QImage chosen(bar->size(), QImage::Format_RGB32);
  chosen.fill(Qt::black);
  QPainter painter(&chosen);
  QAction* title = bar->actions().at(1);
  QStyleOptionMenuItem option;
  option.initFrom(bar);
  option.rect = bar->actionGeometry(title);
  option.menuRect = bar->rect();
  option.text = title->text();
  option.state = QStyle::State_Enabled | QStyle::State_Selected;
  bar->style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, bar);
  painter.end();
  looks.push_back(chosen);
  return looks;
}

TEST(Skin, DrawsTheMenuBarAsItsRulesSay) {
  FormFixture drawn;
  FormFixture ruled;
  ruled.form->menuBar()->setStyleSheet(QString::fromUtf8(kMenuBarRules));
  drawn.form->show();
  ruled.form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(drawn.form.get()) &&
              QTest::qWaitForWindowExposed(ruled.form.get()));
  QMenuBar* bar = drawn.form->menuBar();
  QMenuBar* reference = ruled.form->menuBar();
  EXPECT_EQ(bar->height(), reference->height());
  ASSERT_EQ(bar->actions().size(), reference->actions().size());
  for (qsizetype i = 0; i < bar->actions().size(); ++i)
    EXPECT_EQ(bar->actionGeometry(bar->actions()[i]), reference->actionGeometry(reference->actions()[i]))
        << i;
  const std::vector<QImage> expected = BarLooks(reference);
  const std::vector<QImage> seen = BarLooks(bar);
  EXPECT_EQ(seen[0], expected[0]) << "the bar at rest";
  EXPECT_EQ(seen[1], expected[1]) << "a chosen title";
}

// As the program starts: the first frame waits for no style sheet, and the sheet that comes
// after it changes nothing the window showed.
TEST(Skin, FromTheFirstPaintTheSheetComesAfterTheFrameAndChangesNothingInIt) {
  SkinScope scope;
  qApp->setStyleSheet(QString());
  ApplyGoodSkinFromFirstPaint(*qApp);
  FormFixture f;
  EXPECT_EQ(qApp->styleSheet(), QString()) << "nothing painted yet";
  ASSERT_TRUE(f.ShowActive());
  const QImage firstFrame = Grab(f.form.get());
  EXPECT_TRUE(QTest::qWaitFor([] { return qApp->styleSheet() == GoodSkinStyleSheet(); }, 2000))
      << "the sheet follows the first paint";
  EXPECT_EQ(Grab(f.form.get()), firstFrame);
}

// The skin changes how controls look, never where they stand: a style sheet's minimum size
// or padding would silently override the places the windows set.
TEST(Skin, LeavesEveryFixedPlaceAndSizeAsTheWindowsSetThem) {
  ASSERT_EQ(qApp->styleSheet(), GoodSkinStyleSheet()) << "the program runs skinned";
  FormFixture f;
  auto* scores = new TScoreForm(f.store, f.form.get());
  f.form->AttachScoreForm(scores);
  ASSERT_TRUE(f.ShowActive());
  f.ShowTimeAndScore();
  scores->ShowNonModal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(scores));

  struct Row {
    QWidget* window;
    const char* name;
    QRect geometry;  // an empty size: sized to its content, only the position is fixed
  };
  QWidget* main = f.form.get();
  const Row rows[] = {
      {main, "ClientArea", {0, f.form->menuBar()->height(), 640, 550}},
      {main, "Image", {0, 0, 640, 550}},
      {main, "Imagepause", {0, 0, 640, 550}},
      {main, "Gauge1", {208, 8, 289, 25}},
      {main, "LevelBox", {8, 8, 200, 33}},
      {main, "scorebox", {560, 8, 0, 0}},
      {scores, "Label1", {24, 24, 0, 0}},
      {scores, "Label2", {24, 48, 0, 0}},
      {scores, "Label3", {24, 72, 0, 0}},
      {scores, "Label4", {96, 24, 0, 0}},
      {scores, "Label5", {96, 48, 0, 0}},
      {scores, "Label6", {96, 72, 0, 0}},
      {scores, "Label7", {168, 24, 0, 0}},
      {scores, "Label8", {168, 48, 0, 0}},
      {scores, "Label9", {168, 72, 0, 0}},
      {scores, "Button1", {24, 96, 89, 25}},
      {scores, "Button2", {136, 96, 81, 25}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* w = r.window->findChild<QWidget*>(QString::fromLatin1(r.name));
    ASSERT_NE(w, nullptr);
    if (r.geometry.isEmpty()) {
      EXPECT_EQ(w->pos(), r.geometry.topLeft());
      EXPECT_GE(w->width(), w->sizeHint().width()) << "sized to its text";
    } else {
      EXPECT_EQ(w->geometry(), r.geometry);
    }
  }
  EXPECT_EQ(scores->size(), QSize(TScoreForm::kClientWidth, TScoreForm::kClientHeight));
  // The skin's look still reaches the dialog's buttons: its border, plain or focused.
  for (const char* name : {"Button1", "Button2"}) {
    const QImage button = Grab(scores->findChild<QWidget*>(QString::fromLatin1(name)));
    const QColor border = button.pixelColor(button.width() / 2, 0);
    EXPECT_TRUE(border == QColor(0x5f, 0x7a, 0xa3) || border == QColor(0x2f, 0x56, 0x94))
        << name << " " << border.name().toStdString();
  }
}

}  // namespace

}  // namespace tessolin::ui
