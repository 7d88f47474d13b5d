// The scanner of the values of `control`: the data set being read, its
// values and their places, and the warnings said once it has been read.
// Its refusals take the form of control/dataset_refusal.h.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "control/given_values.h"

namespace telvo {

// The control file of the running pass, with CRLF line ends read as LF.
FILE* ControlFile();
// One formatted scan with the exact format of the data-set row; returns the
// number of values read (0 at the end of the file).  Every number is read
// strictly (model/strict_number.h): a bad one ("5o.0", "nan", "1e999") ends
// the scan with the values before it, and the data set is refused
// (control/dataset_refusal.h).
// A value's place that holds no number is a bad value too when it is the
// data set's first value (whatever stands there: "=", "x60", the end of the
// file), or a word that begins with a character that is not ASCII and holds
// a digit ("−60" with U+2212).  At a later place, other text on the line of
// the value before is a note that ends the data set's values ("iter2",
// "(strickler)", "# iterations", "-"): the values not reached keep what they
// held, and FinishDataSet says which; the next data set, a line end or the
// end of the file end them silently.
int ScanControl(const char* fmt, ...) __attribute__((format(scanf, 1, 2)));
// The number after a data-set letter, read as the C library reads it: the
// text of "F 2" and "F 7" may follow it without a blank.
int ScanDataSetNumber(const char* fmt, ...) __attribute__((format(scanf, 1, 2)));
// Scans and refuses the data set with `message` unless all `expected`
// values came ("3 values expected, found 2").
void ScanCounted(int expected, const char* message, const char* fmt, ...) __attribute__((format(scanf, 3, 4)));
// One byte of the control file (EOF at the end).
int ControlGetc();
// One byte of a text of the control file (the run letters of F 2, the
// options of F 7, the title): white space inside a line (a tab) reads as a
// blank, so that it separates the letters as it separates values.
int ControlTextGetc();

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
// A data set has been read: a warning in `boogie` and on standard error
// when its values ended at a note ("Warning: W 1 on line 13 ends at
// '(strickler)': values 2 and 3 keep their defaults 1 and 1"; a value an
// earlier line gave is named with that line: "value 2 keeps 3, from line
// 21", or with the data set that gave it: "value 4 keeps 3, from F 79 of
// line 2"), when numbers stand after its last value on its line ("Warning: K 1
// on line 3 takes 2 values (5 000); '50000' after them is not read"), when
// it follows a comment marker of another language that begins a word on its
// line ('#', '//', '!', '%', ';', '--'; at the line's start also '*', 'c'
// and 'rem'), which `control` does not have ("20%" and "run#2" hold none),
// and when it gives again a record that an earlier line gave ("Warning: W 1
// on line 14 replaces W 1 of line 13: 50 for 30", "Warning: F 237 1 on line
// 22 replaces F 237 1 of line 21: 5.0 for 4.0"), and when it replaces a
// value that another data set giving the same setting gave on an earlier
// line (control/shared_settings.h).  `name` is the data set's
// letter and numbers ("W 1"); `record` is false for a data set without a
// reader and for one that adds a row (G 13, W 6 ...): given again, it
// replaces nothing.  The first `keyValues` values of a record join its name
// (the group of "F 237 1": control/dataset_registry.h); `leading` are values
// that the frame read with the name (the count of L), before the reader's.
void FinishDataSet(const std::string& name, bool record = false, int keyValues = 0,
                   const std::vector<GivenValue>& leading = {});
// A text a data set reads byte by byte (the run letters of F 2), as one of
// its values for the warning of a data set given again.
void NoteTextValue(const std::string& text);
// What a data set given again leaves in force where it does not replace
// alone, said after the values it replaces (the option letters of F 7 add
// up: "option letters add up, in force: B and E").
void NoteInForce(const std::string& text);
// After the number of a data set: text glued to it ("F 24,5", "G 1x", "K 1_0")
// is a bad number too, read to the end of its word, and the data set is
// refused with it.
void CheckDataSetNumberEnd(int number);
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

// One value from one counted scan: a value that is missing refuses the data
// set with `message` (code 1).
int ScanInt(const std::string& message);
double ScanReal(const std::string& message);

// A byte of text that a row keeps: the blank up to the tilde.
bool IsPrintable(int c);

}  // namespace telvo
