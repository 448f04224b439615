// What drawing for a scaled screen costs next to the embedded pictures an unscaled one uses.
// Run it as QT_SCALE_FACTOR=2 tessolin_picture_bench to see the window start on a scaled
// screen; the other benchmarks take their ratio as an argument.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>
#include <QPainter>
#include <QString>

#include "core/board.h"
#include "core/preset.h"
#include "core/random.h"
#include "core/state.h"
#include "flow/game_flow.h"
#include "records/records.h"
#include "ui/board_drawing.h"
#include "ui/board_widget.h"
#include "ui/main_form.h"
#include "ui/picture_widget.h"
#include "ui/record_table_store.h"
#include "ui/tile_art.h"
#include "ui/tile_images.h"

namespace tessolin::ui {

namespace {

// What an unscaled start reads: the 27 cards and the pause picture, decoded.
void BM_EmbeddedPictures(benchmark::State& state) {
  for (auto _ : state) {
    for (int code = 0; code < kTileImageCount; ++code) {
      const QString path = QStringLiteral(":/tiles/tile%1.png").arg(code, 2, 10, QLatin1Char('0'));
      benchmark::DoNotOptimize(QImage(path).convertToFormat(QImage::Format_RGB32));
    }
    benchmark::DoNotOptimize(LoadPausePicture());
  }
}
BENCHMARK(BM_EmbeddedPictures)->Unit(benchmark::kMillisecond);

// The whole card set for one cell size, as the first deal on a scaled screen draws it.
void BM_CardsAtRatio(benchmark::State& state) {
  const double ratio = static_cast<double>(state.range(0)) / 100;
  const QSize cell(qRound(kCardWidth * ratio), qRound(kCardHeight * ratio));
  for (auto _ : state) {
    const TileImages tiles = LoadTileImages();  // a copy with nothing drawn yet
    for (int code = 0; code < kTileImageCount; ++code) benchmark::DoNotOptimize(tiles.Card(code, cell));
  }
}
BENCHMARK(BM_CardsAtRatio)->Arg(125)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

// The pause picture a scaled start draws instead of decoding the embedded one.
void BM_PausePictureAtRatio(benchmark::State& state) {
  const double ratio = static_cast<double>(state.range(0)) / 100;
  for (auto _ : state) benchmark::DoNotOptimize(PausePictureAt(ratio));
}
BENCHMARK(BM_PausePictureAtRatio)
    ->Arg(100)
    ->Arg(125)
    ->Arg(150)
    ->Arg(200)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

// The main window made and shown at the screen's ratio, as the program starts.
void BM_MainWindowStart(benchmark::State& state) {
  core::Board board{};
  core::GameState game{};
  records::RecordTable table;
  RecordTableStore records(table);
  core::ClockRandom random;
  LoadTileImages();  // decoded once per process, as at a real start
  for (auto _ : state) {
    TMainForm form(records);
    flow::GameFlow flow(board, game, records, form, random);
    form.AttachFlow(flow);
    form.show();
    QApplication::processEvents();
  }
  state.counters["ratio"] = qApp->devicePixelRatio();
}
BENCHMARK(BM_MainWindowStart)->Unit(benchmark::kMillisecond);

core::GameState EasyGame() {
  core::GameState game{};
  core::ApplyPreset(game, core::kEasy);
  return game;
}

// The board picture of an easy deal and a window's bitmap to paint it on, both made for a
// screen of the given ratio, as the window system hands them to the board's paint.
struct PaintScene {
  explicit PaintScene(double ratio)
      : game(EasyGame()),
        picture(qRound(640 * ratio), qRound(550 * ratio), QImage::Format_RGB32),
        window(qRound(640 * ratio), qRound(572 * ratio), QImage::Format_RGB32) {
    picture.setDevicePixelRatio(ratio);
    window.setDevicePixelRatio(ratio);
    core::Board board{};
    for (int x = 1; x <= game.Cols; ++x)
      for (int y = 1; y <= game.Rows; ++y) board[x][y] = (x * 7 + y * 3) % kTileImageCount;
    DrawBoard(picture, board, core::GeometryOf(game), LoadTileImages());
  }
  core::GameState game;
  QImage picture;
  QImage window;
};

double RatioArg(const benchmark::State& state) { return static_cast<double>(state.range(0)) / 100; }

// The whole picture, as after a deal, painted as the board paints it: pixel for pixel.
void BM_PaintWholePicture(benchmark::State& state) {
  PaintScene scene(RatioArg(state));
  for (auto _ : state) {
    QPainter painter(&scene.window);
    painter.translate(0, 22);  // below the menu bar
    DrawPicture(painter, scene.picture);
  }
}
BENCHMARK(BM_PaintWholePicture)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMicrosecond);

// The same, left to the painter to scale the bitmap to logical pixels: at 1.5 and 3 it
// resamples every pixel instead of copying.
void BM_PaintWholePictureScaledByThePainter(benchmark::State& state) {
  PaintScene scene(RatioArg(state));
  for (auto _ : state) {
    QPainter painter(&scene.window);
    painter.translate(0, 22);
    painter.drawImage(QPointF(0, 0), scene.picture);
  }
}
BENCHMARK(BM_PaintWholePictureScaledByThePainter)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond);

// What a selection repaints: one cell.
void BM_PaintOneCell(benchmark::State& state) {
  PaintScene scene(RatioArg(state));
  const core::PixelRect cell = core::CellRect(core::GeometryOf(scene.game), 3, 2);
  const QRect area(QPoint(cell.Left, cell.Top), QPoint(cell.Right - 1, cell.Bottom - 1));
  for (auto _ : state) {
    QPainter painter(&scene.window);
    painter.translate(0, 22);
    painter.setClipRect(area);
    DrawPicture(painter, scene.picture);
  }
}
BENCHMARK(BM_PaintOneCell)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMicrosecond);

// A selection made and taken back on the shown board, each brought to the screen at once as
// a removal does, at the ratio of the screen the program runs on.
void BM_SelectionOnScreen(benchmark::State& state) {
  BoardWidget board(640, 550);
  board.show();
  flow::OnShow shown;
  shown.geometry = core::GeometryOf(EasyGame());
  board.Heard(flow::outcome::BoardDrawn{}, shown);
  QApplication::processEvents();
  for (auto _ : state) {
    board.Heard(flow::outcome::CellMarked{{3, 2}, flow::mkSelection}, shown);
    board.FlushPaint();
  }
  state.counters["ratio"] = board.devicePixelRatioF();
}
BENCHMARK(BM_SelectionOnScreen)->Unit(benchmark::kMicrosecond);

// A new board brought to the screen at once, the whole picture drawn and painted.
void BM_BoardOnScreen(benchmark::State& state) {
  BoardWidget board(640, 550);
  board.show();
  flow::OnShow shown;
  shown.geometry = core::GeometryOf(EasyGame());
  QApplication::processEvents();
  for (auto _ : state) {
    board.Heard(flow::outcome::BoardDrawn{}, shown);
    board.FlushPaint();
  }
  state.counters["ratio"] = board.devicePixelRatioF();
}
BENCHMARK(BM_BoardOnScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tessolin::ui

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform cannot pass size hints to a window manager; that is no news.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith(QStringLiteral("This plugin does not support")))
      std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
