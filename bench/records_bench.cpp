// LoadRecords, WriteRecord and ResetRecords on a record file just under the largest the
// game reads, against reading its bytes once; LoadRecords on one far beyond it; and the
// records in a folder of 200,000 files.
// The file lives in TESSOLIN_BENCH_DIR, else in TMPDIR or /tmp; a write's figure holds
// the disk's flush of the new file, so a folder on tmpfs shows the program's own part.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "records/ini_file.h"
#include "records/records.h"
#include "records/safe_file.h"

namespace tessolin::records {

namespace {

// Room is left for the last line and the records after it.
constexpr std::size_t kFileSize = kMaxFileBytes - 512;

std::string BenchFolder() {
  for (const char* name : {"TESSOLIN_BENCH_DIR", "TMPDIR"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
  }
  return "/tmp";
}

// Shapes of a large file; the records come last, so every byte is looked at. In the
// last, the hard record's name fills the file, in GBK, and is decoded as far as it is read.
enum class Shape { kTextLines, kRandomBytes, kManySections, kOneLongName };

std::string Contents(Shape shape) {
  std::string bytes;
  bytes.reserve(kFileSize + 128);
  std::mt19937 random(2026);
  switch (shape) {
    case Shape::kTextLines:
      // Notes of every length, some with brackets and '=' inside.
      while (bytes.size() < kFileSize) {
        bytes += "note ";
        bytes += std::to_string(random() % 100000);
        bytes += random() % 4 == 0 ? " see [list] = later" : " a line the game does not know";
        bytes.append(random() % 60, 'x');
        bytes += '\n';
      }
      break;
    case Shape::kRandomBytes:
      bytes.resize(kFileSize);
      for (char& c : bytes) c = static_cast<char>(random());
      bytes += '\n';
      break;
    case Shape::kManySections:
      // Short sections of another program, each header to be read and compared.
      while (bytes.size() < kFileSize) {
        bytes += "[s";
        bytes += std::to_string(bytes.size());
        bytes += "]\nk=v\n";
      }
      break;
    case Shape::kOneLongName:
      bytes += "[easy]\nname=甲\nscore=100\n[normal]\nname=乙\nscore=200\n[hard]\nscore=300\nname=";
      while (bytes.size() < kFileSize) bytes += "\xD5\xC5";
      return bytes;
  }
  bytes += "[easy]\nname=甲\nscore=100\n[normal]\nname=乙\nscore=200\n[hard]\nname=丙\nscore=300\n";
  return bytes;
}

class RecordFileFixture : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    const auto shape = static_cast<Shape>(state.range(0));
    path_ = BenchFolder() + "/tessolin_bench_" + std::to_string(getpid()) + "_" +
            std::to_string(state.range(0)) + ".ini";
    bytes_ = Contents(shape);
    Put();
    if (bytes_.size() > kMaxFileBytes) state.SkipWithError("the file is larger than the game reads");
  }
  void TearDown(benchmark::State&) override { unlink(path_.c_str()); }

 protected:
  void Put() const {
    std::ofstream(path_, std::ios::binary).write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  }

  std::string path_;
  std::string bytes_;
};

struct Bytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
};

// Open the file and read its bytes into a buffer of its size, once.
Bytes ReadWhole(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  fstat(fd, &st);
  const auto size = static_cast<std::size_t>(st.st_size);
  Bytes bytes{std::unique_ptr<char[]>(new char[size]), 0};
  for (ssize_t n;
       bytes.size < size && (n = read(fd, bytes.data.get() + bytes.size, size - bytes.size)) > 0;) {
    bytes.size += static_cast<std::size_t>(n);
  }
  close(fd);
  return bytes;
}

// Each run handles the whole file once.
void CountFile(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(kFileSize));
}

void ShapeArgs(benchmark::internal::Benchmark* b) {
  b->ArgName("shape")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The yardstick: the file's bytes read once.
BENCHMARK_DEFINE_F(RecordFileFixture, ReadBytesOnce)(benchmark::State& state) {
  for (auto _ : state) {
    const Bytes bytes = ReadWhole(path_);
    benchmark::DoNotOptimize(bytes.data.get());
    benchmark::ClobberMemory();
  }
  CountFile(state);
}
BENCHMARK_REGISTER_F(RecordFileFixture, ReadBytesOnce)->Apply(ShapeArgs);

// The least any safe replacement costs: read the bytes once, write them to a new file,
// flush it and put it in the old one's place.
BENCHMARK_DEFINE_F(RecordFileFixture, ReplaceBytesOnce)(benchmark::State& state) {
  const std::string temp = path_ + ".copy";
  for (auto _ : state) {
    const Bytes bytes = ReadWhole(path_);
    const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::size_t put = 0; put < bytes.size;) {
      const ssize_t n = write(out, bytes.data.get() + put, bytes.size - put);
      if (n <= 0) break;
      put += static_cast<std::size_t>(n);
    }
    fdatasync(out);
    close(out);
    rename(temp.c_str(), path_.c_str());
  }
  CountFile(state);
}
BENCHMARK_REGISTER_F(RecordFileFixture, ReplaceBytesOnce)->Apply(ShapeArgs);

