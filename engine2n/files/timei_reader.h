// The reader of `timei`, shared by the files of its reading (the reader's
// scanning and rows in timei_reader.cpp, the row records I, J, M, N and D
// in timei_rows.cpp, the monitor sets O in timei_monitor_sets.cpp) and its
// callers (timei.cpp, timei_ahead.cpp).  Not for other readers.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "model/array.h"
#include "model/model.h"
#include "model/strict_number.h"

namespace telvo {

// Whether any time-series table is missing, and the rows that every table
// holds.
bool AnyTableEmpty();
idx_t TableRows();

// Why a read stopped: the code of the table, the line, what was expected.
struct TimeiStop {
  int code = 0;
  int line = 0;
  std::string what;
};

class TimeiReader {
 public:
  explicit TimeiReader(FILE* f);

  // Scans the whole file; the first code ends it.
  TimeiStop Run();

 private:
  int Scan(NumberRead* stop, const char* fmt, ...);

  // A code of the record being read, with what was expected there.  A bad
  // number has ended the record: no later code of it replaces its own.
  void Fail(int code, const std::string& what, long at = -1);

  // One number of a record.  A missing one sets `code` (when not 0); a bad
  // one ("nan", "1e999", "5o.0") sets it too, names the number and ends the
  // record: it is never stored.
  template <class T>
  bool Number(T& x, int code, const char* what) {
    if (bad_) return false;
    T v = 0;
    NumberRead r;
    if constexpr (std::is_same_v<T, int>)
      r = ReadStrictInt(f_, v, kRecordLetters);
    else
      r = ReadStrictReal(f_, v, kRecordLetters);
    if (r == NumberRead::Ok) {
      x = v;
      return true;
    }
    if (r == NumberRead::Bad) return BadNumber(code);
    if (code != 0) Fail(code, what);
    return false;
  }
  bool Real(double& x, int code, const char* what) { return Number(x, code, what); }
  bool Int(int& n, int code, const char* what) { return Number(n, code, what); }

  bool BadNumber(int code);

  // The values of a row's first format, in order; how many came.
  int Values(std::initializer_list<double*> into);

  // A row made by a record starts empty, so that nothing of an earlier file
  // shows through the columns this record does not fill.
  void ClearRow(int r);

  // The time of a new row: not negative and not below the previous row's.
  bool TimeOk(int r, bool complete, int expected);

  // The row start of I, J, M and N: all values read and a time that is not
  // negative and not below the previous row's.
  bool RowStartOk(int r, int got, int expected);

  void RowEnd();

  // The row records (timei_rows.cpp).
  void SedimentBlock(int r);
  bool Wind(int r);
  void MBlock(int r);
  void StepCheck(int r);
  bool WqColumn(int r);
  bool Wq2Column(int r);
  void RecordIJ(bool j);
  bool Discharges(int r, int missingCode);
  bool Level(int r);
  void RecordMN(bool n);
  void RecordD();

  // The monitor sets (timei_monitor_sets.cpp).
  int MonitorPoint(TimeoGroup& set, int i, bool store);
  template <class T>
  int PointFails(int code, const char* fmt, T value);
  void RecordO();

  // The letters that start a record; one may follow a number directly.
  static constexpr const char* kRecordLetters = "DIJMNO";

  FILE* f_;
  TimeiStop stop_;
  bool bad_ = false;
  long recordStart_ = -1, pointStart_ = -1;
  bool transient_ = false;
  int maxRows_ = 0;
  int sedWidth_ = 0;
  int inflowGroups_ = 0;
  bool wq_ = false, wq2_ = false;
  int dMode_ = 0;  // 0 no D record yet, 1 D records append rows, 2 they fill rows
  int dCount_ = 0;
};

}  // namespace telvo
