#pragma once

#include <iconv.h>

#include <optional>
#include <string_view>

#include <QString>
#include <QStringDecoder>

namespace tessolin::records {

// Reads GBK bytes as text exactly as Qt's GBK decoder does, at a fraction of its cost to
// open: the C library's converter reads every character the two share alike, and Qt's is
// opened only for the few it alone knows (the user-defined areas, 0x80 and 0xFF) and for
// bytes that are not GBK at all. Qt's decoder takes over a megabyte to open, which the record
// file's first read would otherwise add to every start.
class GbkDecoder {
 public:
  GbkDecoder() = default;
  GbkDecoder(const GbkDecoder&) = delete;
  GbkDecoder& operator=(const GbkDecoder&) = delete;
  ~GbkDecoder();

  QString Decode(std::string_view bytes);

 private:
  std::optional<QString> DecodeShared(std::string_view bytes);

  iconv_t shared_ = reinterpret_cast<iconv_t>(-1);
  bool sharedTried_ = false;
  std::optional<QStringDecoder> qt_;
};

}  // namespace tessolin::records
