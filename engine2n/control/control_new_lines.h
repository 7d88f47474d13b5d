// What the writers of control.new share: numbers written so that they read
// back to the same bits, the settings' defaults as the reader gave them (a
// data set whose settings all hold them is left out: reading it back gives
// them again), and the lines of a data set with plain values.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace telvo::control_new {

// A real as the file takes it back to the same double: "%lf" where that is
// exact (the form the fixed lines always had), "%e" for a small value where
// that is exact, else the shortest text that is ("0.0123456", "1e+20").
std::string Real(double v);

// One value of a data set as its reader scans it.
struct Slot {
  enum Kind { Int, Double, Char } kind;
  void* at;
};
inline Slot V(int& v) { return {Slot::Int, &v}; }
inline Slot V(double& v) { return {Slot::Double, &v}; }
inline Slot V(char& v) { return {Slot::Char, &v}; }
std::string Shown(const Slot& s);
size_t Bytes(const Slot& s);

// The defaults: KeepDefaults copies what the variables hold right after the
// reader set its defaults; AtDefault compares with that copy (a variable not
// kept is taken as changed, so that nothing is left out by mistake).
void KeepDefault(const void* at, size_t bytes);
template <class T>
void KeepDefault(const T& v) {
  KeepDefault(&v, sizeof v);
}
void KeepDefault(const Slot& s);
bool AtDefault(const void* at, size_t bytes);
template <class T>
bool AtDefault(const T& v) {
  return AtDefault(&v, sizeof v);
}
// Whether `value` is what the variable `v` held at the defaults.
bool IsDefaultOf(const void* at, const void* value, size_t bytes);
template <class T>
bool AtDefault(const T& v, const T& value) {
  return IsDefaultOf(&v, &value, sizeof v);
}
bool AtDefault(const Slot& s);
bool AllAtDefault(const std::vector<Slot>& slots);

// Constituent 0 holds the name F 67 1 gives it (F 67 1 was read, maybe
// taken back since).
bool NamedTemperature();

// The last place above `count`, up to `to`, whose entry differs from its
// default (`differs(p)`), or `count` where none does.
template <class Differs>
int StoredUpTo(int count, int to, Differs differs) {
  for (int p = to; p > count; --p)
    if (differs(p)) return p;
  return count;
}

// A line that a later line of control.new replaces on purpose: the pair
// gives what no single line gives (values past a shorter count, a place in
// the rows of timei, an option letter in force).  The note the reader knows
// such a line by (kReplacedBelow), then what the line still gives, in small
// letters like every note: the reading says nothing of the replacement, and
// the file says it where the line stands.
std::string ReplacedBelow(const std::string& line, const std::string& stays = "");

// What the longer line of a list leaves past the count of the line below.
inline constexpr const char* kValuesPastCount = "its values past the count of the line below stay";

// A data set of a count and a list: the longer line first where values past
// the count were stored, then the line with the count.  `line(n)` is the
// text of the data set with count n; `stays` what the longer line leaves.
template <class LineOf>
void CountedLines(FILE* f, int count, int stored, const char* stays, LineOf line) {
  if (stored > count) std::fprintf(f, "%s\n", ReplacedBelow(line(stored), stays).c_str());
  std::fprintf(f, "%s\n", line(count).c_str());
}

// "F 3 0.500000\n": the name and the values.
void WriteLine(FILE* f, const std::string& name, const std::vector<Slot>& values);

// The settings of the data sets outside the fixed selection, written after
// the lines that must stand before them (the grid of G 1 for F 130, F 7 for
// F 182, F 16 for F 202 …), and the few that must stand before the fixed
// lines (the capacities of F 65 before the reference cell of G 6).
void WriteEarlyLines(FILE* f);
void WriteLateFLines(FILE* f);
void WriteLateTableLines(FILE* f);
// Diameters that the S lines cannot give in the order of the sizes (the
// reader takes the coarsest first): then every S line stands with the
// fixed ones.
bool SizesOutOfOrder();
// The blocked areas of the second pass, read wherever they stand.
void WriteBLines(FILE* f);
// Every variable these writers compare with its default.
void KeepLateDefaults();
void KeepTableDefaults();

}  // namespace telvo::control_new
