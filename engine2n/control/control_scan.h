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
int ScanControl(const char* fmt, ...) __attribute__((format(scanf, 1, 2)));
// The number after a data-set letter, read as the C library reads it: the
// text of "F 2" and "F 7" may follow it without a blank.
int ScanDataSetNumber(const char* fmt, ...) __attribute__((format(scanf, 1, 2)));
// Scans and fails with the row's message unless all `expected` values came.
void ScanCounted(int expected, const char* failMessage, const char* fmt, ...)
    __attribute__((format(scanf, 3, 4)));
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

// A data set begins: no bad number met yet.  After its reader the frame
// refuses the data set when one was met and the reader did not refuse it.
void BeginDataSet();
bool BadValuePending();
// After the number of a data set: text glued to it ("F 24,5", "G 1x", "K 1_0")
// is a bad number too, read to the end of its word, and the data set is
// refused with it.
void CheckDataSetNumberEnd(int number);
// One line in `boogie` for a data-set number without a reader; the run goes
// on, and the values that follow are read as top-level text.
void WarnUnknownDataSet(char letter, int number);

// The failure form: the message goes to `boogie` exactly as given (no line end
// is added), `boogie` is closed and the process ends with the code.  When the
// data set met a bad number, its first line goes on with the place and the
// number: "Input error for K 3 in control, line 4: a number expected, found
// 'nan'".
[[noreturn]] void DataSetFail(const char* message, int code = 1);
// Formatted form of the same, for messages that name a value.
[[noreturn]] void DataSetFailf(int code, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// A value that reads well but cannot be meant (a count below 0, two data
// sets that disagree): the message's first line goes on with the line of the
// data set and what was expected and found ("Input error for K 1 in control,
// line 21: a number of iterations not below 0 expected, found -5"); code 1.
[[noreturn]] void DataSetFailAt(const char* message, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The line of `control` where the data set being read begins.
int DataSetLine();
// The line of the reading position.
int ControlLine();
// How many numbers follow on the reading position's line, before anything
// else; the reading position does not move.
int NumbersLeftOnLine();

// The common value rules.  Each value comes from one counted scan; a value
// that is missing or outside its accepted range fails with `message` (code 1).
// A range is written as the accepted one, so a NaN is always refused.
void RequireValue(bool ok, const char* message);
int ScanInt(const char* message);
double ScanReal(const char* message);
int ScanIntAtLeast(int lo, const char* message);
int ScanIntBetween(int lo, int hi, const char* message);
double ScanRealAtLeast(double lo, const char* message);

// The F rows whose failure names only their number: "Error for F n in control".
[[noreturn]] void RefuseF(int n);
// Refuses F n unless a scan read `got` of the `k` values the row needs.
void NeedValues(int got, int k, int n);

// One value of F n scanned straight into its setting and refused with
// RefuseF(n) unless it lies in [lo, hi] (no bound given: none that way).
// Uncounted, a value the scan does not reach leaves the setting as it was,
// and that is what is checked; counted, the row is refused unless it was read.
constexpr int kNoUpperInt = std::numeric_limits<int>::max();
constexpr double kNoUpperReal = std::numeric_limits<double>::infinity();
void ScanIntF(int n, int& setting, int lo, int hi = kNoUpperInt);
void ScanRealF(int n, double& setting, double lo, double hi = kNoUpperReal);
void ScanCountedIntF(int n, int& setting, int lo, int hi = kNoUpperInt);
void ScanCountedRealF(int n, double& setting, double lo, double hi = kNoUpperReal);

// A byte of text that a row keeps: the blank up to the tilde.
bool IsPrintable(int c);

}  // namespace telvo
