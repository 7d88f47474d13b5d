// Reading values inside a data set of `control`: the common value rules and
// the failure form shared by every data-set reader.
#pragma once

#include <cstdio>
#include <limits>
#include <string>

namespace telvo {

// The control file of the running pass, with CRLF line ends read as LF.
FILE* ControlFile();
// Opens a text file for reading with every "\r\n" read as "\n" and a
// leading UTF-8 byte-order mark dropped; null (errno set, and the two
// routines below tell more) when it cannot be opened or its first bytes
// cannot be read.  The file is read as the reader goes; a read that fails
// later ends the process (exit 1) with the reason, since a reader would take
// it for the end of the file.  A name that is not a regular file (a FIFO, a
// device other than /dev/null, a folder) and a file larger than the memory
// left to hold it end the process (exit 1) with a line that names the file
// and what it is, or its size.  The file is noted as an input of the
// process (model/input_files.h).
FILE* OpenTextForReading(const char* path);
// After OpenTextForReading returned null: true when the name does not exist
// at all, the one failure a reader takes for a missing file.  A link that
// leads nowhere or to itself, a file that may not be read, a lack of file
// descriptors or a read that fails is not a missing file: the reader refuses
// it with InputOpenFailure().
bool InputAbsent();
// Why that OpenTextForReading returned null: the system's reason ("Permission
// denied", "Too many levels of symbolic links", "Input/output error"), or
// "a link to 'cases/control', which does not exist".
const char* InputOpenFailure();
// The refusal of an input that is there but cannot be read, in the words of
// the readers: "Error reading koomin file: cannot open file 'koomin'
// (Permission denied)".
std::string UnopenedInputText(const char* path);
// OpenTextForReading, and a name that is there but cannot be opened ends the
// process with that refusal and `code`: null only for a missing file.
FILE* OpenInputIfThere(const char* path, int code = 1);
// After OpenTextForReading returned null, for the readers that return their
// refusal: true, with that refusal reported (ReportRefusal), when the name
// is there but cannot be opened; false for a missing file.
bool ReportUnopenedInput(const char* path);
// The same refusal for an input opened otherwise: a name that is there and
// is not a regular file or /dev/null ends the process before it is opened.
void RefuseUnlessRegularInput(const char* path);
// The line (from 1) of the place `at` (ftell's count; -1: the reading
// position) of a stream that OpenTextForReading opened; 0 for any other.
int TextLineAt(FILE* f, long at = -1);
// The last line of such a text (the line of its last byte; 1 when empty).
int TextEndLine(FILE* f);
// True when such a text does not end with a line end (and is not empty): a
// file that the engine wrote, each of whose lines it ends, was cut inside
// its last line, perhaps inside its last number ("1.070552e-0").
bool TextEndsInsideLine(FILE* f);
// Where a reader of such a stream met its last bad number, and what it was:
// "line 3: a number expected, found 'nan'".
std::string BadNumberPlace(FILE* f);
// A refusal of a reader that returns: the text becomes the status text and
// the last line of `boogie`.
void ReportRefusal(const std::string& text);

// One formatted scan with the exact format of the data-set row; returns the
// number of values read (0 at the end of the file).  Every number is read
// strictly (model/strict_number.h): a bad one ("5o.0", "nan", "1e999") ends
// the scan with the values before it, and the data set is refused (below).
// A value's place that holds no number is a bad value too, when it is the
// data set's first value (whatever stands there: "=", "x60", the end of the
// file) or, on the line of the value before it, anything but a word of
// letters ("(60)", "#60", "-", a character that is not ASCII, "x1.0"): only
// a word that begins with a letter and holds no digit, the next data set or
// the end of the file ends a data set's values without a refusal.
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

// Why the text a stream of OpenTextForReading holds is no text file ("" when
// it is one): "UTF-16", or the first byte that no text holds (a NUL or
// another control character but white space and the end-of-file mark 0x1A)
// and its line, "byte 0x00 on line 3".
std::string NotTextReason(FILE* f);

// A data set begins: no bad number met and no value read yet.  For B, whose
// first value is its number, a word there is a comment, not a bad value.
void BeginDataSet(bool firstValueNeeded = true);
bool BadValuePending();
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

// The accepted range of a value, as its refusal names it ("from 0 to 20",
// "above 0", "not below 1e-10 and below 1", "between 0 and 0.5, both
// excluded").  Written as the accepted one, so that a NaN is never in it.
struct Range {
  double lo, hi;
  bool loOpen, hiOpen;
};
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr Range Within(double lo, double hi) { return {lo, hi, false, false}; }
constexpr Range NotBelow(double lo) { return {lo, kUnbounded, false, false}; }
constexpr Range Above(double lo) { return {lo, kUnbounded, true, false}; }
constexpr Range NotAbove(double hi) { return {-kUnbounded, hi, false, false}; }
constexpr Range AboveUpTo(double lo, double hi) { return {lo, hi, true, false}; }
constexpr Range FromBelow(double lo, double hi) { return {lo, hi, false, true}; }
constexpr Range Between(double lo, double hi) { return {lo, hi, true, true}; }
bool InRange(double v, Range r);
std::string RangeText(Range r);
// A number as a refusal shows it: whole numbers below a million without a
// point, others in the fewest digits that give the value back ("0.1",
// "1e-20", "1e7", "5e10").
std::string NumberText(double v);

// Value k of the data set being read (from 1, the numbers in reading order)
// as the file has it ("1e-400"), or "none (v as before)" when the reading
// did not reach it; and its line (the data set's line when not read).
std::string ValueText(int k, double v);
int ValueLine(int k);
// How many numbers the data set has given so far.
int ValuesRead();

// Refuses the data set with `message` unless value k lies in `r`:
// "value 2 from 0 to 10 expected, found 11"; k 0 names the data set's only
// value ("a value not below 0 expected, found -1"); a `name` stands for
// either ("a level from 0 to 11 expected, found 12").
void CheckValue(const std::string& message, int k, double v, Range r, const char* name = nullptr);
// Refuses the data set with `message`, naming value k and what it should
// have been: "<expected> expected, found <value k>" (k 0: the only value).
[[noreturn]] void RefuseValue(const std::string& message, int k, double v, const std::string& expected);
// Refuses it unless value kHigh is not below value kLow, the two ends of an
// area or a range: "value 3 not below value 2 (5) expected, found 3".
void CheckOrder(const std::string& message, int kLow, double low, int kHigh, double high);

// A count refusal's words when a scan that wanted `expected` values read
// `got`: the data set's values, "3 values expected, found 2", naming the word
// that ended them when it stands on the line of the last one ("..., found 2,
// then 'x'").
std::string CountText(int expected, int got);
// A table of records that is full: "at most 19 G 7 data sets expected,
// found 20".
[[noreturn]] void RefuseTableFull(const std::string& message, const char* records, int most, int code = 1);

// The common value rules.  Each value comes from one counted scan; a value
// that is missing or outside its accepted range refuses the data set with
// `message` (code 1).
int ScanInt(const std::string& message);
double ScanReal(const std::string& message);
int ScanIntIn(Range r, const std::string& message);
double ScanRealIn(Range r, const std::string& message);

// "Error for F n in control": the message of the F rows that have none of
// their own.
std::string FMessage(int n);
// Refuses F n unless a scan read `got` of the `k` values the row needs.
void NeedValues(int got, int k, int n);
// Value k of F n checked with the row's message.
void CheckF(int n, int k, double v, Range r);

// One value of F n scanned straight into its setting and refused with the
// row's message unless it lies in `r`.  Uncounted, a value the scan does not
// reach leaves the setting as it was, and that is what is checked; counted,
// the row is refused unless it was read.
void ScanIntF(int n, int& setting, Range r);
void ScanRealF(int n, double& setting, Range r);
void ScanCountedIntF(int n, int& setting, Range r);
void ScanCountedRealF(int n, double& setting, Range r);

// A byte of text that a row keeps: the blank up to the tilde.
bool IsPrintable(int c);

}  // namespace telvo
