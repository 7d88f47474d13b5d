/*
 * Defines the state the scanner's files share and peeks ahead in the control file. The peeks read
 * from the current position and seek back to it, except when WordAhead takes its word.
 */
#include "control/scan_state.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

FILE* CurrentControlFile = nullptr;

namespace reading {

BadValueNote BadValue;
std::vector<ValuePlace> ValuesSeen;
bool FirstValueNeeded = true;
std::vector<ConversionPlace> ConversionsSeen;
std::vector<std::string> TextsNoted;
std::string InForceNoted;
EndNote Note;
long DataSetStart = -1;

std::string ControlSpan(long from, long to) { return TextSpan(CurrentControlFile, from, to); }

std::string WordAhead(bool take) {
  FILE* f = CurrentControlFile;
  const long at = std::ftell(f);
  std::string word;
  int c;
  // Bytes after the fortieth are read but dropped, so taking a longer word still passes all of it.
  while ((c = std::fgetc(f)) != EOF && !std::isspace(c))
    if (word.size() < 40) word.push_back((char)c);
  if (c != EOF) std::ungetc(c, f);
  if (!take) std::fseek(f, at, SEEK_SET);
  return word;
}

std::string NumbersAhead() {
  FILE* f = CurrentControlFile;
  // No file, or a position that cannot be told, gives an empty text before anything is read.
  const long at = f ? std::ftell(f) : -1;
  if (at < 0) return "";
  std::string rest;
  for (int c = std::fgetc(f); c != EOF && c != '\n';) {
    if (std::isspace(c)) {
      rest.push_back((char)c);
      c = std::fgetc(f);
      continue;
    }
    std::string word;
    for (; c != EOF && !std::isspace(c); c = std::fgetc(f)) word.push_back((char)c);
    rest += word;
    const char* p = word.c_str();
    for (double v; *p && ParseStrictReal(p, v) == NumberRead::Ok;) {
    }
    // Text left at p is no number: "1 0.5 abc 7" gives "1 0.5 abc".
    if (*p) break;
  }
  std::fseek(f, at, SEEK_SET);
  return rest;
}

}  // namespace reading
}  // namespace telvo
