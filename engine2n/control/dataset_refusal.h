// The one refusal form of the control file: a data set refused with its
// message, the line and what was expected and found there.
#pragma once

#include <string>
#include <vector>

#include "model/word_list.h"

namespace telvo {

// The message goes to `boogie` with its first line going on with the place
// and what was expected and found: "Input error for W 1 in control, line 12:
// value 1 from 1 to 180 expected, found 0" (a message without a line end gets
// one).  When the data set met a bad value, that value's place stands
// instead: "..., line 4: a number expected, found 'nan'".  `line` 0 is the
// line where the data set begins.  The process ends with the code (1 unless
// a row says otherwise).
[[noreturn]] void RefuseDataSet(const std::string& message, const std::string& what, int code = 1, int line = 0);
// The same with `what` formatted: "a number of iterations not below 0
// expected, found -5".
[[noreturn]] void DataSetFailAt(const std::string& message, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The refusal of a data set whose bad value is pending (see ScanControl).
[[noreturn]] void RefuseBadValue(const std::string& message, int code = 1);
// A table of records that is full: "at most 19 G 7 data sets expected,
// found 20".
[[noreturn]] void RefuseTableFull(const std::string& message, const char* records, int most, int code = 1);

// A count refusal's words when a scan that wanted `expected` values read
// `got`: the data set's values, "3 values expected, found 2", naming the word
// that ended them when it stands on the line of the last one ("..., found 2,
// then 'x'").
std::string CountText(int expected, int got);
// " of line 7" for a data set another one's refusal names; "" for 0 (a
// setting no data set of the file gave).
std::string OfLine(int line);
// A message that names values: printf into a string.
std::string Text(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace telvo
