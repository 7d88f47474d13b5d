#include "model/exact_real.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace telvo {

std::string ExactReal(double v) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%lf", v);
  char* end = nullptr;
  const double back = std::strtod(buf, &end);
  if (*end == '\0' && std::memcmp(&back, &v, sizeof v) == 0) return buf;
  const auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
  *r.ptr = '\0';
  return buf;
}

}  // namespace telvo
