// The monitor sets of `timei` read ahead of the computation that reads it,
// and the first set that a steady computation, which reads no `timei`, leaves
// unwritten.
#include "files/timei.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "files/timei_reader.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/text_input.h"

namespace telvo {

namespace {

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

}  // namespace telvo
