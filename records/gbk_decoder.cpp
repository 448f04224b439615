#include "records/gbk_decoder.h"

#include <algorithm>
#include <string>

namespace tessolin::records {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

GbkDecoder::~GbkDecoder() {
  if (shared_ != kNoConverter) iconv_close(shared_);
}

QString GbkDecoder::Decode(std::string_view bytes) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (std::optional<QString> text = DecodeShared(bytes)) return *text;
  if (!qt_) qt_.emplace("GBK", QStringConverter::Flag::Stateless);
  return qt_->decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Nothing when the C library cannot read all of the bytes.
std::optional<QString> GbkDecoder::DecodeShared(std::string_view bytes) {
  if (!sharedTried_) {
    sharedTried_ = true;
    shared_ = iconv_open("UTF-8", "GBK");
  }
  if (shared_ == kNoConverter) return std::nullopt;
  iconv(shared_, nullptr, nullptr, nullptr, nullptr);
  // A GBK character of one or two bytes becomes at most three in UTF-8.
  std::string out(bytes.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  if (iconv(shared_, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
    return std::nullopt;
  return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size() - outLeft));
}

}  // namespace tessolin::records
