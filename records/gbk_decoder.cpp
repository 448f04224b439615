#include "records/gbk_decoder.h"

namespace tessolin::records {

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

QString GbkDecoder::Decode(std::string_view bytes) {
  if (IsAscii(bytes)) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Stateless, so a lead byte left at the end of one value never joins the next.
  if (!qt_) qt_.emplace("GBK", QStringConverter::Flag::Stateless);
  return qt_->decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace tessolin::records
