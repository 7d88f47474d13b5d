#include "control/run_letter_notes.h"

#include <cstring>
#include <vector>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/value_scan.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// The run letters that do something; D, J, K, L, P, Q and T do nothing.
constexpr const char* kActingLetters = "CEFGHIMNORSUVWXY";

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
// The letters F 2 takes, whether they act or not: a capital C to Y.
bool IsRunLetter(char c) { return c >= 'C' && c <= 'Y'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool Opens(char c) { return c == '(' || c == '[' || c == '{'; }
bool Closes(char c) { return c == ')' || c == ']' || c == '}'; }

// The bracketed note that opens at place `open`, up to its closing bracket
// (or the end of the text): "(run S)".
std::string Bracketed(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t p = open; p < text.size(); ++p) {
    if (Opens(text[p])) ++depth;
    if (Closes(text[p]) && --depth == 0) return text.substr(open, p - open + 1);
  }
  return text.substr(open);
}

// The notes of the text read last, with the text they belong to.
struct KeptNotes {
  char runChoice[sizeof RunChoice] = {};
  std::array<std::string, 10> notes;
  int line = 0;
};
KeptNotes Kept;

void ForgetRunLetterNotes() { Kept = KeptNotes(); }

}  // namespace

std::array<std::string, 10> RunLetterNotes(const std::string& text) {
  std::array<std::string, 10> notes;
  std::vector<size_t> open;  // the brackets not closed yet
  // Where the word that gives the letters begins: the first word with a
  // letter that acts and is not a note itself.
  size_t lettersWord = std::string::npos;
  for (size_t p = 0; p < text.size() && p < notes.size(); ++p) {
    const char c = text[p];
    if (Opens(c)) open.push_back(p);
    if (Closes(c) && !open.empty()) open.pop_back();
    if (!std::strchr(kActingLetters, c) || c == '\0') continue;
    const size_t blank = text.find_last_of(' ', p);
    const size_t a = blank == std::string::npos ? 0 : blank + 1;
    const std::string word = text.substr(a, text.find(' ', a) - a);
    bool capitalAndLower = false;
    for (size_t q = a; q <= p && !capitalAndLower; ++q)
      capitalAndLower = IsUpper(text[q]) && q + 1 < text.size() && IsLower(text[q + 1]);
    // The first byte of the word before the letter that is neither a run
    // letter nor a blank: a note glued to the letters ("UYHWM-FINAL").
    size_t joint = a;
    while (joint < p && IsRunLetter(text[joint])) ++joint;
    if (!open.empty())
      notes[p] = Bracketed(text, open.front());
    else if (capitalAndLower)
      notes[p] = word;
    else if ((lettersWord == std::string::npos || lettersWord == a) && joint < p)
      notes[p] = text.substr(joint, a + word.size() - joint);
    else if (lettersWord == std::string::npos || lettersWord == a)
      lettersWord = a;
    else if (word.size() > 1)
      notes[p] = word;
    // X ends the program: the letters after it never run, so no note there
    // gives one.
    if (c == 'X') break;
  }
  return notes;
}

void KeepRunLetterNotes(const std::string& text, int line) {
  std::memcpy(Kept.runChoice, RunChoice, sizeof RunChoice);
  Kept.notes = RunLetterNotes(text);
  Kept.line = line;
  // One warning per note, its letters in the order they run.
  struct NoteLetters {
    std::string note, letters;  // letters: "'F', 'I', 'N'"
  };
  std::vector<NoteLetters> said;
  for (size_t p = 0; p < Kept.notes.size(); ++p) {
    const std::string& note = Kept.notes[p];
    if (note.empty()) continue;
    if (said.empty() || said.back().note != note) said.push_back({note, ""});
    std::string& letters = said.back().letters;
    letters += std::string(letters.empty() ? "'" : ", '") + text[p] + "'";
  }
  for (const NoteLetters& n : said)
    BoogieAndTerminal(
        Text("Warning: F 2 on line %d runs %s, taken from '%s'", line, n.letters.c_str(), n.note.c_str()));
}

void WarnLettersAfterNonAscii(int place, const std::string& rest, int line) {
  std::string letters;
  int count = 0;
  for (size_t k = 1; k < rest.size() && place + (int)k < 10; ++k)
    if (rest[k] != '\0' && std::strchr(kActingLetters, rest[k])) {
      letters += std::string(count++ ? ", '" : "'") + rest[k] + "'";
    }
  if (count == 0) return;
  const std::string word = QuotedWord(rest.substr(0, rest.find_first_of(" \t")));
  BoogieAndTerminal(Text("Warning: F 2 on line %d ends its letters at %s: %s %s not run", line, word.c_str(),
                         letters.c_str(), count == 1 ? "does" : "do"));
}

std::string RunLetterFromNote(int pos) {
  if (pos < 0 || pos >= (int)Kept.notes.size() || Kept.notes[pos].empty()) return "";
  if (std::memcmp(Kept.runChoice, RunChoice, sizeof RunChoice) != 0) return "";
  return Text("letter %c of F 2 on line %d is taken from '%s'", RunChoice[pos], Kept.line, Kept.notes[pos].c_str());
}

TELVO_REGISTER(RegisterDefaults(ForgetRunLetterNotes));

}  // namespace telvo
