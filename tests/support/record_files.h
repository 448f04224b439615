#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tessolin::records {

// GBK bytes of UTF-8 text, the way the record file holds it.
inline QByteArray Gbk(const std::string& utf8) {
  QStringEncoder encoder("GBK");
  QByteArray bytes = encoder.encode(QString::fromStdString(utf8));
  EXPECT_FALSE(encoder.hasError()) << utf8;
  return bytes;
}

inline std::string FromGbk(const QByteArray& bytes) {
  QStringDecoder decoder("GBK");
  return QString(decoder.decode(bytes)).toStdString();
}

inline void PutBytes(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
  ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray GetBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

inline bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

// Shows bytes readably when a comparison fails.
inline std::string Shown(const QByteArray& bytes) {
  std::string out;
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (u < 0x20 || u >= 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else out += c;
  }
  return out;
}

// Whether a user other than the owner may pass through every folder above `folder`, as a
// test that writes there as another user needs; TMPDIR may lie in a private home.
inline bool OthersCanReach(const std::string& folder) {
  for (std::string above = folder; above.rfind('/') > 0;) {
    above.resize(above.rfind('/'));
    struct stat st {};
    if (stat(above.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
  }
  return true;
}

inline QString MemoryTemplate() {
  struct stat st {};
  const bool shared =
      stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK | X_OK) == 0;
  return (shared ? QStringLiteral("/dev/shm") : QDir::tempPath()) + QStringLiteral("/tessolin-test-XXXXXX");
}

// A private folder with the record file's path in it.
class RecordFolder : public ::testing::Test {
 protected:
  RecordFolder() = default;
  // In memory where the machine has a shared memory folder: tests where processes write
  // hundreds of times would otherwise wait on the disk's syncs, not on each other's locks.
  struct InMemory {};
  explicit RecordFolder(InMemory) : dir_(MemoryTemplate()) {}
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  std::string Folder() const { return dir_.path().toStdString(); }
  std::string Path(const char* name = "score.ini") const { return Folder() + "/" + name; }
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace tessolin::records
