// The monitor sets of `timeo` that the O records of `timei` give.
#include "files/timei_reader.h"

#include <cstdio>

#include "model/model.h"
#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

namespace {

bool MonitorLetterAllowed(char c) {
  switch (c) {
    case 'c': case 'd': case 'e': case 'f': case 'h': case 'k': case 'm':
    case 'p': case 'q': case 't': case 'u': case 'v': case 'w': case 'z':
      return true;
    default:
      return false;
  }
}

}  // namespace

// One monitor point: 0, or the code of the first failing check.
int TimeiReader::MonitorPoint(TimeoGroup& set, int i, bool store) {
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
int TimeiReader::PointFails(int code, const char* fmt, T value) {
  if (bad_) {
    stop_.code = code;
    return code;
  }
  char what[160];
  std::snprintf(what, sizeof what, fmt, value);
  Fail(code, what, pointStart_);
  return code;
}

void TimeiReader::RecordO() {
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

}  // namespace telvo
