// The scanner of the values of `control`: the data set being read, its
// values and their places, and the one refusal form of a data set.
#pragma once

#include <cstdio>
#include <string>

namespace telvo {

// The control file of the running pass, with CRLF line ends read as LF.
FILE* ControlFile();
// One formatted scan with the exact format of the data-set row; returns the
// number of values read (0 at the end of the file).  Every number is read
// strictly (model/strict_number.h): a bad one ("5o.0", "nan", "1e999") ends
// the scan with the values before it, and the data set is refused (below).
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
// A data set has been read: a warning in `boogie` and on standard error
// when its values ended at a note ("Warning: W 1 on line 13 ends at
// '(strickler)': values 2 and 3 keep their defaults 1 and 1"), when numbers
// stand after its last value on its line ("Warning: K 1 on line 3 takes 2
// values (5 000); '50000' after them is not read"), or when its line begins
// with a comment marker of another language ('#', '//', '!', '%', ';'),
// which `control` does not have.  `name` is the data set's letter and
// numbers ("W 1").
void FinishDataSet(const std::string& name);
// After the number of a data set: text glued to it ("F 24,5", "G 1x", "K 1_0")
// is a bad number too, read to the end of its word, and the data set is
// refused with it.
void CheckDataSetNumberEnd(int number);
// One line in `boogie` for a data-set number without a reader; the run goes
// on, and the values that follow are read as top-level text.
void WarnUnknownDataSet(char letter, int number);

// The one refusal form of the control file.  The message goes to `boogie`
// with its first line going on with the place and what was expected and
// found: "Input error for W 1 in control, line 12: value 1 from 1 to 180
// expected, found 0" (a message without a line end gets one).  When the
// data set met a bad value, that value's place stands instead: "..., line 4:
// a number expected, found 'nan'".  `line` 0 is the line where the data set
// begins.  The process ends with the code (1 unless a row says otherwise).
[[noreturn]] void RefuseDataSet(const std::string& message, const std::string& what, int code = 1, int line = 0);
// The same with `what` formatted: "a number of iterations not below 0
// expected, found -5".
[[noreturn]] void DataSetFailAt(const std::string& message, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The refusal of a data set whose bad value is pending (see ScanControl).
[[noreturn]] void RefuseBadValue(const std::string& message, int code = 1);
// A message that names values: printf into a string.
std::string Text(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// " of line 7" for a data set another one's refusal names; "" for 0 (a
// setting no data set of the file gave).
std::string OfLine(int line);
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

// A count refusal's words when a scan that wanted `expected` values read
// `got`: the data set's values, "3 values expected, found 2", naming the word
// that ended them when it stands on the line of the last one ("..., found 2,
// then 'x'").
std::string CountText(int expected, int got);
// A table of records that is full: "at most 19 G 7 data sets expected,
// found 20".
[[noreturn]] void RefuseTableFull(const std::string& message, const char* records, int most, int code = 1);

// One value from one counted scan: a value that is missing refuses the data
// set with `message` (code 1).
int ScanInt(const std::string& message);
double ScanReal(const std::string& message);

// A byte of text that a row keeps: the blank up to the tilde.
bool IsPrintable(int c);

}  // namespace telvo
