// Strict reading of the numbers of the input files.  A plain "%d" or "%lf"
// takes "5o.0" as 5, "5x2" as 5 and "0.0.1" as 0.0, and "%lf" takes "nan" and
// "inf": each of these is a typo or a broken file that would be computed on.
// Here a number is read as the C library reads it (white space first, an
// optional sign, digits, for a real a fraction and an exponent), and then
//   - anything but white space or the end right after it (a letter, a second
//     '.', a decimal comma as in "62,5", "5_0", a sign as in "50-"),
//   - a real that is not finite (nan, inf, or beyond the range of a double),
//   - an integer outside the range of an int, or a hexadecimal one,
// make it a bad number: its whole word is taken from the input, the value is
// not stored, and the caller refuses the file with its own message.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace telvo {

enum class NumberRead {
  Ok,       // stored
  Missing,  // no number starts here: nothing but white space was taken
  Bad,      // a number that is not sound (LastBadNumber says which)
};

// `records` (may be null): the letters that start a record of the file; one
// of them may follow a number directly ("W 6 1 1W 6 1 2" in `control`).
NumberRead ReadStrictReal(FILE* f, double& value, const char* records = nullptr);
NumberRead ReadStrictInt(FILE* f, int& value, const char* records = nullptr);
// The same on a text; `text` is moved past what was taken.
NumberRead ParseStrictReal(const char*& text, double& value, const char* records = nullptr);
NumberRead ParseStrictInt(const char*& text, int& value, const char* records = nullptr);

// The word of the last bad number read on this thread (at most 40 bytes),
// and "a number" or "an integer" as what was expected there.
std::string LastBadNumber();
const char* LastBadNumberExpected();
// Both as a refusal says them: "a number expected, found 'nan'".
std::string LastBadNumberText();

// fscanf with every number read strictly.  The format may hold white space
// (any amount of white space, none included), ordinary bytes (matched), and
// the conversions %d, %lf, %le, %lg, %c and %s with an optional width.  The
// result counts the values stored, or is EOF when the input ended before the
// first; `stop` (may be null) tells whether the scan stopped at a bad number,
// which has then been taken from the input.
int StrictScanf(FILE* f, NumberRead* stop, const char* fmt, ...) __attribute__((format(scanf, 3, 4)));
// The same with the record letters of the file (see above).
int StrictVScanf(FILE* f, NumberRead* stop, const char* records, const char* fmt, va_list ap);

}  // namespace telvo
