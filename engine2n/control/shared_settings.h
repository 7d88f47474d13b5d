// The settings that more than one data set writes: F 17 and F 33 the time
// step, G 1 and F 79 the number of sizes, G 6 and G 62 the water-level
// reference, and the values a reader writes beside its own (F 36 the bottom
// condition of F 181, F 7 B the bed-slope variant of F 182, F 16 the
// roughness of the inflow profile of F 202 ...).  The later in the file
// wins, as it always has; where it replaces a value that another data set
// gave on an earlier line, it is said.
#pragma once

#include <string>
#include <vector>

#include "control/given_values.h"

namespace telvo {

// What writes the levels of G 3 without a W 1 data set, once the file is
// read: it is no data set, and has no line.
inline constexpr const char* kGeodataRange = "the level range of geodata (no W 1 data set)";

// The data set `dataSet` ("F 33", "Q 0 0") has been read on `line`, with
// `values` (in reading order, numbers and texts alike).  Returns a warning
// for each setting in which it replaced a value that another data set gave
// on an earlier line, naming both and the values that differ ("F 33 on
// line 12 replaces the time step F 17 of line 9 gave: 1.0 for 0.5"), with
// the values of the earlier line that no data set gave again ("; F 33 of
// line 2 still gives value 2 (5)"): they still act.  Equal
// values replace nothing; a value another reader wrote beside its own is no
// value given, and a data set that overrides it is silent.  Once the file
// is read, the range of geodata is noted as kGeodataRange with `line` 0.
std::vector<std::string> NoteSharedSettings(const std::string& dataSet, int line,
                                            const std::vector<GivenValue>& values);

// Where value `place` of `dataSet` (from 1) holds what another data set
// wrote last: "F 79 of line 2"; "" when none did.
std::string SharedValueOrigin(const std::string& dataSet, int place);

// Whether the shared setting `what` ("the bottom condition") holds, as its
// value `index`, what `dataSet` wrote beside its own values on `line`, no
// data set having written another value since.
bool WrittenBesideBy(const std::string& what, size_t index, const std::string& dataSet, int line);

// The warnings of the settings whose values are said with what the
// computation takes for them (a roughness of the inflow profile not above 0
// takes that of F 16 or of the Strickler coefficient of W 1): they need the
// whole file, and are said once it is read.
std::vector<std::string> SharedSettingsSaidAfterTheFile();

}  // namespace telvo
