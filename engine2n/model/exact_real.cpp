/*
 * Turns doubles into text that reads back unchanged, by trying the fixed form and testing it
 * before falling back on the shortest.
 */
#include "model/exact_real.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace telvo {

// The comparison is by bits, so -0.0 does not pass for 0.0.
bool ReadsBackAs(const char* text, double v) {
  char* end = nullptr;
  const double back = std::strtod(text, &end);
  return *end == '\0' && std::memcmp(&back, &v, sizeof v) == 0;
}

std::string ShortestReal(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero; r.ptr marks the end.
  return std::string(buf, r.ptr);
}

std::string ExactReal(double v) {
  // "%lf" of 1e300 has some 300 digits before the point.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%lf", v);
  if (ReadsBackAs(buf, v)) return buf;
  return ShortestReal(v);
}

void PrintExactReals(FILE* f, std::initializer_list<double> values, const char* after) {
  const char* blank = "";
  for (double v : values) {
    std::fprintf(f, "%s%s", blank, ExactReal(v).c_str());
    blank = " ";
  }
  std::fputs(after, f);
}

}  // namespace telvo
