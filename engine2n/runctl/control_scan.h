// Reading values inside a data set of `control`: the common value rules and
// the failure form shared by every data-set reader.
#pragma once

#include <cstdio>

namespace telvo {

// The control file of the running pass, with CRLF line ends read as LF.
FILE* ControlFile();
// Opens a text file for reading with every "\r\n" read as "\n".
FILE* OpenTextForReading(const char* path);

// One formatted scan with the exact format of the data-set row; returns the
// number of values read (0 at the end of the file).
int ScanControl(const char* fmt, ...) __attribute__((format(scanf, 1, 2)));
// Scans and fails with the row's message unless all `expected` values came.
void ScanCounted(int expected, const char* failMessage, const char* fmt, ...)
    __attribute__((format(scanf, 3, 4)));
// One byte of the control file (EOF at the end).
int ControlGetc();

// The failure form: the message goes to `boogie` exactly as given (no line end
// is added), `boogie` is closed and the process ends with the code.
[[noreturn]] void DataSetFail(const char* message, int code = 1);
// Formatted form of the same, for messages that name a value.
[[noreturn]] void DataSetFailf(int code, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace telvo
