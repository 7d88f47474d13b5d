#include "files/timei.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "model/alloc.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

namespace {

// Process codes whose water-quality input comes from the first and from the
// second water-quality column of the rows.
constexpr int WqColumnCodes[] = {42, 51, 132, 151, 152, 161, 162, 272, 281, 282, 6100};
constexpr int Wq2ColumnCode = 1060;

bool AnyTableEmpty() {
  return TimeiTimes.empty() || TimeiStep.empty() || TimeiLevel.empty() || TimeiLevel2.empty() ||
         TimeiWq.empty() || TimeiWq2.empty() || TimeiWind.empty() || TimeiSedRows.empty() ||
         TimeiSedGroups.empty();
}

idx_t TableRows() {
  idx_t rows = TimeiTimes.dim(0);
  for (idx_t r : {TimeiStep.dim(0), TimeiLevel.dim(0), TimeiLevel2.dim(0), TimeiWq.dim(0), TimeiWq2.dim(0),
                  TimeiWind.dim(0), TimeiSedRows.dim(0), TimeiSedGroups.dim(0)})
    rows = std::min(rows, r);
  return rows;
}

bool MonitorLetterAllowed(char c) {
  switch (c) {
    case 'c': case 'd': case 'e': case 'f': case 'h': case 'k': case 'm':
    case 'p': case 'q': case 't': case 'u': case 'v': case 'w': case 'z':
      return true;
    default:
      return false;
  }
}

// The letters that start a record; one may follow a number directly.
constexpr const char* kRecordLetters = "DIJMNO";

// Why a read stopped: the code of the table, the line, what was expected.
struct TimeiStop {
  int code = 0;
  int line = 0;
  std::string what;
};

class TimeiReader {
 public:
  explicit TimeiReader(FILE* f) : f_(f) {
    transient_ = TimeStep > 1e-8;
    // The tables hold MaxTimeiRows + 1 rows: the row past the limit is where
    // the record that draws code 11 lands.
    maxRows_ = (int)std::min<idx_t>((idx_t)MaxTimeiRows, TableRows() - 1);
    sedWidth_ = (int)TimeiSedGroups.dim(1);
    for (int g = 1; g <= 9; ++g)
      if (DischargeGroups[g].Inflow == 1 && DischargeGroups[g].NoSurfaces > 0) ++inflowGroups_;
    const int nq = std::clamp(NoQ, 0, MaxQRecords);
    for (int q = 0; q < nq; ++q) {
      for (int code : WqColumnCodes)
        if (QRecords[q].Code == code) wq_ = true;
      if (QRecords[q].Code == Wq2ColumnCode) wq2_ = true;
    }
  }

