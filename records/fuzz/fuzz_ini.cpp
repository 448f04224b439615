// Feeds arbitrary bytes to the record file reader, then writes a value into the same file
// and checks that it reads back unchanged while the other sections keep their values, and
// that writing several values at once gives the same file as writing them one by one.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include "records/ini_file.h"
#include "support/ini_access.h"
#include "records/records.h"

namespace records = tessolin::records;

namespace {

std::string ScratchPath() {
  static const std::string path =
      QDir::tempPath().toStdString() + "/fuzz_ini_" + std::to_string(getpid()) + ".ini";
  return path;
}

bool Put(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return true;
}

// Every section, key and value the file gives, in file order.
std::vector<std::string> Says(const records::IniFile& ini) {
  std::vector<std::string> said;
  for (const std::string& section : ReadSections(ini)) {
    said.push_back("[" + section + "]");
    for (const std::string& key : ReadSection(ini, section))
      said.push_back(key + "=" + ReadString(ini, section, key, "-"));
  }
  return said;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_ini: %s\n", what);
    std::abort();
  }
}

using Values = std::vector<std::pair<std::pair<std::string, std::string>, std::string>>;

// Reads every section and key the file gives; returns what the sections other than "hard"
// say, to be compared after a write to "hard".
Values ReadEverything(const records::IniFile& ini) {
  Values others;
  for (const std::string& section : ReadSections(ini)) {
    for (const std::string& key : ReadSection(ini, section)) {
      const std::string value = ReadString(ini, section, key, "");
      Check(QString::fromStdString(value).size() <= records::kMaxProfileValue, "value longer than the limit");
      records::ParseProfileInteger(value, 0);
      ReadInteger(ini, section, key, -1);
      if (QString::fromStdString(section).compare(u"hard", Qt::CaseInsensitive) != 0)
        others.push_back({{section, key}, value});
    }
  }
  for (const char* section : {"easy", "normal", "hard"}) {
    ReadString(ini, section, "name", "佚名");
    ReadInteger(ini, section, "score", 0);
  }
  return others;
}

// A written name reads back unchanged where the file can hold it, and no other section
// changes. False when the write was refused.
bool WriteReadsBack(records::IniFile& ini, const std::string& value, const Values& others) {
  try {
    WriteString(ini, "hard", "name", value);
  } catch (const records::RecordWriteError&) {
    return false;
  }
  const std::string back = ReadString(ini, "hard", "name", "-");
  // A value that GBK cannot hold, or that carries line breaks, is stored changed; only
  // text that fits comes back as written.
  const QString text = QString::fromStdString(value);
  if (!text.contains(u'\r') && !text.contains(u'\n')) {
    QStringEncoder encoder("GBK");
    const QByteArray encoded = encoder.encode(text);  // encoding happens only on conversion
    if (!encoder.hasError() && text.size() <= records::kMaxProfileValue)
      Check(back == value, "written name reads back changed");
  }
  for (const auto& [where, old] : others)
    Check(ReadString(ini, where.first, where.second, "-") == old, "writing one section changed another");
  return true;
}

// Several values in one replacement read back as writing them one by one does; a key
// named twice, in either spelling, keeps its last value. (The bytes may differ where a
// lone CR ends the file: a later one-by-one write's LF then joins it into one line end.)
void OneReplacementReadsAsWritesOneByOne(const std::string& path, const std::string& input,
                                         const std::string& value) {
  const std::string oneByOne = path + ".one", together = path + ".all";
  const std::vector<std::pair<records::ProfileKey, std::string>> writes = {{{"hard", "name"}, value},
                                                                           {{"easy", "score"}, "12"},
                                                                           {{"HARD", "Score"}, "-3"},
                                                                           {{"Easy", "SCORE"}, "7"}};
  Put(oneByOne, input);
  Put(together, input);
  records::IniFile first(oneByOne), second(together);
  std::vector<records::ProfileKey> keys;
  records::ProfileValues values;
  try {
    for (const auto& [key, written] : writes) {
      WriteString(first, key.section, key.key, written);
      keys.push_back(key);
      values.push_back(written);
    }
    second.Update(keys, [&](const records::ProfileValues&) { return values; });
  } catch (const records::RecordWriteError&) {
    return;
  }
  Check(Says(first) == Says(second), "one replacement reads other than writes one by one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchPath();
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!Put(path, input)) return 0;
  records::IniFile ini(path);
  const Values others = ReadEverything(ini);
  // The input's first bytes, as text, become the value written.
  const std::string value = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                              static_cast<qsizetype>(std::min<std::size_t>(size, 40)))
                                .toStdString();
  if (WriteReadsBack(ini, value, others)) OneReplacementReadsAsWritesOneByOne(path, input, value);
  return 0;
}
