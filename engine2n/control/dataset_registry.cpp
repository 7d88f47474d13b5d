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
};
Registry& R() {
  static Registry r;  // built on first use, whatever the order of initialisers
  return r;
}
}  // namespace

bool RegisterDefaults(DefaultsFn fn) {
  R().defaults.push_back(fn);
  return true;
}

bool RegisterReader(char letter, int number, NumberedReaderFn fn) {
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
  std::stable_sort(c.begin(), c.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return true;
}

NumberedReaderFn FindReader(char letter, int number) {
  auto it = R().readers.find({letter, number});
  return it == R().readers.end() ? nullptr : it->second;
}

LetterReaderFn FindLetterReader(char letter) {
  auto it = R().letters.find(letter);
  return it == R().letters.end() ? nullptr : it->second;
}

void RunAllDefaults() {
  for (DefaultsFn fn : R().defaults) fn();
}

void RunAfterReadChecks() {
  for (auto& c : R().checks) c.second();
}

}  // namespace telvo
