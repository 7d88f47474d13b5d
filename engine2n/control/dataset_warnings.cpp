#include "control/dataset_warnings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "control/dataset_refusal.h"
#include "control/dataset_values.h"
#include "control/given_values.h"
#include "control/left_by_earlier_line.h"
#include "control/scan_state.h"
#include "control/shared_settings.h"
#include "control/value_ranges.h"
#include "model/boogie.h"
#include "model/strict_number.h"
#include "model/text_input.h"
#include "model/trim.h"

namespace telvo {

using namespace reading;

namespace {

// What the values the reading did not reach keep, and where that comes from:
// "value 2 keeps its default 50000", "values 2 and 3 keep their defaults 1
// and 1", a value an earlier line of the same data set gave: "value 2 keeps
// 3, from line 21", and one that another data set giving the same setting
// wrote last: "value 4 keeps 3, from F 79 of line 2"; values of several
// origins one after the other ("value 2 keeps 3, from line 21; value 3
// keeps its default 1").  The record holds `leading` numbers before the
// data set's values.
std::string KeptText(const std::string& name, const std::string& record, int leading) {
  std::vector<std::string> origins;  // in the order of their first value; "" the default
  std::vector<std::pair<std::string, std::pair<int, double>>> kept;
  for (const auto& [k, v] : Note.kept) {
    std::string origin = SharedValueOrigin(name, k + leading);
    if (const int line = record.empty() ? 0 : LineOfGivenNumber(record, k + leading); origin.empty() && line > 0)
      origin = "line " + std::to_string(line);
    if (std::find(origins.begin(), origins.end(), origin) == origins.end()) origins.push_back(origin);
    kept.push_back({origin, {k, v}});
  }
  std::vector<std::string> parts;
  for (const std::string& origin : origins) {
    std::vector<std::string> numbers, values;
    for (const auto& [from, value] : kept)
      if (from == origin) {
        numbers.push_back(std::to_string(value.first));
        values.push_back(NumberText(value.second));
      }
    const bool one = numbers.size() == 1;
    const std::string head = (one ? "value " : "values ") + Listed(numbers) + (one ? " keeps " : " keep ");
    parts.push_back(origin.empty() ? head + (one ? "its default " : "their defaults ") + Listed(values)
                                   : head + Listed(values) + ", from " + origin);
  }
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : "; ") + p;
  return text;
}

// A comment marker of another language before the data set on its line:
// at the line's start ("# K 1 5000 50000", "c W 1 50 1.0 1.0"), or after
// other text ("K 1 60 50000 # was K 1 5000 50000": the second K 1 is read
// and wins).  A marker begins a word: inside or at the end of one it is a
// sign of the note ("20% lower;", "run#2", "wow!", the path "data//old", the
// date "2011--03").  `marker` is "" when none stands there.
struct Marker {
  std::string marker;
  bool atStart = false;
};

std::string Lower(std::string s) {
  for (char& c : s) c = (char)std::tolower((unsigned char)c);
  return s;
}

Marker CommentMarker() {
  if (DataSetStart < 1) return {};
  const long letter = DataSetStart - 1;
  const std::string before = ControlSpan(std::max(0L, letter - 4096), letter);
  const size_t lineEnd = before.rfind('\n');
  if (lineEnd == std::string::npos && letter > 4096) return {};
  const std::string lead = Trim(lineEnd == std::string::npos ? before : before.substr(lineEnd + 1));
  // Markers that make a comment of a whole line only (a '*' or a 'c' inside
  // a note is no marker), then those that make one from where they stand.
  for (const char* marker : {"//", "#", "!", "%", ";", "--", "*"})
    if (lead.compare(0, std::strlen(marker), marker) == 0) return {marker, true};
  const std::string first = Lower(lead.substr(0, lead.find_first_of(" \t")));
  if (first == "c" || first == "rem") return {lead.substr(0, first.size()), true};
  size_t at = std::string::npos;
  std::string found;
  for (const char* marker : {"//", "#", "!", "%", ";", "--"})
    for (size_t p = lead.find(marker); p < at; p = lead.find(marker, p + 1))
      if (p > 0 && std::isspace((unsigned char)lead[p - 1])) {
        at = p;
        found = marker;
      }
  return {found, false};
}

// The numbers on the line after the last value of the data set, which no
// reader takes ("50000" of "K 1 5 000 50000"); "" when none stand there.
std::string NumbersLeftOver() {
  FILE* f = CurrentControlFile;
  if (!f || ValuesSeen.empty()) return "";
  const long at = std::ftell(f);
  if (at < ValuesSeen.back().to || ControlSpan(ValuesSeen.back().to, at).find('\n') != std::string::npos) return "";
  const std::string rest = NumbersAhead();
  const char* p = rest.c_str();
  const char* end = p;
  for (double v; ParseStrictReal(p, v) == NumberRead::Ok;) end = p;
  std::string numbers = Trim(rest.substr(0, (size_t)(end - rest.c_str())));
  if (numbers.empty()) return "";
  if (numbers.size() > 40) numbers = numbers.substr(0, 40) + "...";
  return numbers;
}

// The values of the data set as the file has them ("5 000"), when short.
std::string ValuesShown() {
  const std::string values = Trim(ControlSpan(ValuesSeen.front().from, ValuesSeen.back().to));
  return values.size() <= 40 && values.find('\n') == std::string::npos ? " (" + values + ")" : "";
}

// The values of the data set as given, for the warning of one given again.
std::vector<GivenValue> ValuesGiven() {
  std::vector<GivenValue> values;
  for (const ConversionPlace& c : ConversionsSeen) values.push_back({Trim(ControlSpan(c.from, c.to)), c.number});
  for (const std::string& t : TextsNoted) values.push_back({t, false});
  return values;
}

// The note kReplacedBelow right after the data set on its line (up to the
// line end or the next data set).  A data set whose text took the line end
// (F 7 "B" and its end byte) has no note of its own.
bool NotedReplacedBelow() {
  FILE* f = CurrentControlFile;
  const long at = f ? std::ftell(f) : -1;
  if (at <= 0 || ControlSpan(at - 1, at) == "\n") return false;
  std::string rest;
  for (int c = std::fgetc(f); c != EOF && c != '\n' && !std::strchr(DataSetLetters, c) && rest.size() < 200;
       c = std::fgetc(f))
    rest.push_back((char)c);
  std::fseek(f, at, SEEK_SET);
  return Trim(rest).rfind(kReplacedBelow, 0) == 0;
}

// A key value as a name: "1" for "01" or "+1".
std::string KeyText(const GivenValue& v) {
  char* end = nullptr;
  const long n = std::strtol(v.text.c_str(), &end, 10);
  return v.number && !v.text.empty() && !*end ? std::to_string(n) : v.text;
}

}  // namespace

