/*
 * Compares the monitor sets with what the rows of a run can write and returns the differences as
 * warning lines. MonitorSetNotes goes through the sets in order: a set replaced by a later one
 * gets a single note, and the others pass through LeftOut, RunInto and Outside. These three ask
 * Written, which relies on TimeoRowLetters, so the notes follow that letter list; a letter added
 * to the rows must be added there too.
 */
#include "files/timeo_notes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/model.h"
#include "model/word_list.h"

namespace telvo {

namespace {

// The limit of 25 is the one WriteTimeo keeps, so the notes speak of no item that its loop cannot
// reach.
int Items(const TimeoGroup& set) { return std::clamp(set.NoPoints, 0, 25); }

bool Written(TimeoRows rows, char letter) {
  // strchr also finds the terminator of the list, so an item with letter '\0' would count as
  // written without the first test.
  return letter != '\0' && std::strchr(TimeoRowLetters(rows), letter) != nullptr;
}

std::string LetterList(TimeoRows rows) {
  std::vector<std::string> letters;
  for (const char* l = TimeoRowLetters(rows); *l; ++l) letters.emplace_back(1, *l);
  return Listed(letters);
}

// "item 2 (k 500)", with its own line where it is not the set's.
std::string ItemName(const TimeoGroup& set, int p) {
  std::string s = "item " + std::to_string(p + 1) + " (" + MonitorItemText(set, p);
  // A PointLine of 0 adds no line number, and neither does a line that the note already names at
  // its start through Where.
  if (set.PointLine[p] != 0 && set.PointLine[p] != set.Line) s += ", line " + std::to_string(set.PointLine[p]);
  return s + ")";
}

// The columns of the set's rows, the time first.
std::string Columns(const TimeoGroup& set, TimeoRows rows) {
  std::vector<std::string> columns = {"time"};
  for (int p = 0; p < Items(set); ++p) {
    // Skipped items leave no gap in the row, so the list gives the columns as they stand: d, c, u
    // in a flow run gives time, d, u.
    if (!Written(rows, set.Letter[p])) continue;
    std::string c = MonitorItemText(set, p);
    if (set.Letter[p] == 'm') c += " (its distance and its mean)";
    if (set.Letter[p] == 'f') c += " ('Cont: B I O R' and four sums, then a new line)";
    columns.push_back(c);
  }
  return Listed(columns);
}

// "monitor set 2" for set g (from 0).
std::string SetName(int g) { return "monitor set " + std::to_string(g + 1); }

// The line of `timei` a note begins with.
std::string Where(const TimeoGroup& set) { return "Warning: timei line " + std::to_string(set.Line) + ": "; }

// Sets that start at the time of the next: the later one is used from that
// time on, so no row ever writes the earlier.
int ReplacedBy(const TimeoGroup* sets, int count, int g) {
  // Only neighbours with exactly the same time are followed: for times 0, 50, 50, 80, set index 1
  // gives 2, while index 0 gives itself, which means not replaced.
  int later = g;
  while (later + 1 < count && sets[later + 1].Time == sets[g].Time) ++later;
  return later;
}

void LeftOut(std::vector<std::string>& notes, const TimeoGroup& set, int g, TimeoRows rows, const std::string& run) {
  const std::string name = SetName(g);
  // With no rows at all, one note covers the whole set instead of a list of its items; an empty
  // set gets none.
  if (rows == TimeoRows::None) {
    if (Items(set) > 0) notes.push_back(Where(set) + run + " writes no timeo row: no item of " + name + " is written");
    return;
  }
  std::vector<std::string> out;
  for (int p = 0; p < Items(set); ++p)
    if (!Written(rows, set.Letter[p])) out.push_back(ItemName(set, p));
  if (out.empty()) return;
  notes.push_back(Where(set) + "the timeo rows of " + run + " write " + LetterList(rows) + " only; " + name +
                  " leaves out " + Listed(out) + ": its rows hold " + Columns(set, rows));
}

// An m item writes "%10.6e %10.6e" and no blank: a value after it runs into
// its mean.
void RunInto(std::vector<std::string>& notes, const TimeoGroup& set, int g, TimeoRows rows) {
  for (int p = 0; p < Items(set); ++p) {
    if (set.Letter[p] != 'm' || !Written(rows, 'm')) continue;
    // Items that are not written put nothing between the two values, so the search passes over
    // them: for m, c, u in a flow run, the value of u is the one that follows the mean. An m item
    // with no written item after it needs no note.
    int next = p + 1;
    while (next < Items(set) && !Written(rows, set.Letter[next])) ++next;
    if (next >= Items(set)) continue;
    notes.push_back(Where(set) + SetName(g) + ", " + ItemName(set, p) +
                    " ends its two numbers without a blank: the value of " + ItemName(set, next) +
                    " follows its mean directly, in the same column");
  }
}

// Items that the rows write as 0: a cell the grid does not hold, a
// constituent that "F 50" does not give.
void Outside(std::vector<std::string>& notes, const TimeoGroup& set, int g, TimeoRows rows) {
  for (int p = 0; p < Items(set); ++p) {
    const char letter = set.Letter[p];
    if (!Written(rows, letter) || letter == 'h' || letter == 'z' || letter == 'f') continue;
    const std::string item = SetName(g) + ", " + ItemName(set, p);
    const int n = set.Cell[p];
    if (letter == 'm') {
      // For an m item, Cell holds a constituent, counted from 0, while cells count from 1: with
      // NoWq 3, the numbers 0 to 2 pass.
      if (n >= 0 && n < NoWq) continue;
      notes.push_back(Where(set) + item + " names no constituent (" +
                      (NoWq > 0 ? "F 50 gives 0 to " + std::to_string(NoWq - 1) : std::string("F 50 gives none")) +
                      "): its mean holds 0");
    } else if (n < 1 || n > NoCells) {
      notes.push_back(Where(set) + item + " names no cell of the grid (" +
                      (NoCells > 0 ? "cells 1 to " + std::to_string(NoCells) : std::string("it has none")) +
                      "): its column holds 0");
    }
  }
}

}  // namespace

std::string MonitorItemText(const TimeoGroup& set, int p) {
  const char letter = set.Letter[p];
  char text[64];
  if (letter == 'h' || letter == 'z')
    std::snprintf(text, sizeof text, "%c %d %d", letter, set.I[p], set.J[p]);
  else if (letter == 'c' || letter == 'q')
    std::snprintf(text, sizeof text, "%c %d %d", letter, set.Cell[p], set.Index[p]);
  else
    std::snprintf(text, sizeof text, "%c %d", letter, set.Cell[p]);
  return text;
}

std::vector<std::string> MonitorSetNotes(const TimeoGroup* sets, int count, TimeoRows rows, const std::string& run,
                                         bool grid) {
  std::vector<std::string> notes;
  count = std::clamp(count, 0, MaxTimeoGroups);
  for (int g = 0; g < count; ++g) {
    const TimeoGroup& set = sets[g];
    // Without rows, a replaced set is not singled out here; it goes on to LeftOut, which says that
    // none of its items is written.
    if (const int later = ReplacedBy(sets, count, g); later != g && rows != TimeoRows::None && Items(set) > 0) {
      char time[32];
      std::snprintf(time, sizeof time, "%g", set.Time);
      notes.push_back(Where(set) + SetName(g) + " is never written: set " +
                      std::to_string(later + 1) + " (line " + std::to_string(sets[later].Line) +
                      ") starts at the same time, " + time + " s, and its items are written from then on");
      // The other notes describe the columns of a set's rows, and a replaced set has no rows.
      continue;
    }
    LeftOut(notes, set, g, rows, run);
    RunInto(notes, set, g, rows);
    if (grid) Outside(notes, set, g, rows);
  }
  return notes;
}

}  // namespace telvo
