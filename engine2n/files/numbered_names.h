// Numbered output names: the first number of a series that no existing file
// uses, so that every write of a series is kept.
#pragma once

#include <cstddef>
#include <cstdio>

#include "model/output_file.h"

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
inline constexpr NameSeries Tec2Series{"tec2_", 5, ".dat"};
inline constexpr NameSeries Tec3Series{"tec3_", 5, ".dat"};
inline constexpr NameSeries Paru3Series{"paru3_", 5, ".vtk"};
inline constexpr NameSeries Pav2Series{"pav2_", 5, ".vtk"};

// The series' name of number n into `name` (room `size`).
void SeriesName(const NameSeries& series, int n, char* name, std::size_t size);

// True when a file of that name exists, whatever it is (a FIFO or a device
// too): a numbered output never takes it.  Links are followed.
bool NameIsTaken(const char* name);

// The first name of the series that is not taken, searched from 0 on every
// call; once 999,999 is reached, the name of 999,998 (which
// the writer then overwrites).
void FirstFreeName(const NameSeries& series, char* name, std::size_t size);

// The name a writer gives the file it writes next: `fixed`, or (null) the
// first free name of `series` where the settings number its writes.
struct WrittenName {
  const char* fixed = nullptr;
  const NameSeries* series = nullptr;
};
// The name of the write into `name` (room `size`).
void NameOfWrite(const WrittenName& w, char* name, std::size_t size);
// True when a write under `w` may change what the input `input` reads: a
// fixed name whose file is the input's (the same folder entry, links
// followed: `bedres` a link to `bedres.t`); a numbered write only where the
// input does not exist yet and is, or is reached by a link from, a name of
// the series that is not taken (a numbered write never takes a name that
// is).
bool WriteMayReach(const WrittenName& w, const char* input);

// The result writer's side files: `fixedName`, or numbered by "P 10" or
// "P 15" as the results are.
WrittenName ResultSideName(const NameSeries& series, const char* fixedName);
// A side file of the result writer opened for writing text into `out`
// (written whole or not at all), named as ResultSideName says.  Null when it
// cannot be opened.
FILE* OpenResultSideFile(OutputFile& out, const NameSeries& series, const char* fixedName);

// An output that cannot be opened: "cannot open file '<family>' " into the
// status text and as the last line of `boogie`; returns -3, which an engine
// caller turns into the end of the process.
int UnopenedOutput(const char* family);
// The same text for an output that the writer skips and goes on.
void SkippedOutput(const char* name);

}  // namespace telvo