void FinishDataSet(const std::string& name, bool isRecord, int keyValues, const std::vector<GivenValue>& leading) {
  std::vector<GivenValue> values = leading;
  for (const GivenValue& v : ValuesGiven()) values.push_back(v);
  std::string record = isRecord ? name : "";
  for (size_t k = leading.size(); isRecord && k < leading.size() + keyValues && k < values.size(); ++k) {
    record += ' ';
    record += KeyText(values[k]);
  }
  const int line = DataSetLine();
  if (const Marker m = CommentMarker(); !m.marker.empty())
    BoogieAndTerminal(Text("Warning: %s on line %d is read, though %s '%s'%s: control has no comment marker",
                           name.c_str(), line, m.atStart ? "its line begins with" : "it follows", m.marker.c_str(),
                           m.atStart ? "" : " on its line"));
  if (!Note.word.empty()) {
    BoogieAndTerminal(Text("Warning: %s on line %d ends at %s: %s", name.c_str(), line, Note.word.c_str(),
                           KeptText(name, record, (int)leading.size()).c_str()));
  } else if (const std::string left = NumbersLeftOver(); !left.empty()) {
    const int n = ValuesRead();
    BoogieAndTerminal(Text("Warning: %s on line %d takes %d value%s%s; '%s' after %s is not read", name.c_str(), line,
                           n, n == 1 ? "" : "s", ValuesShown().c_str(), left.c_str(), n == 1 ? "it" : "them"));
  }
  if (!record.empty()) {
    const GivenRecord before = GivenBefore(record);
    if (const std::string replaced = NoteGivenValues(record, line, values);
        !replaced.empty() && !ReplacedBelow(before.line))
      BoogieAndTerminal("Warning: " + replaced + (InForceNoted.empty() ? "" : "; " + InForceNoted) +
                        LeftByEarlierLine(record, before, values, !Note.word.empty()));
  }
  for (const std::string& replaced : NoteSharedSettings(name, line, values)) BoogieAndTerminal("Warning: " + replaced);
  if (NotedReplacedBelow()) NoteReplacedBelow(line);
}

}  // namespace telvo
