// Numbered output names: the first number of a series that no existing file
// uses, so that every write of a series is kept.
#pragma once

#include <cstddef>

namespace telvo {

// One series: `stem`, the number with at least `digits` digits, `extension`
// ("result." 3 "" gives result.000, result.010, result.1000; "tec2_" 5
// ".dat" gives tec2_00000.dat).
struct NameSeries {
  const char* stem;
  int digits;
  const char* extension;
};
inline constexpr NameSeries ResultSeries{"result.", 3, ""};
inline constexpr NameSeries BedresSeries{"bedres.", 3, ""};
inline constexpr NameSeries InterresSeries{"interres.", 3, ""};
inline constexpr NameSeries CompresSeries{"compres.", 3, ""};
inline constexpr NameSeries Con2resSeries{"con2res.", 3, ""};

// The series' name of number n into `name` (room `size`).
void SeriesName(const NameSeries& series, int n, char* name, std::size_t size);

// The first name of the series that cannot be opened for reading, searched
// from 0 on every call; once 999,999 is reached, the name of 999,998 (which
// the writer then overwrites).
void FirstFreeName(const NameSeries& series, char* name, std::size_t size);

}  // namespace telvo
