// The values that the data sets of one record have given so far in
// `control`: a data set given again is warned with the values it replaces,
// and a value that a data set ending at a note keeps is named with the line
// that gave it, where it is not its default.
#pragma once

#include <string>
#include <vector>

namespace telvo {

struct GivenValue {
  std::string text;    // as the file has it ("30", "1.0", "UYHWM")
  bool number = true;  // else a letter or a text
};

// The line that gave number k (from 1, the numbers in reading order) of the
// data set `name` ("F 33"); 0 when none has (it holds its default).
int LineOfGivenNumber(const std::string& name, int k);

// The values in force of the record `name` ("W 1", "F 237 1"), each with
// the line that gave it, before the data set being read is noted; empty
// when no line gave it yet.
struct GivenRecord {
  int line = 0;  // the last line that gave it
  std::vector<GivenValue> values;
  std::vector<int> lines;  // per value
};
GivenRecord GivenBefore(const std::string& name);

// The values the data set `name` read on `line`; `name` is the record it
// fills, with its key where it fills one of many ("W 1", "F 237 1").  When
// an earlier line gave it, the warning that this one replaces it, with the
// values in force that differ: "W 1 on line 14 replaces W 1 of line 13: 50
// for 30" ("…: the same values" when none differs); "" the first time.
// Then the values read are the ones in force.
std::string NoteGivenValues(const std::string& name, int line, const std::vector<GivenValue>& values);

// The note with which a line says that a later line of the file replaces
// it on purpose, followed by what it still gives: control.new writes a
// state that only such a pair of lines gives (values past a shorter count,
// a place in the rows of timei, an option letter that stays in force) in
// that form.  The later line's replacing a line so marked is not warned:
// the file says it where the line stands.  The note stands after the data
// set's values on its line, in small letters like every note.
inline constexpr const char* kReplacedBelow = "replaced below";
// The data set read on `line` carries the note; whether the one on `line`
// did.  Forgotten with the other records when a reading begins.
void NoteReplacedBelow(int line);
bool ReplacedBelow(int line);

// Two values differ as numbers where both are ("50.0" is "50"), else as
// written.
bool GivenValuesDiffer(const GivenValue& a, const GivenValue& b);
// A value as a warning shows it: a number as written, a text in quotes, cut
// after 40 characters.
std::string ShownGivenValue(const GivenValue& v);
// Values replaced, each "new for old", at most six named: "5000 for 60,
// 40000 for 50000", "…, and 3 more".
std::string ReplacedList(const std::vector<std::string>& pairs);
// The values of `now` that differ from those of `was` in the same places, as
// ReplacedList names them ("11 for 10, 13 for 12"); "" when none does.
std::string DifferingValues(const std::vector<GivenValue>& now, const std::vector<GivenValue>& was);

}  // namespace telvo
