#pragma once

#include <optional>
#include <string_view>

#include <QString>
#include <QStringDecoder>

namespace tessolin::records {

// GBK reads bytes below 0x80 as ASCII, the same as UTF-8 and Latin-1 do.
bool IsAscii(std::string_view bytes);

// Reads GBK bytes as text with Qt's GBK decoder. Opening that decoder maps over a megabyte
// of conversion tables, so bytes that are all ASCII, which GBK reads as they stand, are taken
// so, and the decoder is opened at the first bytes that are not, once for this object.
class GbkDecoder {
 public:
  QString Decode(std::string_view bytes);
  bool Opened() const { return qt_.has_value(); }

 private:
  std::optional<QStringDecoder> qt_;
};

}  // namespace tessolin::records
