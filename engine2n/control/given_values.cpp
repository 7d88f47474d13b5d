/*
 * Keeps, per record name, the values in force and the line each came from, so that a data set
 * given again can be reported with what it changes. NoteGivenValues is the one writer of these
 * records; GivenBefore and LineOfGivenNumber read them, so a caller that wants the state before a
 * data set must ask before noting it. The lines marked as replaced on purpose are a separate set,
 * which NoteGivenValues does not consult. One defaults routine empties both.
 */
#include "control/given_values.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "control/dataset_registry.h"
#include "model/strict_number.h"

namespace telvo {

namespace {

struct InForce {
  GivenValue value;
  int line = 0;
};
struct Record {
  int line = 0;  // the last that gave it
  std::vector<InForce> values;  // in reading order, each from the line that gave it
};
std::map<std::string, Record> Records;
std::set<int> LinesReplacedBelow;

void ForgetGivenValues() {
  Records.clear();
  LinesReplacedBelow.clear();
}

}  // namespace

bool GivenValuesDiffer(const GivenValue& a, const GivenValue& b) {
  if (a.number && b.number) {
    double x = 0.0, y = 0.0;
    const char* p = a.text.c_str();
    const char* q = b.text.c_str();
    // Numbers are compared exactly. The tests of *p and *q come after the parses that move them: a
    // text with anything left over is compared as written instead.
    if (ParseStrictReal(p, x) == NumberRead::Ok && ParseStrictReal(q, y) == NumberRead::Ok && !*p && !*q)
      return x != y;
  }
  return a.text != b.text;
}

std::string ShownGivenValue(const GivenValue& v) {
  const std::string text = v.text.size() > 40 ? v.text.substr(0, 40) + "..." : v.text;
  return v.number ? text : "'" + text + "'";
}

std::string ReplacedList(const std::vector<std::string>& pairs) {
  constexpr size_t kNamed = 6;
  std::string text;
  for (size_t k = 0; k < pairs.size() && k < kNamed; ++k) {
    if (k > 0) text += ", ";
    text += pairs[k];
  }
  if (pairs.size() > kNamed) text += ", and " + std::to_string(pairs.size() - kNamed) + " more";
  return text;
}

std::string DifferingValues(const std::vector<GivenValue>& now, const std::vector<GivenValue>& was) {
  std::vector<std::string> pairs;
  for (size_t k = 0; k < now.size() && k < was.size(); ++k)
    if (GivenValuesDiffer(now[k], was[k])) pairs.push_back(ShownGivenValue(now[k]) + " for " + ShownGivenValue(was[k]));
  return ReplacedList(pairs);
}

namespace {

// "50 for 30", "5000 for 60, 40000 for 50000".
std::string ReplacedText(const std::vector<InForce>& before, const std::vector<GivenValue>& now) {
  std::vector<GivenValue> was;
  for (const InForce& v : before) was.push_back(v.value);
  const std::string text = DifferingValues(now, was);
  return text.empty() ? "the same values" : text;
}

}  // namespace

void NoteReplacedBelow(int line) { LinesReplacedBelow.insert(line); }

bool ReplacedBelow(int line) { return line > 0 && LinesReplacedBelow.count(line) > 0; }

int LineOfGivenNumber(const std::string& name, int k) {
  const auto it = Records.find(name);
  if (it == Records.end()) return 0;
  // Texts are skipped in the count: with 30, 'ab', 40 in force, k = 2 finds the line of 40.
  int n = 0;
  for (const InForce& v : it->second.values)
    if (v.value.number && ++n == k) return v.line;
  return 0;
}

GivenRecord GivenBefore(const std::string& name) {
  GivenRecord out;
  const auto it = Records.find(name);
  if (it == Records.end()) return out;
  out.line = it->second.line;
  for (const InForce& v : it->second.values) {
    out.values.push_back(v.value);
    out.lines.push_back(v.line);
  }
  return out;
}

std::string NoteGivenValues(const std::string& name, int line, const std::vector<GivenValue>& values) {
  Record& r = Records[name];
  std::string warning;
  // Only values an earlier line gave are replaced: a data set that gave
  // none, before or after, replaces nothing anyone could miss.
  if (r.line > 0 && std::min(r.values.size(), values.size()) > 0)
    warning = name + " on line " + std::to_string(line) + " replaces " + name + " of line " +
              std::to_string(r.line) + ": " + ReplacedText(r.values, values);
  r.line = line;
  // The list only grows, so a shorter data set leaves the later values in force with their old
  // lines. The warning is built before this, while the old values still stand.
  if (r.values.size() < values.size()) r.values.resize(values.size());
  for (size_t k = 0; k < values.size(); ++k) r.values[k] = {values[k], line};
  return warning;
}

TELVO_REGISTER(RegisterDefaults(ForgetGivenValues));

}  // namespace telvo
