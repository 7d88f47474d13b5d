// A text without the white space at its two ends: a status text or a log
// line may end with its line end, a value's text begins with its blanks.
#pragma once

#include <string>

namespace telvo {

inline std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\n\v\f\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\n\v\f\r") - a + 1);
}

}  // namespace telvo
