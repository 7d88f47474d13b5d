// The run letters of "F 2" that a note on its line gives, not the user: the
// ten places after the number run whatever stands there, so a word of a note
// in them runs its capitals.  Such a letter is warned when the file is read,
// and a refusal it causes names the word.
#pragma once

#include <array>
#include <string>

namespace telvo {

// For each of the ten places that run (0 to 9) of the F 2 text `text` (as
// stored, a word cut by the twentieth place made whole), the note that gives
// the letter there, "" where the user gave it or the place runs nothing.
// A letter that acts comes from a note when it stands inside brackets
// ("(run S)"), in a word from a capital followed by lower case on ("Flow"),
// after a byte of its word that is neither a run letter (C to Y) nor a blank
// (a note glued to the letters: "UYHWM-FINAL", "UYHWM,NEW"; the note is the
// word from that byte on, "-FINAL"), or in a word after the letters' own
// that is longer than one letter ("UYHWM FINAL", "V2"); letters between
// blanks ("U Y H W M", "UYHWM X") are the user's.
std::array<std::string, 10> RunLetterNotes(const std::string& text);

// F 2's reader: keeps the notes of its text, read on `line`, and warns each
// note with the letters taken from it ("Warning: F 2 on line 5 runs 'F', 'I',
// 'N', taken from 'FINAL'").
void KeepRunLetterNotes(const std::string& text, int line);

// F 2's text ended at a byte that is not ASCII (stored at `place`, 0 to 19;
// `rest` is that byte and what follows it on its line): the letters that act
// in the ten places after it run nothing, though a blank there would have
// let them run ("UYH–WM" with an en dash).  A warning names them: "Warning:
// F 2 on line 5 ends its letters at '–WM' (U+2013 is not ASCII): 'W', 'M' do
// not run".
void WarnLettersAfterNonAscii(int place, const std::string& rest, int line);

// "letter S of F 2 on line 5 is taken from 'STEADY'" when the run letter at
// place `pos` of `RunChoice` comes from a note, else "" (also when
// `RunChoice` is no longer the text read).
std::string RunLetterFromNote(int pos);

}  // namespace telvo
