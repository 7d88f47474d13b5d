// What the `timeo` rows leave out of the monitor sets of `timei`: the letters
// each kind of row writes, as the writers write them, and the notes that say
// it at the start of the run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/sediment_timeo.h"
#include "files/timeo.h"
#include "files/timeo_items.h"
#include "files/timeo_notes.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/monitor_sets.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The letters `timei` takes for a monitor item.
constexpr const char* kMonitorLetters = "cdefhkmpqtuvwz";

TimeoGroup Set(double time, int line, const std::vector<MonitorItem>& items) { return MonitorSet(time, items, line); }

// The words of a row after its time: values, and "Cont:" with its letters.
int WordsAfterTime(const std::string& row) {
  std::vector<std::string> words;
  std::string w;
  // The blank added at the end closes the last word, which would otherwise be lost in a text that
  // ends without a separator.
  for (char ch : row + " ") {
    if (ch == ' ' || ch == '\n') {
      // Separators in a row, such as the trailing blank of a row and its newline, must not count
      // as an empty word.
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += ch;
    }
  }
  // The time is taken off: "2.0000e+01 1.2e-01 " has two words and gives 1. A row with only its
  // time gives 0 and an empty text -1. The count is right for a single row, as the time of a
  // second one would pass for a value.
  return (int)words.size() - 1;
}

}  // namespace

// Each letter `timei` takes, alone in a set, through the writers of both
// kinds of rows: a letter writes a value exactly when the table the notes
// read says so.
TEST(TimeoRows, TheLettersOfEachKindAreThoseItsWriterWrites) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("F 50 1\n"));
    Iter = 2;
    // The sets below start at 0 s, so each is in force at 20 s.
    stime = 20.0;
    for (const TimeoRows rows : {TimeoRows::Flow, TimeoRows::Sediment}) {
      SedimentMode = rows == TimeoRows::Sediment ? 1 : 0;
      for (const char* l = kMonitorLetters; *l; ++l) {
        NoTimeoGroups = 1;
        // The item names a cell, a grid point and constituent 0 at once, so the same numbers serve
        // a letter whichever of them it reads.
        TimeoGroups[0] = Set(0.0, 1, {{*l, 40, 5, 3, 0, 1}});
        // Begun anew for each letter: the words are counted over the whole file, and a value left
        // from the letter before would count for this one.
        CreateTimeo();
        if (rows == TimeoRows::Flow)
          WriteTimeo();
        else
          WriteSedimentTimeoRows();
        // Only the presence of a word counts, so a value of 0 is written too.
        const bool written = WordsAfterTime(ReadFile("timeo")) > 0;
        // strchr would also find the closing zero of the list, but the loop ends before it passes
        // one.
        const bool listed = std::strchr(TimeoRowLetters(rows), *l) != nullptr;
        // Equality checks both directions: a letter written but not listed fails, and so does one
        // listed but not written.
        EXPECT_EQ(written, listed) << "letter " << *l << " in " << (rows == TimeoRows::Flow ? "flow" : "sediment")
                                   << " rows: " << ReadFile("timeo");
      }
    }
    // This kind has no writer to compare with, so its list is checked alone: an empty string, not
    // a null pointer.
    CHILD_EXPECT(std::string(TimeoRowLetters(TimeoRows::None)).empty());
  });
}

