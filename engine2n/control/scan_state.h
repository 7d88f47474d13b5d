// What the scanner's files share: the control file of the running pass and
// the data set being read (its values, their places, the note that ended
// them).  Only control/value_scan.cpp, control/dataset_values.cpp and
// control/dataset_warnings.cpp include it; everyone else asks through their
// headers.  The names stand in a namespace of their own, apart from the
// engine's.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace telvo {

extern FILE* CurrentControlFile;  // set by kread for the running pass

namespace reading {

// A number that is not sound, met in the data set being read: the data set's
// later scans read nothing, and it is refused with the place of the number.
struct BadValueNote {
  bool pending = false;
  std::string place;  // "line 3: a number expected, found 'nan'"
};
extern BadValueNote BadValue;

// The letters that start a data set: one may follow a value directly.
inline constexpr const char* DataSetLetters = "BFGHIKLMNPQSTW";

// Where the numbers of the data set being read stand in the file, in order.
struct ValuePlace {
  long from, to;
};
extern std::vector<ValuePlace> ValuesSeen;
extern bool FirstValueNeeded;
// Every value the data set has given, numbers, letters and texts alike, in
// reading order: what it replaces when it is given again.
struct ConversionPlace {
  long from, to;
  bool number;
};
extern std::vector<ConversionPlace> ConversionsSeen;
extern std::vector<std::string> TextsNoted;
extern std::string InForceNoted;

// A note after the values read: the data set's values end at it, as they
// always did, and the values the reader did not reach keep what they held.
// Said once the data set has been read (FinishDataSet), since a data set
// that needs all its values is refused instead.
struct EndNote {
  std::string word;  // quoted; "" when the values did not end at a note
  std::vector<std::pair<int, double>> kept;  // value number, the value it keeps
};
extern EndNote Note;

// Where the data set being read begins (right after its letter).
extern long DataSetStart;

// The text of the control file from `from` to `to`.
std::string ControlSpan(long from, long to);
// The word at the reading position (at most 40 bytes shown); the position
// moves past it only when `take`.
std::string WordAhead(bool take);
// The rest of the line up to the first word that is not numbers alone (that
// word included), the position kept: only so far, since a line of many data
// sets ("W 6 1 1W 6 1 1…") would otherwise be read again at each of them.
std::string NumbersAhead();

}  // namespace reading
}  // namespace telvo
