// The data set being read: where it begins, the values it has given and
// their places, the bad number or the note its values met.  The scanner
// (control/value_scan.h) fills it; the refusals (control/dataset_refusal.h)
// and the warnings (control/dataset_warnings.h) read it.
#pragma once

#include <string>

namespace telvo {

// A data set begins: no bad number met and no value read yet.  For B, whose
// first value is its number, a word there is a comment, not a bad value.
void BeginDataSet(bool firstValueNeeded = true);
bool BadValuePending();
// The place of the pending bad value ("line 3: a number expected, found
// 'nan'"); "" when there is none.
std::string BadValuePlace();
// The word that ended the data set's values, quoted, when it stands on the
// line of the last value read ("'x'"); "" otherwise.
std::string WordEndingValues();

// A text a data set reads byte by byte (the run letters of F 2), as one of
// its values for the warning of a data set given again.
void NoteTextValue(const std::string& text);
// What a data set given again leaves in force where it does not replace
// alone, said after the values it replaces (the option letters of F 7 add
// up: "option letters add up, in force: B and E").
void NoteInForce(const std::string& text);

// One line in `boogie` for a data-set number without a reader; the run goes
// on, and the values that follow are read as top-level text.
void WarnUnknownDataSet(char letter, int number);

// The line of `control` where the data set being read begins.
int DataSetLine();
// How many numbers follow on the reading position's line, before anything
// else; the reading position does not move.
int NumbersLeftOnLine();

// Value k of the data set being read (from 1, the numbers in reading order)
// as the file has it ("1e-400"), or "none (v as before)" when the reading
// did not reach it; and its line (the data set's line when not read).
std::string ValueText(int k, double v);
int ValueLine(int k);
// How many numbers the data set has given so far.
int ValuesRead();

}  // namespace telvo
