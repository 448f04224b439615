#include "records/gbk_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include <QStringDecoder>

#include "support/seed.h"

namespace tessolin::records {

namespace {

// What a fresh Qt GBK decoder reads: the record file's bytes are read the same way.
QString QtReading(const std::string& bytes) {
  QStringDecoder qt("GBK", QStringConverter::Flag::Stateless);
  return qt.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string Hex(const std::string& bytes) {
  std::string out;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    static const char kDigits[] = "0123456789ABCDEF";
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
    out += ' ';
  }
  return out;
}

// Text beyond ASCII alone opens Qt's decoder: a file of ASCII names, or none, leaves its
// tables unmapped.
TEST(GbkDecoder, ReadsWhatQtsDecoderReadsAndOpensItOnlyBeyondAscii) {
  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
  };
  const Case cases[] = {
      {"nothing", "", false},
      {"ASCII", "name=abc 123", false},
      {"every ASCII control", std::string("\0\x01\t\x1B\x7F", 5), false},
      {"a name", "\xD5\xC5\xC8\xFD", true},
      {"a name among ASCII", "x\xC0\xEE\xCB\xC4 y", true},
      {"ASCII, then one byte beyond it", "abcdefgh\xFF", true},
      {"the default name", "\xD8\xFD\xC3\xFB", true},
      {"a user-defined character", "\xAA\xA1", true},
      {"the euro sign's byte", "a\x80z", true},
      {"the byte 0xFF", "\xFF", true},
      {"a lead byte at the end", "\xD5\xC5\xC8", true},
      {"a lead byte before ASCII",
       "\xD5"
       "a",
       true},
      {"a lead byte before a line end", "\xD5\n", true},
      {"a trail byte alone", "\x40\xA1", true},
      {"a zero byte", std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GbkDecoder decoder;
    EXPECT_EQ(decoder.Decode(c.bytes), QtReading(c.bytes)) << Hex(c.bytes);
    EXPECT_EQ(decoder.Opened(), c.opens);
  }
}

// One decoder serves a whole read, so what it read before must not change what it reads next:
// every byte and pair, in turn, ASCII and beyond, with a lead byte ending many of them.
TEST(GbkDecoder, ReadsEveryByteAndPairAsQtsDecoderDoes) {
  GbkDecoder decoder;
  int wrong = 0;
  for (int first = 0; first < 256; ++first) {
    for (int second = -1; second < 256; ++second) {
      std::string bytes(1, static_cast<char>(first));
      if (second >= 0) bytes += static_cast<char>(second);
      if (decoder.Decode(bytes) != QtReading(bytes) && ++wrong <= 5) ADD_FAILURE() << Hex(bytes);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(GbkDecoder, ReadsMixedBytesAsQtsDecoderDoes) {
  const std::uint32_t seed = TestSeed();
  SCOPED_TRACE(SeedNote(seed));
  std::mt19937 random(seed);
  // Mostly GBK pairs and ASCII, now and then a byte that breaks a pair.
  std::uniform_int_distribution<int> kind(0, 9), lead(0x81, 0xFE), trail(0x40, 0xFE), ascii(0x20, 0x7E),
      any(0, 255), length(0, 40);
  GbkDecoder decoder;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    for (int n = length(random); n > 0; --n) {
      const int k = kind(random);
      if (k < 5) {
        bytes += static_cast<char>(lead(random));
        bytes += static_cast<char>(trail(random));
      } else if (k < 9) {
        bytes += static_cast<char>(ascii(random));
      } else {
        bytes += static_cast<char>(any(random));
      }
    }
    ASSERT_EQ(decoder.Decode(bytes), QtReading(bytes)) << Hex(bytes);
  }
}

}  // namespace

}  // namespace tessolin::records
