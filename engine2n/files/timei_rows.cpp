// The row records of `timei`: I and J (group 1's discharge and the levels),
// M and N (the time step, the wind, the M values; N with the discharges) and
// D (the discharges of groups 1 to 9).
#include "files/timei_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/model.h"

namespace telvo {

// Rows I and J: each inflow group's values for the sizes 1 to NoSizes.
void TimeiReader::SedimentBlock(int r) {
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

bool TimeiReader::Wind(int r) {
  if (!(transient_ && WindSpeed > 1e-10)) return true;
  for (int k = 0; k < 3; ++k)
    if (!Real(TimeiWind[r][k], 12, "three wind values (F 52)")) return false;
  return true;
}

void TimeiReader::MBlock(int r) {
  const int n = std::min(NoM, 20);
  for (int m = 0; m < n; ++m)
    if (!Real(TimeiSedGroups[r][m], 10, "a value for every M data set")) return;
}

void TimeiReader::StepCheck(int r) {
  if (TimeiStep[r] < 0.0) Fail(12, "a time step not below 0");
}

bool TimeiReader::WqColumn(int r) { return !wq_ || Real(TimeiWq[r], 13, "the water-quality value"); }
bool TimeiReader::Wq2Column(int r) { return !wq2_ || Real(TimeiWq2[r], 14, "the second water-quality value"); }

void TimeiReader::RecordIJ(bool j) {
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
bool TimeiReader::Discharges(int r, int missingCode) {
  for (int g = 1; g <= 9; ++g)
    if (!Real(TimeiSedRows[r][g], missingCode, "nine discharges")) return false;
  return true;
}

bool TimeiReader::Level(int r) {
  return RefCell <= 0 || Real(TimeiLevel[r], 14, "the level at the reference cell (G 6)");
}

void TimeiReader::RecordMN(bool n) {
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
void TimeiReader::RecordD() {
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

}  // namespace telvo
