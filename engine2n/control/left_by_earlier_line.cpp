#include "control/left_by_earlier_line.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "control/dataset_refusal.h"
#include "control/kept_as_given.h"
#include "control/shared_settings.h"
#include "control/value_ranges.h"
#include "model/model.h"
#include "model/trim.h"
#include "model/word_list.h"

namespace telvo {

namespace {

int IntOf(const std::vector<GivenValue>& values, size_t k) {
  return k < values.size() && values[k].number ? std::atoi(values[k].text.c_str()) : 0;
}

// The data sets whose reader leaves the values past a shorter line as they
// were, and whose run reads them: the optional second value of F 47, and the
// flags of G 26 (the blocks past its count keep theirs).
bool KeepsValuesPastAShorterLine(const std::string& record) { return record == "F 47" || record == "G 26"; }

// "values 3 and 4 of line 2 (1 and 0)", by the line that gave them.
std::string ValuesPast(const GivenRecord& before, size_t from) {
  std::vector<int> lines;
  for (size_t k = from; k < before.values.size(); ++k)
    if (before.lines[k] > 0 && (lines.empty() || lines.back() != before.lines[k])) lines.push_back(before.lines[k]);
  std::vector<std::string> parts;
  for (const int line : lines) {
    std::vector<std::string> places, values;
    for (size_t k = from; k < before.values.size(); ++k)
      if (before.lines[k] == line) {
        places.push_back(std::to_string(k + 1));
        values.push_back(ShownGivenValue(before.values[k]));
      }
    parts.push_back((places.size() == 1 ? "value " : "values ") + Listed(places) + " of line " +
                    std::to_string(line) + " (" + Listed(values) + ")");
  }
  return Listed(parts);
}

// What the reader writes beside its own values: the earlier line wrote it,
// the later does not, and no data set wrote it since.
std::vector<std::string> BesideValuesLeft(const std::string& record, int was, int now, int line) {
  std::vector<std::string> left;
  if (record == "F 36") {
    const auto bottom = [](int v) { return v == 1 || (v >= 11 && v <= 17); };
    if (bottom(was) && !bottom(now) && WrittenBesideBy("the bottom condition", 0, record, line))
      left.push_back(Text("the bottom condition %d (F 181)", WBedCondition));
    if (was == 11 && now != 11 && WrittenBesideBy("the pressure-correction option", 0, record, line))
      left.push_back(Text("the pressure-correction option %d (F 157)", F157Mode));
  } else if (record == "F 67") {
    if (was == 1 && now != 1) {
      if (WrittenBesideBy("the number of constituents", 0, record, line))
        left.push_back(Text("the number of constituents %d (F 50)", NoWq));
      if (WrittenBesideBy("the name of constituent 0", 0, record, line))
        left.push_back(std::string("the name '") + Trim(kTemperatureName) + "' of constituent 0 (Q 0 0)");
    }
  } else if (record == "F 63") {
    // Only F 63 writes these places of the scheme flags.
    if (was == 1 && now != 1 && SOUFlag[8] == 1 && SOUFlag[9] == 1)
      left.push_back("the second-order upwind scheme of equations 8 and 9");
  } else if (record == "F 64") {
    // Only F 64 drops the structured columns, and nothing takes them back.
    if (DropsStructuredColumns(was) && !DropsStructuredColumns(now) && StructuredColumns == 0)
      left.push_back("the drop of the structured columns");
  }
  return left;
}

}  // namespace

std::string LeftByEarlierLine(const std::string& record, const GivenRecord& before,
                              const std::vector<GivenValue>& now, bool endedAtNote) {
  if (before.line <= 0 || before.values.empty()) return "";
  std::string text;
  if (KeepsValuesPastAShorterLine(record) && !endedAtNote && now.size() < before.values.size()) {
    const std::string past = ValuesPast(before, now.size());
    if (!past.empty()) text += "; " + past + (now.size() + 1 == before.values.size() ? " stays" : " stay") + " in force";
  }
  const std::vector<std::string> left = BesideValuesLeft(record, IntOf(before.values, 0), IntOf(now, 0), before.line);
  if (!left.empty())
    text += "; " + Listed(left) + " that line " + std::to_string(before.line) + " set " +
            (left.size() == 1 ? "stays" : "stay") + " in force";
  // Each M data set has its value in the M and N rows of timei, in the
  // order read: the earlier line keeps its place there.
  if (record.compare(0, 2, "M ") == 0)
    text += "; the M and N rows of timei still hold a value for each M data set, line " +
            std::to_string(before.line) + "'s too";
  return text;
}

}  // namespace telvo
