#pragma once

#include <string>

namespace tessolin {

// A test name from a case's description: letters and digits kept, everything else '_'.
std::string CaseName(const char* what);

// Names each case of a parameterised test after its `what` field.
struct NameFromWhat {
  template <class Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.what);
  }
};

}  // namespace tessolin