// The notes on sets, kind by kind of row: what is left out and what the
// rows hold, a set that a later one of the same time replaces, an m item
// that a value runs into, and with the grid the cells and constituents it
// does not hold.
TEST(TimeoRows, TheNotesSayWhatTheRowsLeaveOut) {
  ExpectCleanChild([] {
    // Puts the edge between cells 2500 and 2501: below, k 2500 gets no note while e 2501 and u 0
    // do.
    NoCells = 2500;
    // One constituent, numbered 0, so m 0 is inside the range and m 1 outside it.
    NoWq = 1;
    const std::string flowLetters = "d, e, h, k, m, p, q, u, v, w and z";
    // `run` is the wording the notes use for the run, while `rows` picks the letters: a
    // water-quality run has the Flow rows. `grid` turns on the checks of cells and constituents.
    struct Case {
      const char* name;
      std::vector<TimeoGroup> sets;
      TimeoRows rows;
      std::string run;
      bool grid;
      std::vector<std::string> notes;
    };
    // The notes stand in the order expected: for each set what it leaves out, then an m item that
    // a value runs into, then items outside the grid. A replaced set gets only the note that says
    // so, though its t would be left out as well. In the set m, t, u, m the t writes nothing, so
    // the value after the first m is that of item 3, and the last m has none after it.
    const std::vector<Case> cases = {
        {"the trench's set in a sediment run",
         {Set(0.0, 1,
              {{'c', 500, 0, 0, 1, 1}, {'k', 500, 0, 0, 0, 1}, {'h', 10, 10, 3, 0, 1}, {'z', 10, 10, 3, 0, 1}})},
         TimeoRows::Sediment,
         "a sediment run",
         true,
         {"Warning: timei line 1: the timeo rows of a sediment run write h, z and f only; monitor set 1 leaves out "
          "item 1 (c 500 1) and item 2 (k 500): its rows hold time, h 10 3 and z 10 3"}},
        {"a flow run: c, f and t, an item on a line of its own",
         {Set(0.0, 3, {{'u', 5, 0, 0, 0, 3}, {'c', 5, 0, 0, 1, 3}, {'f', 1, 0, 0, 0, 4}, {'t', 3, 0, 0, 0, 4}})},
         TimeoRows::Flow,
         "a flow run",
         false,
         {"Warning: timei line 3: the timeo rows of a flow run write " + flowLetters +
          " only; monitor set 1 leaves out item 2 (c 5 1), item 3 (f 1, line 4) and item 4 (t 3, line 4): its rows "
          "hold time and u 5"}},
        {"every item written: no note",
         {Set(0.0, 1, {{'u', 5, 0, 0, 0, 1}, {'q', 7, 0, 0, 0, 1}, {'h', 3, 3, 2, 0, 1}})},
         TimeoRows::Flow,
         "a flow run",
         true,
         {}},
        {"a flow letter that runs no driver",
         {Set(0.0, 2, {{'u', 5, 0, 0, 0, 2}, {'v', 5, 0, 0, 0, 2}})},
         TimeoRows::None,
         "a flow run with F 68 2 (no flow driver)",
         false,
         {"Warning: timei line 2: a flow run with F 68 2 (no flow driver) writes no timeo row: no item of monitor "
          "set 1 is written"}},
        {"two sets of one time, then a later one with f",
         {Set(0.0, 1, {{'u', 5, 0, 0, 0, 1}, {'t', 1, 0, 0, 0, 1}}), Set(0.0, 2, {{'v', 5, 0, 0, 0, 2}}),
          Set(10.0, 3, {{'z', 1, 4, 2, 0, 3}, {'f', 0, 0, 0, 0, 3}, {'k', 9, 0, 0, 0, 3}})},
         TimeoRows::Sediment,
         "a sediment run",
         false,
         {"Warning: timei line 1: monitor set 1 is never written: set 2 (line 2) starts at the same time, 0 s, and "
          "its items are written from then on",
          "Warning: timei line 2: the timeo rows of a sediment run write h, z and f only; monitor set 2 leaves out "
          "item 1 (v 5): its rows hold time",
          "Warning: timei line 3: the timeo rows of a sediment run write h, z and f only; monitor set 3 leaves out "
          "item 3 (k 9): its rows hold time, z 4 2 and f 0 ('Cont: B I O R' and four sums, then a new line)"}},
        {"an m item that a value runs into, and one at the end",
         {Set(0.0, 1, {{'m', 0, 0, 0, 0, 1}, {'t', 1, 0, 0, 0, 1}, {'u', 8, 0, 0, 0, 2}, {'m', 0, 0, 0, 0, 2}})},
         TimeoRows::Flow,
         "a water-quality run",
         false,
         {"Warning: timei line 1: the timeo rows of a water-quality run write " + flowLetters +
              " only; monitor set 1 leaves out item 2 (t 1): its rows hold time, m 0 (its distance and its mean), "
              "u 8 and m 0 (its distance and its mean)",
          "Warning: timei line 1: monitor set 1, item 1 (m 0) ends its two numbers without a blank: the value of "
          "item 3 (u 8, line 2) follows its mean directly, in the same column"}},
        {"an m item in a sediment run is left out, and nothing runs into it",
         {Set(0.0, 1, {{'m', 0, 0, 0, 0, 1}, {'h', 1, 4, 2, 0, 1}})},
         TimeoRows::Sediment,
         "a sediment run",
         true,
         {"Warning: timei line 1: the timeo rows of a sediment run write h, z and f only; monitor set 1 leaves out "
          "item 1 (m 0): its rows hold time and h 4 2"}},
        {"cells and constituents the grid does not hold",
         {Set(0.0, 1,
              {{'u', 0, 0, 0, 0, 1}, {'e', 2501, 0, 0, 0, 1}, {'k', 2500, 0, 0, 0, 1}, {'m', 1, 0, 0, 0, 1},
               {'h', 0, 0, 0, 0, 1}})},
         TimeoRows::Flow,
         "a flow run",
         true,
         {"Warning: timei line 1: monitor set 1, item 4 (m 1) ends its two numbers without a blank: the value of "
          "item 5 (h 0 0) follows its mean directly, in the same column",
          "Warning: timei line 1: monitor set 1, item 1 (u 0) names no cell of the grid (cells 1 to 2500): its "
          "column holds 0",
          "Warning: timei line 1: monitor set 1, item 2 (e 2501) names no cell of the grid (cells 1 to 2500): its "
          "column holds 0",
          "Warning: timei line 1: monitor set 1, item 4 (m 1) names no constituent (F 50 gives 0 to 0): its mean "
          "holds 0"}},
        {"the same without the grid: only what timei and the rows decide",
         {Set(0.0, 1, {{'u', 0, 0, 0, 0, 1}, {'e', 2501, 0, 0, 0, 1}})},
         TimeoRows::Flow,
         "a flow run",
         false,
         {}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::vector<std::string> got =
          MonitorSetNotes(c.sets.data(), (int)c.sets.size(), c.rows, c.run, c.grid);
      // The whole list is compared, so an extra note or another order fails, and an empty list
      // demands silence. The last case repeats u 0 and e 2501 with `grid` false and expects none,
      // although NoCells is still 2500.
      EXPECT_EQ(got, c.notes);
    }
  });
}
