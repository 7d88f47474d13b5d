// Test support: every global variable of the engine by name, as bytes, so
// that a test can compare the whole state two readings leave, with no list
// of settings that a new one could be missing from.  The variables are
// found in the symbol table of the module that holds the engine (the shared
// engine library, or the test program itself when it carries the engine's
// objects); their types are not known, only their names and sizes.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace telvo::test {

// By name: "telvo::Roughness"; a variable of an unnamed namespace or a
// function's static with the file that defines it: "telvo::(anonymous
// namespace)::Values [shared_settings.cpp]".
using GlobalsSnapshot = std::map<std::string, std::string>;

// The bytes every variable of namespace telvo holds now (the tests' own in
// telvo::test left out).
GlobalsSnapshot SnapshotEngineGlobals();

// A snapshot written to a file and read back (for a child to hand its
// snapshot to the parent).
void SaveGlobals(const GlobalsSnapshot& s, const std::string& path);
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

}  // namespace telvo::test
