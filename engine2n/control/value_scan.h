// The scanner of the values of `control`: the bytes of the file, the rows of
// a data set read with their exact formats, every number read strictly and
// its place kept (control/dataset_values.h).  Its refusals take the form of
// control/dataset_refusal.h.
#pragma once

#include <cstdio>
#include <string>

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

// After the number of a data set: text glued to it ("F 24,5", "G 1x", "K 1_0")
// is a bad number too, read to the end of its word, and the data set is
// refused with it.
void CheckDataSetNumberEnd(int number);

// One value from one counted scan: a value that is missing refuses the data
// set with `message` (code 1).
int ScanInt(const std::string& message);
double ScanReal(const std::string& message);

// A byte of text that a row keeps: the blank up to the tilde.
bool IsPrintable(int c);
// A word of `control` in quotes, its first character that is not ASCII
// named, since it may look like a digit, a sign or a blank: "'−60' (U+2212
// is not ASCII)".
std::string QuotedWord(const std::string& word);

}  // namespace telvo
