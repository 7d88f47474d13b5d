#include "files/timei.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "control/control_scan.h"
#include "model/alloc.h"
#include "model/model.h"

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
  int Run() {
    int c;
    while (code_ == 0 && (c = std::getc(f_)) != EOF) {
      switch (c) {
        case 'D': RecordD(); break;
        case 'I': RecordIJ(false); break;
        case 'J': RecordIJ(true); break;
        case 'M': RecordMN(false); break;
        case 'N': RecordMN(true); break;
        case 'O': RecordO(); break;
        default: break;  // everything else is comment
      }
    }
    return code_;
  }

 private:
  // A row made by a record starts empty, so that nothing of an earlier file
  // shows through the columns this record does not fill.
  void ClearRow(int r) {
    TimeiTimes[r] = TimeiStep[r] = TimeiLevel[r] = TimeiLevel2[r] = TimeiWq[r] = TimeiWq2[r] = 0.0;
    for (int k = 0; k < 3; ++k) TimeiWind[r][k] = 0.0;
    for (int k = 0; k < 10; ++k) TimeiSedRows[r][k] = 0.0;
    for (int k = 0; k < sedWidth_; ++k) TimeiSedGroups[r][k] = 0.0;
  }

  // The row start of I, J, M and N: all values read and a time that is not
  // negative and not below the previous row's.
  bool RowStartOk(int r, int got, int expected) {
    if (r > 0 && TimeiTimes[r - 1] > TimeiTimes[r])
      code_ = 9;
    else if (got < expected || TimeiTimes[r] < 0.0)
      code_ = 8;
    return code_ == 0;
  }

  void RowEnd() {
    ++NoTimeiRows;
    if (NoTimeiRows > maxRows_) code_ = 11;
  }

  // Rows I and J: each inflow group's values for the sizes 1 to NoSizes.
  void SedimentBlock(int r) {
    if (!(SedimentMode > 0 && inflowGroups_ > 0)) return;
    for (int g = 0; g < inflowGroups_; ++g)
      for (int s = 1; s <= NoSizes; ++s) {
        const int at = g * NoSizes + s;
        // A row narrower than the groups need cannot take the value.
        if (at >= sedWidth_ || std::fscanf(f_, " %lf", &TimeiSedGroups[r][at]) < 1) {
          code_ = 10;
          break;
        }
      }
  }

  bool Wind(int r) {
    if (!(transient_ && WindSpeed > 1e-10)) return true;
    if (std::fscanf(f_, " %lf %lf %lf", &TimeiWind[r][0], &TimeiWind[r][1], &TimeiWind[r][2]) < 3) {
      code_ = 12;
      return false;
    }
    return true;
  }

  void MBlock(int r) {
    const int n = std::min(NoM, 20);
    for (int m = 0; m < n; ++m)
      if (std::fscanf(f_, " %lf", &TimeiSedGroups[r][m]) < 1) {
        code_ = 10;
        return;
      }
  }

  void StepCheck(int r) {
    if (TimeiStep[r] < 0.0) code_ = 12;
  }

  bool WqColumn(int r) {
    if (wq_ && std::fscanf(f_, " %lf", &TimeiWq[r]) < 1) {
      code_ = 13;
      return false;
    }
    return true;
  }

  bool Wq2Column(int r) {
    if (wq2_ && std::fscanf(f_, " %lf", &TimeiWq2[r]) < 1) {
      code_ = 14;
      return false;
    }
    return true;
  }

  void RecordIJ(bool j) {
    const int r = NoTimeiRows;
    ClearRow(r);
    int got;
    if (j)
      got = std::fscanf(f_, "%lf %lf %lf %lf %lf %lf", &TimeiTimes[r], &TimeiSedRows[r][0], &TimeiSedRows[r][1],
                        &TimeiLevel2[r], &TimeiLevel[r], &TimeiStep[r]);
    else
      got = std::fscanf(f_, "%lf %lf %lf %lf %lf", &TimeiTimes[r], &TimeiSedRows[r][0], &TimeiSedRows[r][1],
                        &TimeiLevel2[r], &TimeiLevel[r]);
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

  void RecordMN(bool n) {
    const int r = NoTimeiRows;
    ClearRow(r);
    const int got = std::fscanf(f_, "%lf %lf", &TimeiTimes[r], &TimeiStep[r]);
    if (!RowStartOk(r, got, 2)) return;
    if (n) {
      for (int g = 1; g <= 9; ++g)
        if (std::fscanf(f_, " %lf", &TimeiSedRows[r][g]) < 1) {
          code_ = 10;
          break;
        }
      if (RefCell > 0 && std::fscanf(f_, "%lf", &TimeiLevel[r]) < 1) {
        code_ = 14;
        return;
      }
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

  // D records append rows when the file has none before its first D record;
  // otherwise the k-th D record fills row k, whose time it must repeat.
  void RecordD() {
    double t = 0.0;
    if (std::fscanf(f_, "%lf ", &t) < 1) {
      code_ = 8;
      return;
    }
    if (dMode_ == 0) dMode_ = NoTimeiRows == 0 ? 1 : 2;
    const bool append = dMode_ == 1;
    int r;
    if (append) {
      r = NoTimeiRows;
      ClearRow(r);
      TimeiTimes[r] = t;
    } else {
      r = dCount_;
      // A D record past the rows would be matched against a stale row.
      if (r >= NoTimeiRows || std::fabs(t - TimeiTimes[r]) > 0.0001) {
        code_ = 15;
        return;
      }
    }
    for (int g = 1; g <= 9; ++g)
      if (std::fscanf(f_, " %lf", &TimeiSedRows[r][g]) < 1) {
        if (RefCell <= 0) {
          code_ = 14;
          return;
        }
        code_ = 10;
        break;
      }
    if (RefCell > 0 && std::fscanf(f_, "%lf", &TimeiLevel[r]) < 1) {
      code_ = 14;
      return;
    }
    ++dCount_;
    if (append) ++NoTimeiRows;
    // Appended rows share the tables with the I, J, M and N rows.
    if (dCount_ > maxRows_ || NoTimeiRows > maxRows_) code_ = 11;
    if (transient_) TimeiSedFlag = 1;
  }

  // One monitor point: 0, or the code of the first failing check.
  int MonitorPoint(TimeoGroup& set, int i, bool store) {
    char letter = 0;
    int n = 0, further = 0, component = 0;
    const int got = std::fscanf(f_, "%c %d", &letter, &n);
    const bool column = got >= 1 && (letter == 'h' || letter == 'z');
    const bool size = got >= 1 && letter == 'c';
    if (column) {
      if (std::fscanf(f_, "%d", &further) < 1 || further < 0 || further > NoGridLinesJ + 1) return 6;
    } else if (size) {
      if (std::fscanf(f_, "%d", &further) < 1 || further < 0 || further > NoSizes) return 6;
    }
    if (got >= 1 && !MonitorLetterAllowed(letter)) return 5;
    // Column points index the grid, the others the cell list.
    if (got < 2 || n < 0 || (column ? n > NoGridLinesI + 1 : n >= MaxCeller)) return 4;
    if (letter == 'q' && (std::fscanf(f_, "%d", &component) < 1 || component < 0 || component >= NoWq)) return 17;
    if (std::fscanf(f_, "\n") < 0) {
      // the end of the file after the point: nothing more to skip
    }
    if (store) {
      set.Letter[i] = letter;
      set.Cell[i] = n;
      if (column) {
        set.I[i] = n;
        set.J[i] = further;
      }
      set.Index[i] = size ? further : letter == 'q' ? component : 0;
    }
    return 0;
  }

  void RecordO() {
    if (NoTimeoGroups >= MaxTimeoGroups) {
      code_ = 7;
      return;
    }
    double time = 0.0;
    int points = 0;
    if (std::fscanf(f_, "%lf %d\n", &time, &points) < 2 || points > 25) {
      code_ = 1;
      return;
    }
    TimeoGroup& set = TimeoGroups[NoTimeoGroups];
    // A set starts as kread leaves it: no column, no level, no index.
    set = TimeoGroup{};
    for (char& l : set.Letter) l = ' ';
    set.Time = time;
    set.NoPoints = points;
    int setCode = 0;
    if (time < 0.0) setCode = 2;
    if (NoTimeoGroups > 0 && time < TimeoGroups[NoTimeoGroups - 1].Time) setCode = 3;
    if (setCode != 0) {
      if (points > 0) {
        const int c = MonitorPoint(set, 0, false);
        if (c != 0) setCode = c;
      }
      ++NoTimeoGroups;
      code_ = setCode;
      return;
    }
    for (int i = 0; i < points; ++i) {
      const int c = MonitorPoint(set, i, true);
      if (c != 0) {
        ++NoTimeoGroups;
        code_ = c;
        return;
      }
    }
    ++NoTimeoGroups;
  }

  FILE* f_;
  int code_ = 0;
  bool transient_ = false;
  int maxRows_ = 0;
  int sedWidth_ = 0;
  int inflowGroups_ = 0;
  bool wq_ = false, wq2_ = false;
  int dMode_ = 0;  // 0 no D record yet, 1 D records append rows, 2 they fill rows
  int dCount_ = 0;
};

}  // namespace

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
  const int code = TimeiReader(f).Run();
  std::fclose(f);
  if (code == 11)
    SetMessageText("Error in 'timei': use F 81 or increase its value");
  else if (code > 0)
    SetMessageText("Error in 'timei' file: code %d ", code);
  return code;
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
