#include "control/shared_settings.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/value_ranges.h"
#include "model/inflow_roughness.h"
#include "model/model.h"
#include "model/strict_number.h"
#include "model/trim.h"
#include "model/word_list.h"

namespace telvo {

namespace {

// The place of a value that a reader writes beside the values it reads.
constexpr int kBeside = -1;

// One data set that writes a shared setting.
struct Writer {
  const char* dataSet;
  // Per value of the setting: its place among the data set's values (from
  // 1), kBeside, or 0 where the data set leaves it.
  std::vector<int> places;
  // The data set's values from this place on give the setting's list (the
  // levels of G 3); kBeside: the reader writes the list; 0: no list.
  int listFrom = 0;
  // Said before its values, where two data sets give one setting in two
  // ways (a depth below the bed, a level).
  const char* label = "";
};

using ValueNow = GivenValue (*)();

struct SharedSetting {
  const char* what;  // as a warning names it
  // Per value: what it holds, where a reader writes it beside its own
  // values; null where each writer reads it.
  std::vector<ValueNow> values;
  std::vector<Writer> writers;
  // What the list holds, where a writer writes it beside.
  std::vector<GivenValue> (*list)() = nullptr;
  // What the computation takes for a value it does not take as it is ("",
  // where it does), from the settings once the whole file is read: the
  // warnings of such a setting are said then.
  std::string (*taken)(const GivenValue&) = nullptr;
};

GivenValue Number(double v) { return {NumberText(v), true}; }

std::vector<GivenValue> Levels() {
  std::vector<GivenValue> levels;
  for (int k = 1; k <= NoGridLinesK && k < 1000; ++k) levels.push_back(Number(VerticalDistribution[k]));
  return levels;
}

// A roughness of the inflow profile not above 0 stands for another: that of
// F 16, or of the Strickler coefficient of W 1 (the sediment inflow of such
// a profile is spread evenly).
std::string ProfileRoughnessTaken(const GivenValue& v) {
  double r = 0.0;
  const char* p = v.text.c_str();
  if (!v.number || ParseStrictReal(p, r) != NumberRead::Ok || r > 0.0) return "";
  const double ks = InflowProfileRoughness(r, Roughness, Strickler);
  std::string from = Roughness > 1e-5 ? "the roughness of F 16"
                     : Roughness < 0.0 && ks > 1e-5
                         ? Text("the roughness of the Strickler coefficient %s (W 1)", NumberText(Strickler).c_str())
                         : std::string("the least it takes");
  std::string text = Text("the profile takes %.3g m, %s", ks, from.c_str());
  if (SedimentMode > 0) text += "; the sediment inflow is spread evenly over the group";
  return text;
}

// Every setting that two data sets write, or one reads and another writes
// beside its own, and the levels that the range of geodata writes after
// the file without a W 1; a setting of one data set alone is not here.
// K 6 and F 63 fill different places of SOUFlag, G 10 and G 11 add rows to
// one table, F 51, F 75, F 80 and F 93 set a flag that no value gives:
// none of them replaces a value given.
const std::vector<SharedSetting>& Settings() {
  static const std::vector<SharedSetting> table = {
      {"the time step", {nullptr}, {{"F 17", {1}}, {"F 33", {1}}}},
      {"the values a and b", {nullptr, nullptr}, {{"F 22", {1, 2}}, {"F 25", {1, 2}}}},
      {"the number of sediment sizes", {nullptr}, {{"G 1", {4}}, {"F 79", {2}}}},
      {"the levels of the grid lines", {}, {{"G 3", {}, 1}, {"G 30", {}, 1}, {kGeodataRange, {}, kBeside}}, Levels},
      {"the cell and the values per size",
       {nullptr, nullptr, nullptr},
       {{"G 4", {1, 2, 3}, 4}, {"G 5", {1, 3, 5}, 7}}},
      {"the water-level reference",
       {nullptr, nullptr, nullptr, nullptr, nullptr},
       {{"G 6", {1, 2, 3, 4, 5}}, {"G 62", {1, 2, 3, 5, 6}}}},
      {"the group of the second reference cell", {nullptr}, {{"G 62", {4}}, {"F 250", {1}}}},
      {"the edge and corner treatment", {nullptr}, {{"F 235", {1}}, {"F 245", {1}}}},
      {"the sand slide", {nullptr, nullptr}, {{"F 56", {1, 2}}, {"F 270", {1, 3}}}},
      {"the variant of surface method 50", {nullptr}, {{"F 58", {4}}, {"F 227", {1}}}},
      {"the Coriolis parameter", {nullptr}, {{"F 51", {1}}, {"F 80", {1}}}},
      {"the non-erodible bed", {nullptr}, {{"F 41", {1}, 0, "depth"}, {"F 42", {1}, 0, "level"}}},
      // Each of F 86 and F 94 reads one depth and sets the others.
      {"the depth limits",
       {[] { return Number(MinDepth1); }, [] { return Number(MinDepth2); }, [] { return Number(DepthLimit2); }},
       {{"F 94", {1, 2, kBeside}}, {"F 86", {kBeside, kBeside, 1}}}},
      {"the bottom condition", {[] { return Number(WBedCondition); }}, {{"F 181", {1}}, {"F 36", {kBeside}}}},
      {"the pressure-correction option", {[] { return Number(F157Mode); }}, {{"F 157", {1}}, {"F 36", {kBeside}}}},
      {"the bed-slope variant", {[] { return Number(SlopeMethod); }}, {{"F 182", {1}}, {"F 7", {kBeside}}}},
      {"the roughness of the inflow profile",
       {[] { return Number(LogInflowRoughness); }},
       {{"F 202", {2}}, {"F 16", {kBeside}}},
       nullptr,
       ProfileRoughnessTaken},
      {"the wall variant", {[] { return Number(WallZeroFlag); }}, {{"F 92", {1}}, {"F 95", {kBeside}}}},
      {"the number of constituents", {[] { return Number(NoWq); }}, {{"F 50", {1}}, {"F 67", {kBeside}}}},
      {"the name of constituent 0",
       {[] { return GivenValue{Trim(std::string(WqNames[0], strnlen(WqNames[0], WqNameSize))), false}; }},
       {{"Q 0 0", {1}}, {"F 67", {kBeside}}}},
  };
  return table;
}

// What holds a value of a shared setting: the data set that wrote it last.
struct Written {
  std::string dataSet;
  int line = 0;
  bool given = false;  // read from its values, not written beside them
  GivenValue value;
  std::string label;
};
// By setting and value (the list after the fixed values).
std::map<std::pair<size_t, size_t>, Written> Values;

// The values one data set replaced in one setting, by the line that gave them.
struct Replaced {
  std::string dataSet;
  int line = 0;
  struct Pair {
    GivenValue now, was;
    std::string nowLabel, wasLabel;
  };
  std::vector<Pair> pairs;  // "1.0 for 0.5"
  std::string stays;        // "; F 33 of line 9 still gives value 2 (5)", or ""
};

// The warnings of settings whose values are said with what the computation
// takes, until the whole file is read.
struct Deferred {
  std::string head;  // "F 16 on line 2"
  size_t setting;
  Replaced replaced;
};
std::vector<Deferred> Later;

void ForgetSharedSettings() {
  Values.clear();
  Later.clear();
}

std::string Shown(const GivenValue& v, const std::string& label, const SharedSetting& s) {
  std::string text = label.empty() ? ShownGivenValue(v) : label + " " + ShownGivenValue(v);
  if (s.taken)
    if (const std::string taken = s.taken(v); !taken.empty()) text += " (" + taken + ")";
  return text;
}

std::string Warning(const std::string& head, const SharedSetting& s, const Replaced& r) {
  std::vector<std::string> pairs;
  for (const Replaced::Pair& p : r.pairs)
    pairs.push_back(Shown(p.now, p.nowLabel, s) + " for " + Shown(p.was, p.wasLabel, s));
  return head + " replaces " + s.what + " " + r.dataSet + " of line " + std::to_string(r.line) +
         " gave: " + ReplacedList(pairs) + r.stays;
}

// Whether the later data set `now` writes the value of setting `s` that
// place `place` of `was` gives: a setting both write, at a value (or in the
// list) that `now` writes too.
bool Overwrites(const SharedSetting& s, const std::string& now, const std::string& was, int place) {
  const Writer* a = nullptr;
  const Writer* b = nullptr;
  for (const Writer& w : s.writers) {
    if (now == w.dataSet) a = &w;
    if (was == w.dataSet) b = &w;
  }
  if (!a || !b) return false;
  for (size_t k = 0; k < b->places.size(); ++k)
    if (b->places[k] == place) return k < a->places.size() && a->places[k] != 0;
  return b->listFrom > 0 && place >= b->listFrom && a->listFrom != 0;
}

// Where value `place` of `was` gives a shared setting, whether a data set
// other than `was` of `line` wrote that setting's value since.
bool WrittenSince(const std::string& was, int line, int place) {
  const std::vector<SharedSetting>& table = Settings();
  for (size_t s = 0; s < table.size(); ++s)
    for (const Writer& w : table[s].writers) {
      if (was != w.dataSet) continue;
      size_t index = table[s].values.size();
      bool found = false;
      for (size_t k = 0; k < w.places.size(); ++k)
        if (w.places[k] == place) index = k, found = true;
      if (!found && w.listFrom > 0 && place >= w.listFrom) {
        index = table[s].values.size() + (size_t)(place - w.listFrom);
        found = true;
      }
      if (!found) continue;
      const auto it = Values.find({s, index});
      if (it != Values.end() && (it->second.dataSet != was || it->second.line != line)) return true;
    }
  return false;
}

// The values that `was` gave on `line` and still gives after `now` replaced
// some of its settings: those `now` writes in no setting they share, and
// that no other data set wrote since ("; F 33 of line 9 still gives value
// 2 (5)"); "" when none is left.  A user who took the earlier line for
// replaced whole would lose them with it.
std::string StillGiven(const std::string& now, const std::string& was, int line) {
  const GivenRecord r = GivenBefore(was);
  std::vector<std::string> places, values;
  for (size_t k = 0; k < r.values.size(); ++k) {
    const int place = (int)k + 1;
    if (r.lines[k] != line) continue;
    bool overwritten = false;
    for (const SharedSetting& s : Settings()) overwritten = overwritten || Overwrites(s, now, was, place);
    if (overwritten || WrittenSince(was, line, place)) continue;
    places.push_back(std::to_string(place));
    values.push_back(ShownGivenValue(r.values[k]));
  }
  if (places.empty()) return "";
  const bool one = places.size() == 1;
  return "; " + was + " of line " + std::to_string(line) + " still gives " + (one ? "value " : "values ") +
         Listed(places) + " (" + Listed(values) + ")";
}

void Note(size_t setting, size_t index, const Writer& w, int line, const GivenValue& now, bool given,
          std::vector<Replaced>& replaced) {
  const auto it = Values.find({setting, index});
  const bool differs =
      it == Values.end() || it->second.label != w.label || GivenValuesDiffer(now, it->second.value);
  // A value written beside that the setting holds already: written again,
  // or not written at all (F 36 2 leaves the bottom condition).
  if (!given && !differs) return;
  // A line that says a later one replaces it (kReplacedBelow) is not warned.
  if (it != Values.end() && differs && it->second.given && it->second.dataSet != w.dataSet &&
      !ReplacedBelow(it->second.line)) {
    const Written& was = it->second;
    auto r = std::find_if(replaced.begin(), replaced.end(),
                          [&](const Replaced& x) { return x.dataSet == was.dataSet && x.line == was.line; });
    if (r == replaced.end()) r = replaced.insert(replaced.end(), Replaced{was.dataSet, was.line, {}, {}});
    r->pairs.push_back({now, was.value, w.label, was.label});
  }
  Values[{setting, index}] = Written{w.dataSet, line, given, now, w.label};
}

}  // namespace

std::vector<std::string> NoteSharedSettings(const std::string& dataSet, int line,
                                            const std::vector<GivenValue>& values) {
  std::vector<std::string> warnings;
  const std::vector<SharedSetting>& table = Settings();
  for (size_t s = 0; s < table.size(); ++s)
    for (const Writer& w : table[s].writers) {
      if (dataSet != w.dataSet) continue;
      std::vector<Replaced> replaced;
      for (size_t k = 0; k < w.places.size() && k < table[s].values.size(); ++k) {
        const int p = w.places[k];
        if (p == kBeside && table[s].values[k])
          Note(s, k, w, line, table[s].values[k](), false, replaced);
        else if (p > 0 && (size_t)p <= values.size())
          Note(s, k, w, line, values[(size_t)p - 1], true, replaced);
      }
      for (size_t p = (size_t)w.listFrom; w.listFrom > 0 && p <= values.size(); ++p)
        Note(s, table[s].values.size() + p - (size_t)w.listFrom, w, line, values[p - 1], true, replaced);
      if (w.listFrom == kBeside && table[s].list) {
        const std::vector<GivenValue> list = table[s].list();
        for (size_t k = 0; k < list.size(); ++k) Note(s, table[s].values.size() + k, w, line, list[k], false, replaced);
      }
      const std::string head = line > 0 ? dataSet + " on line " + std::to_string(line) : dataSet;
      for (Replaced& r : replaced) {
        r.stays = StillGiven(dataSet, r.dataSet, r.line);
        if (table[s].taken)
          Later.push_back({head, s, r});
        else
          warnings.push_back(Warning(head, table[s], r));
      }
    }
  return warnings;
}

std::vector<std::string> SharedSettingsSaidAfterTheFile() {
  std::vector<std::string> warnings;
  for (const Deferred& d : Later) warnings.push_back(Warning(d.head, Settings()[d.setting], d.replaced));
  Later.clear();
  return warnings;
}

bool WrittenBesideBy(const std::string& what, size_t index, const std::string& dataSet, int line) {
  const std::vector<SharedSetting>& table = Settings();
  for (size_t s = 0; s < table.size(); ++s) {
    if (what != table[s].what) continue;
    const auto it = Values.find({s, index});
    return it != Values.end() && !it->second.given && it->second.dataSet == dataSet && it->second.line == line;
  }
  return false;
}

std::string SharedValueOrigin(const std::string& dataSet, int place) {
  const std::vector<SharedSetting>& table = Settings();
  for (size_t s = 0; s < table.size(); ++s)
    for (const Writer& w : table[s].writers) {
      if (dataSet != w.dataSet) continue;
      const auto at = std::find(w.places.begin(), w.places.end(), place);
      size_t index = (size_t)(at - w.places.begin());
      if (at == w.places.end()) {
        if (w.listFrom == 0 || place < w.listFrom) continue;
        index = table[s].values.size() + (size_t)(place - w.listFrom);
      }
      const auto it = Values.find({s, index});
      if (it != Values.end() && it->second.dataSet != dataSet)
        return it->second.dataSet + " of line " + std::to_string(it->second.line);
    }
  return "";
}

TELVO_REGISTER(RegisterDefaults(ForgetSharedSettings));

}  // namespace telvo
