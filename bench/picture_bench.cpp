// What drawing for a scaled screen costs next to the embedded pictures an unscaled one uses.
// Run it as QT_SCALE_FACTOR=2 tessolin_picture_bench to see the window start on a scaled
// screen; the other benchmarks take their ratio as an argument.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>
#include <QString>

#include "core/board.h"
#include "core/random.h"
#include "core/state.h"
#include "records/records.h"
#include "ui/main_form.h"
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
  records::RecordTable records;
  core::ClockRandom random;
  LoadTileImages();  // decoded once per process, as at a real start
  for (auto _ : state) {
    TMainForm form(board, game, records, random);
    form.show();
    QApplication::processEvents();
  }
  state.counters["ratio"] = qApp->devicePixelRatio();
}
BENCHMARK(BM_MainWindowStart)->Unit(benchmark::kMillisecond);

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