  // Scans the whole file; the first code ends it.
  TimeiStop Run() {
    int c;
    while (stop_.code == 0 && (c = std::getc(f_)) != EOF) {
      if (!std::strchr(kRecordLetters, c)) continue;  // everything else is comment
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

 private:
  int Scan(NumberRead* stop, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const int n = StrictVScanf(f_, stop, kRecordLetters, fmt, ap);
    va_end(ap);
    return n;
  }

  // A code of the record being read, with what was expected there.  A bad
  // number has ended the record: no later code of it replaces its own.
  void Fail(int code, const std::string& what, long at = -1) {
    if (bad_) return;
    stop_ = {code, TextLineAt(f_, at >= 0 ? at : recordStart_), what + " expected"};
  }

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

  bool BadNumber(int code) {
    stop_ = {code, TextLineAt(f_), LastBadNumberText()};
    bad_ = true;
    return false;
  }

  // The values of a row's first format, in order; how many came.
  int Values(std::initializer_list<double*> into) {
    int got = 0;
    for (double* x : into) {
      if (!Real(*x, 0, "")) break;
      ++got;
    }
    return got;
  }

  // A row made by a record starts empty, so that nothing of an earlier file
  // shows through the columns this record does not fill.
  void ClearRow(int r) {
    TimeiTimes[r] = TimeiStep[r] = TimeiLevel[r] = TimeiLevel2[r] = TimeiWq[r] = TimeiWq2[r] = 0.0;
    for (int k = 0; k < 3; ++k) TimeiWind[r][k] = 0.0;
    for (int k = 0; k < 10; ++k) TimeiSedRows[r][k] = 0.0;
    for (int k = 0; k < sedWidth_; ++k) TimeiSedGroups[r][k] = 0.0;
  }

  // The time of a new row: not negative and not below the previous row's.
  bool TimeOk(int r, bool complete, int expected) {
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

  // The row start of I, J, M and N: all values read and a time that is not
  // negative and not below the previous row's.
  bool RowStartOk(int r, int got, int expected) {
    if (bad_) {
      stop_.code = 8;
      return false;
    }
    return TimeOk(r, got >= expected, expected);
  }

  void RowEnd() {
    ++NoTimeiRows;
    if (NoTimeiRows > maxRows_) {
      char what[80];
      std::snprintf(what, sizeof what, "at most %d rows (F 81)", maxRows_);
      Fail(11, what);
    }
  }

  // Rows I and J: each inflow group's values for the sizes 1 to NoSizes.
  void SedimentBlock(int r) {
    if (!(SedimentMode > 0 && inflowGroups_ > 0)) return;
    for (int g = 0; g < inflowGroups_; ++g)
      for (int s = 1; s <= NoSizes; ++s) {
        const int at = g * NoSizes + s;
        // A row narrower than the groups need cannot take the value.
        if (at >= sedWidth_) {
          Fail(10, "at most 19 sediment inflow values (inflow groups times sizes)");
          break;
        }
        // A missing value goes on with the next group.
        if (!Real(TimeiSedGroups[r][at], 10, "a sediment inflow value for every inflow group and size")) {
          if (bad_) return;
          break;
        }
      }
  }

  bool Wind(int r) {
    if (!(transient_ && WindSpeed > 1e-10)) return true;
    for (int k = 0; k < 3; ++k)
      if (!Real(TimeiWind[r][k], 12, "three wind values (F 52)")) return false;
    return true;
  }

  void MBlock(int r) {
    const int n = std::min(NoM, 20);
    for (int m = 0; m < n; ++m)
      if (!Real(TimeiSedGroups[r][m], 10, "a value for every M data set")) return;
  }

  void StepCheck(int r) {
    if (TimeiStep[r] < 0.0) Fail(12, "a time step not below 0");
  }

  bool WqColumn(int r) { return !wq_ || Real(TimeiWq[r], 13, "the water-quality value"); }
  bool Wq2Column(int r) { return !wq2_ || Real(TimeiWq2[r], 14, "the second water-quality value"); }

  void RecordIJ(bool j) {
    const int r = NoTimeiRows;
    ClearRow(r);
    const int got = j ? Values({&TimeiTimes[r], &TimeiSedRows[r][0], &TimeiSedRows[r][1], &TimeiLevel2[r],
                                &TimeiLevel[r], &TimeiStep[r]})
                      : Values({&TimeiTimes[r], &TimeiSedRows[r][0], &TimeiSedRows[r][1], &TimeiLevel2[r],
                                &TimeiLevel[r]});
    if (!RowStartOk(r, got, j ? 6 : 5)) return;
    SedimentBlock(r);
    if (j) {
      StepCheck(r);
    } else if (!Wind(r)) {
      return;
    }
    if (!WqColumn(r)) return;
    RowEnd();
    TimeiStepFlag = j ? 1 : 0;
  }

  // Nine discharges; a missing one sets `missingCode`.
  bool Discharges(int r, int missingCode) {
    for (int g = 1; g <= 9; ++g)
      if (!Real(TimeiSedRows[r][g], missingCode, "nine discharges")) return false;
    return true;
  }

  bool Level(int r) { return RefCell <= 0 || Real(TimeiLevel[r], 14, "the level at the reference cell (G 6)"); }

  void RecordMN(bool n) {
    const int r = NoTimeiRows;
    ClearRow(r);
    const int got = Values({&TimeiTimes[r], &TimeiStep[r]});
    if (!RowStartOk(r, got, 2)) return;
    if (n) {
      Discharges(r, 10);
      if (!Level(r)) return;
    }
    if (!Wind(r)) return;
    MBlock(r);
    StepCheck(r);
    if (!WqColumn(r)) return;
    if (!Wq2Column(r)) return;
    RowEnd();
    TimeiStepFlag = 1;
    if (n && transient_) TimeiSedFlag = 1;
  }

  // D records append rows when the file has none before its first D record,
  // held to times that do not decrease like the other rows; otherwise the
  // k-th D record fills row k, whose time it must repeat.
  void RecordD() {
    double t = 0.0;
    if (!Real(t, 8, "a time after the letter")) return;
    if (dMode_ == 0) dMode_ = NoTimeiRows == 0 ? 1 : 2;
    const bool append = dMode_ == 1;
    int r;
    if (append) {
      r = NoTimeiRows;
      ClearRow(r);
      TimeiTimes[r] = t;
      if (!TimeOk(r, true, 1)) return;
    } else {
      r = dCount_;
      // A D record past the rows would be matched against a stale row.
      if (r >= NoTimeiRows) {
        Fail(15, "no more D rows than rows");
        return;
      }
      if (std::fabs(t - TimeiTimes[r]) > 0.0001) {
        char what[120];
        std::snprintf(what, sizeof what, "the time %g of row %d", TimeiTimes[r], r + 1);
        Fail(15, what);
        return;
      }
    }
    // Without a reference cell a short row ends the reading; with one the
    // level is still read.
    if (!Discharges(r, RefCell > 0 ? 10 : 14) && (RefCell <= 0 || bad_)) return;
    if (!Level(r)) return;
    ++dCount_;
    if (append) ++NoTimeiRows;
    // Appended rows share the tables with the I, J, M and N rows.
    if (dCount_ > maxRows_ || NoTimeiRows > maxRows_) {
      char what[80];
      std::snprintf(what, sizeof what, "at most %d rows (F 81)", maxRows_);
      Fail(11, what);
    }
    if (transient_) TimeiSedFlag = 1;
  }

  // One monitor point: 0, or the code of the first failing check.
  int MonitorPoint(TimeoGroup& set, int i, bool store) {
    char letter = 0;
    int n = 0, further = 0, component = 0;
    pointStart_ = std::ftell(f_);
    NumberRead stop = NumberRead::Ok;
    const int got = Scan(&stop, "%c %d", &letter, &n);
    if (stop == NumberRead::Bad) {
      BadNumber(4);
      return 4;
    }
    const bool column = got >= 1 && (letter == 'h' || letter == 'z');
    const bool size = got >= 1 && letter == 'c';
    if (column) {
      if (!Int(further, 0, "") || further < 0 || further > NoGridLinesJ + 1)
        return PointFails(6, "a grid line j from 0 to %d after the i of h or z", NoGridLinesJ + 1);
    } else if (size) {
      if (!Int(further, 0, "") || further < 0 || further > NoSizes)
        return PointFails(6, "a size from 0 to %d after the cell of c", NoSizes);
    }
    if (got >= 1 && !MonitorLetterAllowed(letter))
      return PointFails(5, "a monitor letter c, d, e, f, h, k, m, p, q, t, u, v, w or z%s", "");
    // Column points index the grid, the others the cell list.
    if (got < 2 || n < 0 || (column ? n > NoGridLinesI + 1 : n >= MaxCeller))
      return column ? PointFails(4, "a grid line i from 0 to %d", NoGridLinesI + 1)
                    : PointFails(4, "a letter and a cell from 0 to %d", MaxCeller - 1);
    if (letter == 'q' && (!Int(component, 0, "") || component < 0 || component >= NoWq))
      return NoWq > 0 ? PointFails(17, "a water-quality component from 0 to %d (F 50)", NoWq - 1)
                      : PointFails(17, "a water-quality component (F 50 gives none)%s", "");
    if (std::fscanf(f_, "\n") < 0) {
      // the end of the file after the point: nothing more to skip
    }
    if (store) {
      set.Letter[i] = letter;
      set.PointLine[i] = TextLineAt(f_, pointStart_);
      set.Cell[i] = n;
      if (column) {
        set.I[i] = n;
        set.J[i] = further;
      }
      set.Index[i] = size ? further : letter == 'q' ? component : 0;
    }
    return 0;
  }

  // The code of a failing point, with what was expected (a bad number has
  // given its own text).
  template <class T>
  int PointFails(int code, const char* fmt, T value) {
    if (bad_) {
      stop_.code = code;
      return code;
    }
    char what[160];
    std::snprintf(what, sizeof what, fmt, value);
    Fail(code, what, pointStart_);
    return code;
  }

  void RecordO() {
    if (NoTimeoGroups >= MaxTimeoGroups) {
      Fail(7, "at most 20 monitor sets");
      return;
    }
    double time = 0.0;
    int points = 0;
    NumberRead stop = NumberRead::Ok;
    const int got = Scan(&stop, "%lf %d\n", &time, &points);
    if (stop == NumberRead::Bad) {
      BadNumber(1);
      return;
    }
    if (got < 2 || points > 25) {
      Fail(1, "a start time and at most 25 points");
      return;
    }
    TimeoGroup& set = TimeoGroups[NoTimeoGroups];
    // A set starts as kread leaves it: no column, no level, no index.
    set = TimeoGroup{};
    for (char& l : set.Letter) l = ' ';
    set.Time = time;
    set.NoPoints = points;
    set.Line = TextLineAt(f_, recordStart_);
    int setCode = 0;
    if (time < 0.0) setCode = 2;
    if (NoTimeoGroups > 0 && time < TimeoGroups[NoTimeoGroups - 1].Time) setCode = 3;
    if (setCode != 0) {
      Fail(setCode, setCode == 2 ? "a start time not below 0" : "a start time not below the previous set's");
      if (points > 0) {
        const int c = MonitorPoint(set, 0, false);
        if (c != 0) setCode = c;
      }
      ++NoTimeoGroups;
      stop_.code = setCode;
      return;
    }
    for (int i = 0; i < points; ++i) {
      const int c = MonitorPoint(set, i, true);
      if (c != 0) {
        ++NoTimeoGroups;
        stop_.code = c;
        return;
      }
    }
    ++NoTimeoGroups;
  }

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

// What a read of `timei` changes, put back when it goes: the counts, both
// flags, the monitor sets, the rows in use of every table and the status
// text.  Rows past the count are no one's and are not kept.
class TimeiStateKept {
 public:
  TimeiStateKept()
      : rows_(NoTimeiRows), groups_(NoTimeoGroups), sedFlag_(TimeiSedFlag), stepFlag_(TimeiStepFlag),
        status_(GetMessageText()) {
    std::copy(TimeoGroups, TimeoGroups + MaxTimeoGroups, sets_);
    ForTables([this](double* data, std::size_t n) { kept_.emplace_back(data, data + n); });
  }
  ~TimeiStateKept() {
    NoTimeiRows = rows_;
    NoTimeoGroups = groups_;
    TimeiSedFlag = sedFlag_;
    TimeiStepFlag = stepFlag_;
    std::copy(sets_, sets_ + MaxTimeoGroups, TimeoGroups);
    std::size_t t = 0;
    ForTables([this, &t](double* data, std::size_t) { std::copy(kept_[t].begin(), kept_[t].end(), data), ++t; });
    SetMessageText("%s", status_.c_str());
  }
  TimeiStateKept(const TimeiStateKept&) = delete;
  TimeiStateKept& operator=(const TimeiStateKept&) = delete;

 private:
  // Every table with the values of its rows in use.
  template <class Visit>
  void ForTables(Visit visit) {
    const idx_t rows = std::clamp<idx_t>(rows_, 0, TableRows());
    for (Array1<double>* a : {&TimeiTimes, &TimeiStep, &TimeiLevel, &TimeiLevel2, &TimeiWq, &TimeiWq2})
      visit(a->data(), (std::size_t)rows);
    for (Array2<double>* a : {&TimeiWind, &TimeiSedRows, &TimeiSedGroups})
      visit(a->data(), (std::size_t)(rows * a->dim(1)));
  }

  int rows_, groups_, sedFlag_, stepFlag_;
  std::string status_;
  TimeoGroup sets_[MaxTimeoGroups];
  std::vector<std::vector<double>> kept_;
};

}  // namespace

bool ReadTimeiMonitorSetsAhead(TimeoGroup (&sets)[MaxTimeoGroups], int& count) {
  count = 0;
  if (!(TimeStep > 1e-8) || AnyTableEmpty()) return false;
  // What the computation's own read refuses is left to it.
  if (!ReadableAhead("timei")) return false;
  const TimeiStateKept kept;
  FILE* f = OpenTextForReading("timei");
  if (!f) return false;
  ClearTimei();
  const TimeiStop stop = TimeiReader(f).Run();
  std::fclose(f);
  if (stop.code != 0) return false;
  count = std::clamp(NoTimeoGroups, 0, MaxTimeoGroups);
  std::copy(TimeoGroups, TimeoGroups + count, sets);
  return true;
}

int TimeiMonitorSetLineUnread() {
  if (!ReadableAhead("timei")) return 0;
  FILE* f = OpenTextForReading("timei");
  if (!f) return 0;
  int line = 0;
  for (int c; line == 0 && (c = std::getc(f)) != EOF;)
    if (c == 'O') line = TextLineAt(f);
  std::fclose(f);
  return line;
}

void ClearTimei() {
  NoTimeiRows = 0;
  NoTimeoGroups = 0;
  TimeiSedFlag = 0;
  TimeiStepFlag = 0;
}

int ReadTimei() {
  // The flags describe this read only: a file without D or N rows, or no
  // file, must not leave the discharges of an earlier one switched on.
  ClearTimei();

  FILE* f = OpenTextForReading("timei");
  if (!f && ReportUnopenedInput("timei")) return TimeiUnreadable;
  if (!f) {
    SetMessageText("have not used 'timei' file ");
    return 0;
  }
  // A start made transient after a steady start-up finds no tables.
  if (AnyTableEmpty() && !AllocateTimeiTables()) {
    std::fclose(f);
    SetMessageText(" Error in array allocation       ");
    return 16;
  }
  const TimeiStop stop = TimeiReader(f).Run();
  std::fclose(f);
  if (stop.code == 0) return 0;
  // The same text on the status line and as the last line of `boogie`.
  char text[MessageTextSize];
  if (stop.code == 11)
    std::snprintf(text, sizeof text, "Error in 'timei': use F 81 or increase its value, line %d: %s", stop.line,
                  stop.what.c_str());
  else
    std::snprintf(text, sizeof text, "Error in 'timei' file: code %d, line %d: %s", stop.code, stop.line,
                  stop.what.c_str());
  ReportRefusal(text);
  return stop.code;
}

double TimeiInterpolate(double t, const double* T, const double* V, int n, std::ptrdiff_t stride) {
  if (n <= 0) return 0.0;
  const double last = V[(std::ptrdiff_t)(n - 1) * stride];
  if (n == 1 || t >= T[n - 1]) return last;
  int j = 1;
  while (j < n - 1 && !(T[j] > t)) ++j;
  const double R = (T[j] - t) / (T[j] + 1e-20 - T[j - 1]);
  return R * V[(std::ptrdiff_t)(j - 1) * stride] + (1.0 - R) * V[(std::ptrdiff_t)j * stride];
}

double TimeiInterpolate(double t, const Array1<double>& V) {
  if (TimeiTimes.empty() || V.empty()) return 0.0;
  const int n = (int)std::min<idx_t>({(idx_t)NoTimeiRows, TimeiTimes.size(), V.size()});
  return TimeiInterpolate(t, TimeiTimes.data(), V.data(), n);
}

double TimeiInterpolate(double t, const Array2<double>& table, int column) {
  if (TimeiTimes.empty() || table.empty()) return 0.0;
  const int n = (int)std::min<idx_t>({(idx_t)NoTimeiRows, TimeiTimes.size(), table.dim(0)});
  return TimeiInterpolate(t, TimeiTimes.data(), &table[0][column], n, (std::ptrdiff_t)table.dim(1));
}

}  // namespace telvo
