// The read of `timei` that a transient computation makes at its start.
#include "files/timei.h"

#include <cstdio>

#include "files/timei_reader.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/text_input.h"

namespace telvo {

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

}  // namespace telvo
