// The window on a real X server with two outputs of different scales, moved from one to the
// other and back: its size in device pixels and its size hints follow each screen, and the
// screen shows the whole board and the pause picture pixel for pixel. tests/desktop/run.sh
// runs these on Xorg's dummy driver; elsewhere they are skipped.
#include <gtest/gtest.h>

#include <utility>

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "form_fixture.h"
#include "ui_test_utils.h"
#include "window_helpers.h"

namespace tessolin::ui {

namespace {

QString Tool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(10000) || tool.exitCode() != 0) return QString();
  return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// The window's size as the X server has it, and the smallest and largest its hints allow.
struct XSizes {
  QSize window, minimum, maximum;
  bool operator==(const XSizes&) const = default;
};

void PrintTo(const XSizes& s, std::ostream* os) {
  const auto put = [os](const QSize& z) { *os << z.width() << "x" << z.height(); };
  *os << "{window ";
  put(s.window);
  *os << ", minimum ";
  put(s.minimum);
  *os << ", maximum ";
  put(s.maximum);
  *os << "}";
}

QSize Found(const QString& text, const QString& pattern) {
  const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
  return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

XSizes SizesOnX(const QWidget& window) {
  const QString id = QString::number(window.winId());
  const QString info = Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
  const QString hints = Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_NORMAL_HINTS")});
  return {Found(info, QStringLiteral(R"(Width: (\d+)\s+Height: (\d+))")),
          Found(hints, QStringLiteral(R"(minimum size: (\d+) by (\d+))")),
          Found(hints, QStringLiteral(R"(maximum size: (\d+) by (\d+))"))};
}

XSizes Expected(const QSize& logical, qreal ratio) {
  const QSize device(Device(logical.width(), ratio), Device(logical.height(), ratio));
  return {device, device, device};
}

// Moved as a player drags it, by the window system rather than by the program, wholly onto
// the screen; then waits until the X server has it at that screen's scale.
bool MoveOnto(FormFixture& f, QScreen* screen, const QSize& logical) {
  // A screen's corner is where the X server has it; only its size is scaled.
  const QPoint to = screen->geometry().topLeft() + QPoint(40, 40);
  Tool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(f.form->winId()),
                                   QString::number(to.x()), QString::number(to.y())});
  return QTest::qWaitFor(
      [&] {
        return f.form->screen() == screen && f.form->devicePixelRatioF() == screen->devicePixelRatio() &&
               SizesOnX(*f.form) == Expected(logical, screen->devicePixelRatio());
      },
      5000);
}

// Below the labels and the time bar, which lie over the pictures.
const QRect kUnderTheStrip(0, 48, 640, 502);

QRect DeviceRect(const QRect& logical, qreal ratio) {
  return QRect(QPoint(Device(logical.left(), ratio), Device(logical.top(), ratio)),
               QPoint(Device(logical.right() + 1, ratio) - 1, Device(logical.bottom() + 1, ratio) - 1));
}

// What the X server shows of a picture widget below the strip, in device pixels, beside what
// its picture holds there.
std::pair<QImage, QImage> ShownAndDrawn(const FormFixture& f, PictureWidget& part) {
  QTest::qWait(100);
  const QImage window =
      f.form->screen()->grabWindow(f.form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = f.form->devicePixelRatioF();
  const QRect area = DeviceRect(kUnderTheStrip, ratio);
  const QPoint at = part.mapTo(f.form.get(), QPoint(0, 0));
  const QImage shown = window.copy(area.translated(Device(at.x(), ratio), Device(at.y(), ratio)));
  return {shown, part.Picture().copy(area)};
}

TEST(TwoOutputs, TheWindowTakesEachScreensScaleBothWaysAndShowsAllOfTheGame) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || QGuiApplication::screens().size() != 2)
    GTEST_SKIP() << "needs an X server with two outputs (tests/desktop/run.sh)";
  QScreen* plain = QGuiApplication::screens()[0];
  QScreen* sharp = QGuiApplication::screens()[1];
  ASSERT_EQ(plain->devicePixelRatio(), 1.0);
  ASSERT_EQ(sharp->devicePixelRatio(), 2.0);

  FormFixture f;
  // Without a window manager nothing makes the window active; the keys go to it anyway.
  f.form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
  QApplication::setActiveWindow(f.form.get());
  const QSize logical = f.form->size();
  ASSERT_TRUE(MoveOnto(f, plain, logical)) << ::testing::PrintToString(SizesOnX(*f.form));
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  const core::Cell selected = SomeTile(f);
  f.ClickClient(Centre(f, selected));
  ASSERT_EQ(f.state.ClickCount, 1);

  for (QScreen* screen : {sharp, plain, sharp, plain}) {
    SCOPED_TRACE(screen->name().toStdString());
    const qreal ratio = screen->devicePixelRatio();
    ASSERT_TRUE(MoveOnto(f, screen, logical)) << ::testing::PrintToString(SizesOnX(*f.form)) << " wanted "
                                              << ::testing::PrintToString(Expected(logical, ratio));
    EXPECT_EQ(f.form->size(), logical) << "the logical size changed";
    ASSERT_EQ(f.Image()->Picture().devicePixelRatio(), ratio);
    const auto [board, drawn] = ShownAndDrawn(f, *f.Image());
    EXPECT_TRUE(board == drawn) << "the screen does not show the whole board one to one";

    QTest::keyClick(f.form.get(), Qt::Key_F9);
    ASSERT_FALSE(f.Imagepause()->isHidden());
    const auto [pause, pauseDrawn] = ShownAndDrawn(f, *f.Imagepause());
    EXPECT_TRUE(pause == pauseDrawn) << "the screen does not show the whole pause picture one to one";
    QTest::keyClick(f.form.get(), Qt::Key_F9);
    ASSERT_TRUE(f.Imagepause()->isHidden());
  }
}

}  // namespace

}  // namespace tessolin::ui
