// Test support: every global variable of the engine by name, as bytes, so
// that a test can compare the whole state two readings leave, with no list
// of settings that a new one could be missing from.  The variables are
// found in the symbol table of the module that holds the engine (the shared
// engine library, or the test program itself when it carries the engine's
// objects); their types are not known, only their names and sizes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace telvo::test {

// By name: "telvo::Roughness"; a variable of an unnamed namespace or a
// function's static with the file that defines it: "telvo::(anonymous
// namespace)::Values [shared_settings.cpp]".
using GlobalsSnapshot = std::map<std::string, std::string>;

// Reads the symbol table once, for the snapshots after it (the children of
// a process that forks them each have it), without reading the variables.
void FindEngineGlobals();

// The bytes every variable of namespace telvo holds now (the tests' own in
// telvo::test left out).
GlobalsSnapshot SnapshotEngineGlobals();

// A snapshot written to a file and read back (for a child to hand its
// snapshot to the parent).
void SaveGlobals(const GlobalsSnapshot& s, const std::string& path);
// The same as SaveGlobals(SnapshotEngineGlobals(), path), written as the
// variables are read, without the copy in memory.
void SaveEngineGlobals(const std::string& path);
GlobalsSnapshot LoadGlobals(const std::string& path);

// Whether `name` is one of the structured arrays the reading of `control`
// makes once the file is read: their data lie on the heap, so their bytes
// are addresses, which differ between two readings of one setting.
bool MadeAfterReading(const std::string& name);

// One variable whose bytes differ: its name and the places that differ.
struct GlobalDifference {
  std::string name;
  std::vector<std::pair<size_t, size_t>> ranges;  // [from, to) of the bytes
  std::string text;  // the name, the byte ranges, and the values as the bytes may read
};
// The variables that differ between `a` and `b`, or stand in one only.
std::vector<GlobalDifference> GlobalDifferences(const GlobalsSnapshot& a, const GlobalsSnapshot& b);

// A snapshot as one buffer in the saved form and its pieces by name, whose
// room the next Take or Load reuses: a test that compares hundreds of
// snapshots asks the sanitizer's allocator for no fresh memory, which costs
// a page fault a page.
class GlobalsImage {
 public:
  using Piece = std::pair<std::string_view, std::string_view>;  // name, bytes
  // Every variable of the engine now, as SnapshotEngineGlobals takes them.
  void Take();
  // A snapshot saved by SaveGlobals or SaveEngineGlobals.
  void Load(const std::string& path);
  // Sorted by name.
  const std::vector<Piece>& pieces() const { return pieces_; }

 private:
  std::string buffer_;
  std::vector<Piece> pieces_;
};
std::vector<GlobalDifference> GlobalDifferences(const GlobalsImage& a, const GlobalsImage& b);

}  // namespace telvo::test
