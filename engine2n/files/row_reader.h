// Line-by-line reading of the row files that a run writes and a later run
// reads back (`result`, `bedres`, `compres`, `con2res`, `fracres`): one
// record per line, its values separated by blanks or tabs.  A line is taken
// whole, so that a record with a value too few or too many is refused on its
// own line instead of shifting every later value; each value is a whole word
// read strictly ("5o.0", "nan", "1e999" and "2.5" for an integer are not
// numbers).  Blank lines between records are white space.
//
// A refusal names the file's first words, the line and what was expected
// there ("Error reading result file, line 13: '5o.0' is not a number,
// expected ..."), as the status text and the last line of `boogie`.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace telvo {

class RowReader {
 public:
  // `f` (not closed here) reads CRLF as LF (OpenTextForReading);
  // `firstWords` begin every refusal ("Error reading result file").
  RowReader(FILE* f, const char* firstWords) : f_(f), firstWords_(firstWords) {}

  // Takes the next line, whatever it holds; false at the end of the file.
  bool NextLine();
  // Takes the next line that holds a word; false at the end of the file.
  bool NextRow();
  // The line taken last (from 1; 1 for an empty file).
  int line() const { return line_ > 0 ? line_ : 1; }

  // The next value of the line; false (see Refuse) when the line has ended
  // or the word is not such a number.
  bool Int(int& v);
  bool Real(double& v);
  // The next word of the line as it stands; false at the line's end.
  bool Word(std::string& w);
  // The next word, which must be `word` (a record's letter); false (see
  // Refuse) otherwise.
  bool Expect(const char* word);
  // True when no word is left on the line; false (see Refuse) otherwise.
  bool End();
  // After the file ended where a record was expected.
  void Ended() { problem_ = "the file ends"; }
  // After the last record, once NextRow found no more: 0 when the file's
  // last line ended with its line end, as every line the engine writes does;
  // otherwise `code` with the refusal "FIRST WORDS, line N: the file ends
  // inside the last line" (the file was cut, perhaps inside its last
  // number).
  int RefuseCutEnd(int code) const;

  // "FIRST WORDS, line N: PROBLEM, expected EXPECTED" for the last value or
  // line end that failed; returns `code`.
  int Refuse(int code, const std::string& expected) const;
  // "FIRST WORDS, line N: TEXT" for a record that read but does not fit.
  int RefuseLine(int code, const char* fmt, ...) const __attribute__((format(printf, 3, 4)));

 private:
  bool NextWord();

  FILE* f_;
  const char* firstWords_;
  std::string text_;  // the line, without its line end
  std::size_t at_ = 0;
  int line_ = 0;
  bool lineEnded_ = true;  // the line taken last ended with a line end
  std::string word_;
  std::string problem_;
};

// What a check of a reader made ahead of its letter returns when the rest of
// what the read refuses depends on what comes before it (a grid the read
// rebuilds, a file that a letter before it writes): the read decides.
inline constexpr int kLeftToTheRead = 1;

// Scratch storage of `n` values for a reader that stores nothing before the
// whole file has been checked; false with the refusal ("FIRST WORDS: no
// memory for the N bytes to read it into") when the memory is lacking.
bool ScratchRoom(std::vector<double>& v, std::size_t n, const char* firstWords);

}  // namespace telvo
