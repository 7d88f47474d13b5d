// The text input of every reader: a file opened for reading as text (CRLF
// read as LF, a byte-order mark dropped, read as the reader goes), the
// refusals of an input that is there and cannot be read, and the lines of
// the places a reader names.
#pragma once

#include <cstdio>
#include <string>

namespace telvo {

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
// True when OpenTextForReading may open `path` without refusing it: the
// name is there and is a regular file (or /dev/null) that memory can hold.
// A look ahead at an input (a note made before the letter that reads it)
// asks first, and leaves every refusal to that letter.
bool ReadableAhead(const char* path);
// After OpenTextForReading returned null: true when the name does not exist
// at all, the one failure a reader takes for a missing file.  A link that
// leads nowhere or to itself, a file that may not be read, a lack of file
// descriptors or a read that fails is not a missing file: the reader refuses
// it with InputOpenFailure().
bool InputAbsent();

// A reader's fatal refusal that its caller takes back (boogie.h,
// UnwindFatalStops) unwinds past the reader's fclose: without a close here
// its stream, the file's descriptor and the text held would stay, once more
// at every refused read of a program that goes on.
// The streams opened so far, on every thread: a mark to close after.
unsigned long long InputStreamMark();
// Closes the streams that this thread opened after `mark` and left open.
void CloseInputStreamsSince(unsigned long long mark);
// The streams open now, on every thread.
int OpenInputStreamCount();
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
// Why the text a stream of OpenTextForReading holds is no text file ("" when
// it is one): "UTF-16", or the first byte that no text holds (a NUL or
// another control character but white space and the end-of-file mark 0x1A)
// and its line, "byte 0x00 on line 3".
std::string NotTextReason(FILE* f);

// A refusal of a reader that returns: the text becomes the status text and
// the last line of `boogie`.
void ReportRefusal(const std::string& text);

// The text of such a stream from the place `from` to `to` (ftell's counts),
// as far as it has been read; "" for any other stream.
std::string TextSpan(FILE* f, long from, long to);

}  // namespace telvo