BENCHMARK_DEFINE_F(RecordFileFixture, LoadRecords)(benchmark::State& state) {
  for (auto _ : state) {
    RecordTable table;
    LoadRecords(table, path_);
    if (table.RecordScore(3) != 300) state.SkipWithError("the records were not found");
  }
  CountFile(state);
}
BENCHMARK_REGISTER_F(RecordFileFixture, LoadRecords)->Apply(ShapeArgs);

BENCHMARK_DEFINE_F(RecordFileFixture, WriteRecord)(benchmark::State& state) {
  RecordTable table;
  LoadRecords(table, path_);
  int score = 1000;
  for (auto _ : state) {
    table.SetRecord(2, "张三", ++score);
    WriteRecord(table, 2);
  }
  CountFile(state);
}
BENCHMARK_REGISTER_F(RecordFileFixture, WriteRecord)->Apply(ShapeArgs);

BENCHMARK_DEFINE_F(RecordFileFixture, ResetRecords)(benchmark::State& state) {
  RecordTable table;
  LoadRecords(table, path_);
  for (auto _ : state) {
    // A reset replaces a long name with a short one: each starts from the whole file.
    state.PauseTiming();
    Put();
    state.ResumeTiming();
    ResetRecords(table);
    if (table.RecordName(3) != "佚名") state.SkipWithError("the records were not reset");
  }
  CountFile(state);
}
BENCHMARK_REGISTER_F(RecordFileFixture, ResetRecords)->Apply(ShapeArgs);

// A sparse file of 64 GiB costs no disk; the game starts as fast as with no file at all.
void LoadRecordsBeyondTheBound(benchmark::State& state) {
  const std::string path = BenchFolder() + "/tessolin_bench_" + std::to_string(getpid()) + "_sparse.ini";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const bool made = fd >= 0 && ftruncate(fd, off_t{64} << 30) == 0;
  if (fd >= 0) close(fd);
  if (!made) state.SkipWithError("this filesystem holds no sparse file of 64 GiB");
  for (auto _ : state) {
    RecordTable table;
    LoadRecords(table, path);
    benchmark::DoNotOptimize(table.RecordScore(3));
  }
  unlink(path.c_str());
}
BENCHMARK(LoadRecordsBeyondTheBound)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A small record file in a folder of 200,000 other files, as a shared folder of years may
// be: loading and writing look up one name for a killed write's leftover, whatever the
// folder holds, against listing the folder once as a scan for them would.
class CrowdedFolder : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    folder_ = BenchFolder() + "/tessolin_bench_" + std::to_string(getpid()) + "_crowded";
    if (mkdir(folder_.c_str(), 0700) != 0) {
      state.SkipWithError("the folder cannot be made");
      return;
    }
    for (int i = 0; i < kOthers; ++i) {
      const int fd = open((folder_ + "/f" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      if (fd >= 0) close(fd);
    }
    std::ofstream(folder_ + "/score.ini") << "[hard]\nname=x\nscore=300\n";
  }
  void TearDown(benchmark::State&) override {
    for (int i = 0; i < kOthers; ++i) unlink((folder_ + "/f" + std::to_string(i)).c_str());
    unlink((folder_ + "/score.ini").c_str());
    rmdir(folder_.c_str());
  }

 protected:
  static constexpr int kOthers = 200000;
  std::string folder_;
};

BENCHMARK_DEFINE_F(CrowdedFolder, LoadRecords)(benchmark::State& state) {
  for (auto _ : state) {
    RecordTable table;
    LoadRecords(table, folder_ + "/score.ini");
    if (table.RecordScore(3) != 300) state.SkipWithError("the records were not found");
  }
}
BENCHMARK_REGISTER_F(CrowdedFolder, LoadRecords)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_DEFINE_F(CrowdedFolder, WriteRecord)(benchmark::State& state) {
  RecordTable table;
  LoadRecords(table, folder_ + "/score.ini");
  int score = 1000;
  for (auto _ : state) {
    table.SetRecord(2, "张三", ++score);
    WriteRecord(table, 2);
  }
}
BENCHMARK_REGISTER_F(CrowdedFolder, WriteRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_DEFINE_F(CrowdedFolder, ListFolderOnce)(benchmark::State& state) {
  for (auto _ : state) {
    DIR* dir = opendir(folder_.c_str());
    std::size_t entries = 0;
    while (dir != nullptr && readdir(dir) != nullptr) ++entries;
    if (dir != nullptr) closedir(dir);
    benchmark::DoNotOptimize(entries);
  }
}
BENCHMARK_REGISTER_F(CrowdedFolder, ListFolderOnce)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

}  // namespace tessolin::records
