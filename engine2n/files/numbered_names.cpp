#include "files/numbered_names.h"

#include <cstdio>

namespace telvo {

void SeriesName(const NameSeries& series, int n, char* name, std::size_t size) {
  std::snprintf(name, size, "%s%0*d%s", series.stem, series.digits, n, series.extension);
}

void FirstFreeName(const NameSeries& series, char* name, std::size_t size) {
  for (int n = 0;; ++n) {
    SeriesName(series, n, name, size);
    FILE* f = std::fopen(name, "r");
    if (!f) return;
    std::fclose(f);
    if (n + 1 >= 999999) return;
  }
}

}  // namespace telvo
