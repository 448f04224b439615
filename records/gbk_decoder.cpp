#include "records/gbk_decoder.h"

#include <algorithm>

namespace tessolin::records {

QString GbkDecoder::Decode(std::string_view bytes) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Stateless, so a lead byte left at the end of one value never joins the next.
  if (!qt_) qt_.emplace("GBK", QStringConverter::Flag::Stateless);
  return qt_->decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace tessolin::records
