// The control-file reader frame: data-set modules register their defaults,
// their readers by letter and number, and their checks after reading.
//
//   - F, G, K, P, W, H: the frame reads the number with the letter's format
//     and calls the reader registered for that number; a number without one
//     goes to the letter's reader when one is registered (H), else it is
//     skipped silently and its values are read as top-level text.
//   - I, L, M, N, Q, S: the frame reads the letter's number(s) and calls the
//     letter's reader with them.
//   - T: the reader is called right after the letter.
//   - B: second pass only, built into the frame.
// When no number can be read after a letter, the letter is a comment.
#pragma once

#include <utility>
#include <vector>

namespace telvo {

using DefaultsFn = void (*)();
using NumberedReaderFn = void (*)(int number);
using LetterReaderFn = void (*)(const int* numbers, int count);
using CheckFn = void (*)();

bool RegisterDefaults(DefaultsFn fn);
bool RegisterReader(char letter, int number, NumberedReaderFn fn);
bool RegisterLetterReader(char letter, LetterReaderFn fn);
// Checks after the first pass run after the frame's own checks, ordered by
// letter and number (F before G; F 91 before F 130 before F 260 ...).
bool RegisterAfterReadCheck(char letter, int number, CheckFn fn);

// How a data set given again stands to the one given before:
//   - one record (every data set not registered here): its values replace
//     those in force, and the last one given wins;
//   - keyed: its first `keyValues` values choose the record it fills (the
//     group of F 237, the size of M after its group): given again with the
//     same key it replaces that record, with another key it fills another.
//     The numbers the frame reads after a letter (S 2, N 0 1, H 3, Q 0 1)
//     are part of the data set's name, so a data set keyed by them alone is
//     one record per name;
//   - rows: each one adds a row to a table (G 13, W 6, Q 1 …), and none
//     replaces another.
// `number` -1 stands for every number of a letter's own reader; a rule for
// one number overrides it (Q 0, the names, among the Q rows).
struct RepeatRule {
  bool rows = false;
  int keyValues = 0;
};
bool RegisterKeyValues(char letter, int number, int keyValues);
bool RegisterRows(char letter, int number);
RepeatRule RepeatRuleOf(char letter, int number);

NumberedReaderFn FindReader(char letter, int number);
// Every data set a reader is registered for, in order: (letter, number) for
// a numbered reader, (letter, -1) for a letter's own reader.
std::vector<std::pair<char, int>> RegisteredDataSets();
LetterReaderFn FindLetterReader(char letter);
void RunAllDefaults();
void RunAfterReadChecks();

// Where the data sets stood in `control`, for the checks after reading that
// name them: the frame notes the line of each data set it read (RunAllDefaults
// forgets them).  0: no such data set.
void NoteDataSetLine(char letter, int number, int line);
int LastLineOf(char letter, int number);  // the one that counts
int FirstLineOfLetter(char letter);  // any number

}  // namespace telvo

// Registers at static-initialisation time from any engine source file.  The
// flag's name is numbered by the compilation, not by the line: files
// compiled in one batch (a unity build) register on the same lines.
#define TELVO_CONCAT2(a, b) a##b
#define TELVO_CONCAT(a, b) TELVO_CONCAT2(a, b)
#define TELVO_REGISTER(expr) \
  static const bool TELVO_CONCAT(telvo_registered_, __COUNTER__) = (expr)
