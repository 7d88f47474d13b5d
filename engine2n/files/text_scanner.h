// Number-by-number reading of a text input file that counts its lines, for
// the readers that name the line of what they refuse.  Values are separated
// by any white space, as the C scans read them, but each value is a whole
// word: "5o.0", "0.0." and "5x2" are not numbers (a scan would read 5, 0.0
// and 5 and leave the rest for the next value), nor is "nan" or "inf", nor an
// integer written with a decimal point.
#pragma once

#include <cstdio>
#include <string>

namespace telvo {

class TextScanner {
 public:
  // Reads from `f` (not closed here), whose CRLF line ends read as LF; no
  // other thread reads it, so its characters are taken without the lock.
  explicit TextScanner(FILE* f) : f_(f) {}

  enum class Got { Value, End, NotNumber };
  Got Int(int& v);
  Got Real(double& v);

  // The line of the last word read, or the last line when the file ended.
  int line() const { return line_; }
  // The last word read, cut to 24 characters, for a message.
  const std::string& word() const { return word_; }
  // After a value: true when a line end followed it directly (the row
  // layouts that end a row at its line end).
  bool lineEnded() const { return lineEnded_; }
  // True when only blanks are left on the line (or the file has ended): the
  // blanks are skipped, the line end is not.
  bool AtLineEnd();
  // After a failed read: "the file ends", "'5o.0' is not a number", "'nan'
  // is not a finite number", "'2.5' is not a whole number", "'9999999999'
  // is too large".
  std::string Problem() const;

  // What follows the last record of a file: nothing but white space ending
  // with a line end (End), white space or nothing after a last line that
  // lacks its end, as in a file cut inside its last number (EndInsideLine),
  // or text, whose first bytes word() and line() then give (Text).  Only
  // those bytes are read: a tail of any length is never read in full.
  enum class Rest { End, EndInsideLine, Text };
  Rest RestOfFile();

 private:
  bool NextWord();
  // Skips white space up to the next word and notes its line; the word's
  // first byte, or EOF at the end of the file.
  int SkipBlanks();

  FILE* f_;
  int line_ = 1;
  // The line of the next character to read.
  int nextLine_ = 1;
  bool lineEnded_ = false;
  // The last character taken was a line end.
  bool afterLineEnd_ = false;
  bool ended_ = false;
  bool wantedInt_ = false;
  std::string word_;
};

// A word of the file as a message shows it: in quotes, cut to 24 characters
// ("..." after them), the bytes that are not printable as '?'.
std::string ShownWord(const std::string& word);
// Why `word` is not the number wanted there (an integer when `wantedInt`):
// "'5o.0' is not a number", "'nan' is not a finite number", "'2.5' is not a
// whole number", "'9999999999' is too large".
std::string WordProblem(const std::string& word, bool wantedInt);

}  // namespace telvo
