#pragma once

#include <cstdint>
#include <string_view>

namespace tessolin::records {

// A profile file's integer: "0x" and hexadecimal digits, or blanks, a sign and decimal digits
// (hexadecimal after '$'). Anything else, or a number outside 32 bits, gives `def`.
std::int32_t ParseProfileInteger(std::string_view text, std::int32_t def);

}  // namespace tessolin::records
