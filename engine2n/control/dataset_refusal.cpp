/*
 * Words the refusal of a data set and ends the process with it. Each refusing routine here ends in
 * RefuseDataSet, which splices place and reason into the message and hands the result to
 * FatalStop.
 */
#include "control/dataset_refusal.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "control/dataset_values.h"
#include "model/boogie.h"

namespace telvo {

std::string Text(const char* fmt, ...) {
  char buf[2048];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

std::string CountText(int expected, int got) {
  // ValuesRead must already include the `got` values of the failed scan: with 2 read in all, got 1
  // and expected 2, total is 2 - 1 + 2 = 3.
  const int found = ValuesRead(), total = found - got + expected;
  std::string text = total == 1 ? "a value expected, found none" : Text("%d values expected, found %d", total, found);
  if (const std::string word = WordEndingValues(); !word.empty()) text += ", then " + word;
  return text;
}

void RefuseDataSet(const std::string& message, const std::string& what, int code, int line) {
  // A setting that no data set of the file gave (0) has no line to name.
  if (line <= 0) line = DataSetLine();
  // A pending bad value displaces `what`, which is why RefuseBadValue can pass an empty one.
  const std::string bad = BadValuePlace();
  const std::string place = !bad.empty() ? bad : line > 0 ? Text("line %d: ", line) + what : what;
  // The place goes in before the first line end, so further lines of the message stay below it.
  const size_t cut = std::min(message.find('\n'), message.size());
  const std::string rest = cut < message.size() ? message.substr(cut) : "\n";
  FatalStop(code, "%s", (message.substr(0, cut) + ", " + place + rest).c_str());
}

void DataSetFailAt(const std::string& message, const char* fmt, ...) {
  char what[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(what, sizeof what, fmt, ap);
  va_end(ap);
  RefuseDataSet(message, what);
}

void RefuseBadValue(const std::string& message, int code) { RefuseDataSet(message, "", code); }

void RefuseTableFull(const std::string& message, const char* records, int most, int code) {
  RefuseDataSet(message, Text("at most %d %s expected, found %d", most, records, most + 1), code);
}

std::string OfLine(int line) { return line > 0 ? Text(" of line %d", line) : ""; }

}  // namespace telvo
