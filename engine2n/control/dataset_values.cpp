/*
 * Keeps what is known of the data set being read: its start in the control file, the places of its
 * values and the notes for its warnings. BeginDataSet clears this shared state and has to run
 * before the values are scanned. The queries afterwards turn the stored file positions back into
 * text and line numbers, so they answer for the latest data set only.
 */
#include "control/dataset_values.h"

#include <cstdio>
#include <string>

#include "control/scan_state.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/boogie.h"
#include "model/strict_number.h"
#include "model/text_input.h"
#include "model/trim.h"

namespace telvo {

using namespace reading;

void BeginDataSet(bool firstValueNeeded) {
  BadValue = BadValueNote{};
  Note = EndNote{};
  ValuesSeen.clear();
  ConversionsSeen.clear();
  TextsNoted.clear();
  InForceNoted.clear();
  FirstValueNeeded = firstValueNeeded;
  DataSetStart = CurrentControlFile ? std::ftell(CurrentControlFile) : -1;
}

void WarnUnknownDataSet(char letter, int number) {
  BoogiePrintf("Unknown data set %c %d in control, line %d, ignored\n", letter, number,
               TextLineAt(CurrentControlFile, DataSetStart));
}

bool BadValuePending() { return BadValue.pending; }

std::string BadValuePlace() { return BadValue.pending ? BadValue.place : ""; }

std::string WordEndingValues() {
  FILE* f = CurrentControlFile;
  if (!f || ValuesSeen.empty()) return "";
  // A line end between the last value and the reading position means that the word stands on a
  // later line, and nothing is returned.
  const std::string between = ControlSpan(ValuesSeen.back().to, std::ftell(f));
  const std::string word = WordAhead(false);
  return !word.empty() && between.find('\n') == std::string::npos ? QuotedWord(word) : "";
}

void NoteTextValue(const std::string& text) { TextsNoted.push_back(text); }

void NoteInForce(const std::string& text) { InForceNoted = text; }

int DataSetLine() { return TextLineAt(CurrentControlFile, DataSetStart); }

int NumbersLeftOnLine() {
  const std::string rest = NumbersAhead();
  int n = 0;
  const char* p = rest.c_str();
  for (double v; ParseStrictReal(p, v) == NumberRead::Ok;) ++n;
  return n;
}

// ------------------------------------------------------- the values read --

int ValuesRead() { return (int)ValuesSeen.size(); }

std::string ValueText(int k, double v) {
  if (k >= 1 && k <= ValuesRead())
    return Trim(ControlSpan(ValuesSeen[(size_t)k - 1].from, ValuesSeen[(size_t)k - 1].to));
  return "none (" + NumberText(v) + " as before)";
}

int ValueLine(int k) {
  if (k < 1 || k > ValuesRead()) return DataSetLine();
  const ValuePlace& p = ValuesSeen[(size_t)k - 1];
  const std::string text = ControlSpan(p.from, p.to);
  // A span can open with white space, line ends included: for a line end, a blank and a 5, lead is
  // 2, and the line is that of the 5.
  const size_t lead = text.find_first_not_of(" \t\n\v\f\r");
  return TextLineAt(CurrentControlFile, p.from + (long)(lead == std::string::npos ? 0 : lead));
}

}  // namespace telvo
