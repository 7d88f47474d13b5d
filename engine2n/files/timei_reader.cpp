// The reader of `timei`: its scan of the records, its numbers and the rows
// that every row record starts and ends.
#include "files/timei_reader.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "model/model.h"
#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

namespace {

// Process codes whose water-quality input comes from the first and from the
// second water-quality column of the rows.
constexpr int WqColumnCodes[] = {42, 51, 132, 151, 152, 161, 162, 272, 281, 282, 6100};
constexpr int Wq2ColumnCode = 1060;

}  // namespace

// One empty table is enough for true, since a row is spread over all of them.
bool AnyTableEmpty() {
  return TimeiTimes.empty() || TimeiStep.empty() || TimeiLevel.empty() || TimeiLevel2.empty() ||
         TimeiWq.empty() || TimeiWq2.empty() || TimeiWind.empty() || TimeiSedRows.empty() ||
         TimeiSedGroups.empty();
}

// The smallest row count of the tables, so that a row index below it is valid in each one.
idx_t TableRows() {
  idx_t rows = TimeiTimes.dim(0);
  for (idx_t r : {TimeiStep.dim(0), TimeiLevel.dim(0), TimeiLevel2.dim(0), TimeiWq.dim(0), TimeiWq2.dim(0),
                  TimeiWind.dim(0), TimeiSedRows.dim(0), TimeiSedGroups.dim(0)})
    rows = std::min(rows, r);
  return rows;
}

TimeiReader::TimeiReader(FILE* f) : f_(f) {
  transient_ = TimeStep > 1e-8;
  // The tables hold MaxTimeiRows + 1 rows: the row past the limit is where
  // the record that draws code 11 lands.
  maxRows_ = (int)std::min<idx_t>((idx_t)MaxTimeiRows, TableRows() - 1);
  sedWidth_ = (int)TimeiSedGroups.dim(1);
  for (int g = 1; g <= 9; ++g)
    if (DischargeGroups[g].Inflow == 1 && DischargeGroups[g].NoSurfaces > 0) ++inflowGroups_;
  // The clamp keeps the loop inside QRecords whatever NoQ holds; the two flags are independent,
  // and both are set when records with codes of both kinds exist.
  const int nq = std::clamp(NoQ, 0, MaxQRecords);
  for (int q = 0; q < nq; ++q) {
    for (int code : WqColumnCodes)
      if (QRecords[q].Code == code) wq_ = true;
    if (QRecords[q].Code == Wq2ColumnCode) wq2_ = true;
  }
}

// Reads byte by byte until a record letter, hands the file to that record's reader and goes on
// where it stopped. The first nonzero code ends the loop, so later records are not read.
TimeiStop TimeiReader::Run() {
  int c;
  while (stop_.code == 0 && (c = std::getc(f_)) != EOF) {
    // A NUL byte passes this test too, because strchr matches the terminator; the switch then
    // ignores it.
    if (!std::strchr(kRecordLetters, c)) continue;  // everything else is comment
    // This is the position just after the letter, from which a later failure finds the record's
    // line.
    recordStart_ = std::ftell(f_);
    switch (c) {
      case 'D': RecordD(); break;
      case 'I': RecordIJ(false); break;
      case 'J': RecordIJ(true); break;
      case 'M': RecordMN(false); break;
      case 'N': RecordMN(true); break;
      case 'O': RecordO(); break;
      default: break;
    }
  }
  return stop_;
}

int TimeiReader::Scan(NumberRead* stop, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = StrictVScanf(f_, stop, kRecordLetters, fmt, ap);
  va_end(ap);
  return n;
}

// Once a bad number has been noted, its more exact text and line stay and this call changes
// nothing. A negative `at` stands for the start of the record.
void TimeiReader::Fail(int code, const std::string& what, long at) {
  if (bad_) return;
  stop_ = {code, TextLineAt(f_, at >= 0 ? at : recordStart_), what + " expected"};
}

bool TimeiReader::BadNumber(int code) {
  stop_ = {code, TextLineAt(f_), LastBadNumberText()};
  bad_ = true;
  return false;
}

// Stops at the first value that fails and returns how many were read; the remaining targets keep
// what they held.
int TimeiReader::Values(std::initializer_list<double*> into) {
  int got = 0;
  for (double* x : into) {
    if (!Real(*x, 0, "")) break;
    ++got;
  }
  return got;
}

void TimeiReader::ClearRow(int r) {
  TimeiTimes[r] = TimeiStep[r] = TimeiLevel[r] = TimeiLevel2[r] = TimeiWq[r] = TimeiWq2[r] = 0.0;
  for (int k = 0; k < 3; ++k) TimeiWind[r][k] = 0.0;
  for (int k = 0; k < 10; ++k) TimeiSedRows[r][k] = 0.0;
  for (int k = 0; k < sedWidth_; ++k) TimeiSedGroups[r][k] = 0.0;
}

// The order of the checks decides the code: after a row at time 100, a row at 50 gives 9 even if
// numbers are missing too. Equal times pass.
bool TimeiReader::TimeOk(int r, bool complete, int expected) {
  char what[120];
  if (r > 0 && TimeiTimes[r - 1] > TimeiTimes[r]) {
    std::snprintf(what, sizeof what, "a time not below the previous row's time %g", TimeiTimes[r - 1]);
    Fail(9, what);
  } else if (!complete) {
    std::snprintf(what, sizeof what, "%d numbers after the letter", expected);
    Fail(8, what);
  } else if (TimeiTimes[r] < 0.0) {
    Fail(8, "a time not below 0");
  }
  return stop_.code == 0;
}

// After a bad number only the code is set to 8; its text and line remain.
bool TimeiReader::RowStartOk(int r, int got, int expected) {
  if (bad_) {
    stop_.code = 8;
    return false;
  }
  return TimeOk(r, got >= expected, expected);
}

void TimeiReader::RowEnd() {
  // The count rises before the check: with maxRows_ = 100, the row at index 100 is counted as the
  // 101st and then refused with code 11.
  ++NoTimeiRows;
  if (NoTimeiRows > maxRows_) {
    char what[80];
    std::snprintf(what, sizeof what, "at most %d rows (F 81)", maxRows_);
    Fail(11, what);
  }
}

}  // namespace telvo
