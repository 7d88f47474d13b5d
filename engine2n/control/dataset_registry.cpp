/*
 * Holds the tables that lead from a data set's letter and number to its reader, repeat rule and
 * checks, plus the lines where data sets stood. Registration fills the function tables, normally
 * during static initialisation; RunAllDefaults then empties the line records, NoteDataSetLine
 * refills them, and the checks can look them up.
 */
#include "control/dataset_registry.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace telvo {

namespace {
struct Registry {
  std::vector<DefaultsFn> defaults;
  std::map<std::pair<char, int>, NumberedReaderFn> readers;
  std::map<char, LetterReaderFn> letters;
  std::vector<std::pair<std::pair<char, int>, CheckFn>> checks;
  // The line of each data set read, the last where it was given twice.
  std::map<std::pair<char, int>, int> lines;
  std::map<char, int> firstOfLetter;
  std::map<std::pair<char, int>, RepeatRule> repeats;
};
Registry& R() {
  static Registry r;  // built on first use, whatever the order of initialisers
  return r;
}
}  // namespace

bool RegisterDefaults(DefaultsFn fn) {
  // Defaults run in registration order, which the language leaves open between source files, so
  // none may rely on another having run.
  R().defaults.push_back(fn);
  return true;
}

bool RegisterReader(char letter, int number, NumberedReaderFn fn) {
  // A second registration for the same letter and number replaces the first.
  R().readers[{letter, number}] = fn;
  return true;
}

bool RegisterLetterReader(char letter, LetterReaderFn fn) {
  R().letters[letter] = fn;
  return true;
}

bool RegisterAfterReadCheck(char letter, int number, CheckFn fn) {
  auto& c = R().checks;
  c.push_back({{letter, number}, fn});
  // Sorted at each insertion, so RunAfterReadChecks simply walks the list; stability keeps checks
  // of one data set in registration order.
  std::stable_sort(c.begin(), c.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return true;
}

bool RegisterKeyValues(char letter, int number, int keyValues) {
  R().repeats[{letter, number}] = RepeatRule{false, keyValues};
  return true;
}

bool RegisterRows(char letter, int number) {
  R().repeats[{letter, number}] = RepeatRule{true, 0};
  return true;
}

RepeatRule RepeatRuleOf(char letter, int number) {
  const auto& r = R().repeats;
  if (auto it = r.find({letter, number}); it != r.end()) return it->second;
  // With rules for Q 0 and Q -1, Q 0 stops at its own above and Q 1 falls through to this one.
  if (auto it = r.find({letter, -1}); it != r.end()) return it->second;
  return {};
}

NumberedReaderFn FindReader(char letter, int number) {
  auto it = R().readers.find({letter, number});
  return it == R().readers.end() ? nullptr : it->second;
}

std::vector<std::pair<char, int>> RegisteredDataSets() {
  std::vector<std::pair<char, int>> all;
  for (const auto& [key, fn] : R().readers) all.push_back(key);
  for (const auto& [letter, fn] : R().letters) all.push_back({letter, -1});
  return all;
}

LetterReaderFn FindLetterReader(char letter) {
  auto it = R().letters.find(letter);
  return it == R().letters.end() ? nullptr : it->second;
}

void RunAllDefaults() {
  R().lines.clear();
  R().firstOfLetter.clear();
  for (DefaultsFn fn : R().defaults) fn();
}

void NoteDataSetLine(char letter, int number, int line) {
  R().lines[{letter, number}] = line;
  R().firstOfLetter.try_emplace(letter, line);
}

int LastLineOf(char letter, int number) {
  auto it = R().lines.find({letter, number});
  return it == R().lines.end() ? 0 : it->second;
}

int FirstLineOfLetter(char letter) {
  auto it = R().firstOfLetter.find(letter);
  return it == R().firstOfLetter.end() ? 0 : it->second;
}

void RunAfterReadChecks() {
  for (auto& c : R().checks) c.second();
}

}  // namespace telvo
