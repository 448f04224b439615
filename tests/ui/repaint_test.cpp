// What a move repaints of the real window, on each screen the suites run on: the cells it
// touches and hardly more, and afterwards the screen shows exactly what a full paint shows.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QBackingStore>
#include <QPaintEvent>
#include <QRegion>

#include "core/scan.h"
#include "form_fixture.h"
#include "ui_test_utils.h"
#include "window_helpers.h"

namespace tessolin::ui {

namespace {

// Every paint of any part of the window, in the window's logical pixels.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  const QRegion& Painted() const { return painted_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == window_) {
      painted_ += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(window_, QPoint()));
    }
    return false;
  }

 private:
  QWidget* window_;
  QRegion painted_;
};

long long Area(const QRegion& region) {
  long long area = 0;
  for (const QRect& r : region) area += static_cast<long long>(r.width()) * r.height();
  return area;
}

// Paints and shows whatever waits to be painted.
void Settle() { QTest::qWait(30); }

// What the screen holds of the window (the window system's copy of it), and what painting
// all of it gives.
QImage OnScreen(const FormFixture& f) {
  const auto* held = dynamic_cast<const QImage*>(f.form->backingStore()->paintDevice());
  return held != nullptr ? held->convertToFormat(QImage::Format_RGB32) : QImage();
}
QImage FullyPainted(const FormFixture& f) {
  return f.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void Press(FormFixture& f, Qt::Key key) { QTest::keyClick(f.form->windowHandle(), key); }

struct Game : FormFixture {
  Game() {
    EXPECT_TRUE(ShowActive());
    QTest::keyClick(form.get(), Qt::Key_F2);
    core::GameState probe = state;
    EXPECT_TRUE(core::FindFirstPair(board, probe, a, b)) << "a fresh deal without a move";
    Settle();
  }
  core::Cell a, b;  // the pair a hint shows
};

TEST(Repaint, AMoveRepaintsTheCellsItTouchesAndLittleElse) {
  struct Case {
    const char* what;
    std::function<void(Game&)> before;
    std::function<void(Game&)> move;
    std::function<std::vector<core::Cell>(const Game&)> touched;
  };
  const auto none = [](Game&) {};
  const Case cases[] = {
      {"a selection", none, [](Game& g) { g.ClickClient(Centre(g, g.a)); },
       [](const Game& g) { return std::vector<core::Cell>{g.a}; }},
      {"a selection taken back", [](Game& g) { g.ClickClient(Centre(g, g.a)); },
       [](Game& g) { g.ClickClient(Centre(g, g.a)); },
       [](const Game& g) { return std::vector<core::Cell>{g.a}; }},
      {"a hint", none, [](Game& g) { QTest::keyClick(g.form.get(), Qt::Key_F7); },
       [](const Game& g) {
         return std::vector<core::Cell>{g.a, g.b};
       }},
      {"the cursor shown", none, [](Game& g) { Press(g, Qt::Key_Down); },
       [](const Game&) {
         return std::vector<core::Cell>{{1, 1}};
       }},
      {"a cursor step", [](Game& g) { Press(g, Qt::Key_Down); }, [](Game& g) { Press(g, Qt::Key_Right); },
       [](const Game&) {
         return std::vector<core::Cell>{{1, 1}, {2, 1}};
       }},
      {"a cursor step round the edge", [](Game& g) { Press(g, Qt::Key_Down); },
       [](Game& g) { Press(g, Qt::Key_Left); },
       [](const Game& g) {
         return std::vector<core::Cell>{{1, 1}, {g.state.Cols, 1}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    c.before(g);
    Settle();
    const PaintWatch watch(g.form.get());
    c.move(g);
    Settle();

    const QPoint board = g.Image()->mapTo(g.form.get(), QPoint());
    for (const core::Cell& cell : c.touched(g)) {
      const QRegion missed = QRegion(CellArea(g.state, cell.X, cell.Y).translated(board)) - watch.Painted();
      EXPECT_TRUE(missed.isEmpty()) << "cell " << cell.X << "," << cell.Y << " not repainted";
    }
    const long long window = static_cast<long long>(g.form->width()) * g.form->height();
    EXPECT_LE(Area(watch.Painted()) * 50, window)
        << Area(watch.Painted()) << " of " << window << " pixels repainted, over 2%";
    EXPECT_TRUE(SameBits(OnScreen(g), FullyPainted(g))) << "the screen differs from a full paint";
  }
}

// A path runs round the board's edge: its segments repaint a thin band, not the board.
TEST(Repaint, APathRepaintsItsSegmentsAndTheScreenShowsIt) {
  Game g;
  core::Board two{};
  two[1][1] = two[g.state.Cols][g.state.Rows] = 9;
  g.board = two;
  g.state.TilesLeft = 2;
  g.flow.DrawBoard();
  Settle();
  core::GameState probe = g.state;
  core::Cell a, b;
  ASSERT_TRUE(core::FindFirstPair(g.board, probe, a, b));

  const PaintWatch watch(g.form.get());
  g.DrawConnectLine(a.X, a.Y, b.X, b.Y, probe.Path);
  Settle();
  const long long window = static_cast<long long>(g.form->width()) * g.form->height();
  EXPECT_GT(Area(watch.Painted()), 0);
  EXPECT_LE(Area(watch.Painted()) * 10, window) << "a path repaints a band along it, not the board";
  EXPECT_TRUE(SameBits(OnScreen(g), FullyPainted(g))) << "the screen differs from a full paint";
}

}  // namespace

}  // namespace tessolin::ui
