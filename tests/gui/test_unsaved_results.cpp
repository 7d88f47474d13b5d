// What a computation leaves in memory that no file holds (the flow, the
// concentrations, the bed): marked, said in the status line, and asked
// about by every command that would replace or drop it.  A table: the
// computations that leave their results unwritten (and one that writes them
// all) against the commands that replace or drop them, each answered with
// Cancel, which must keep what was computed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The sand bed of one size that a sediment run changes in its one step.
constexpr char kResultsSediment[] = "F 33 10 1\nK 1 1 50000\nF 37 1\nF 64 30\nS 1 0.0002 0.025\nN 0 1 1.0\n";

struct Computation {
  const char* name;
  const char* letters;  // the initial run's
  std::string extra;    // the control lines after the channel's
  int compute;          // the Compute command, 0 where the letters computed
  std::vector<Unsaved> left;  // what it leaves that no file holds
};

const Computation kComputations[] = {
    // The steady flow writes `result` only once it has converged.
    {"steady Waterflow stopped at K 1", "UYH", "K 1 2 50000\n", 32785, {Unsaved::Flow}},
    // A transient flow writes none at its end.
    {"transient Waterflow", "UYH", "F 33 10 1\nK 1 1 50000\n", 32785, {Unsaved::Flow}},
    // The initial run's W without an M after it.
    {"letter W without M", "UYHW", "K 1 2 50000\n", 0, {Unsaved::Flow}},
    // The water quality writes no `compres` (E wrote the start values); the
    // inflow brings the constituent in.
    {"Waterquality", "UYHE", "F 33 10 1\nK 1 1 50000\nF 50 1\nM 1 0 1.0\n", 32787, {Unsaved::Concentrations}},
    // The sediments write `con2res`, and with P 10 the result and the bed
    // as result.000 and bedres.000, which no Read command reads.
    {"Sediments with numbered results", "UYH", std::string(kResultsSediment) + "P 10 1\n", 32786,
     {Unsaved::Flow, Unsaved::Bed}},
    // Without P 10 they write `result`, `bedres.t` and `con2res` at their
    // end: nothing is left, nothing is asked.
    {"Sediments", "UYH", kResultsSediment, 32786, {}},
};

// The commands that replace or drop what was computed, with what they
// replace, and last those that edit the block grid the cells were built on
// but keep the cells and their values (the bed's levels are the grid's,
// which such an edit may move: the user's edit, not a drop).
struct Command {
  const char* name;
  int id;  // 0: closing the window
  std::vector<Unsaved> replaces;
  bool editsGrid = false;
};

const Command kCommands[] = {
    {"Read result file", 32825, {Unsaved::Flow}},
    {"Read unstruc file", 32774, {Unsaved::Flow, Unsaved::Concentrations, Unsaved::Bed}},
    {"Read compres/con2res", 32827, {Unsaved::Concentrations}},
    {"3D Grid", 32792, {Unsaved::Flow, Unsaved::Concentrations}},
    {"closing the window", 0, {Unsaved::Flow, Unsaved::Concentrations, Unsaved::Bed}},
    {"Generate > Elliptic", 32789, {}, true},
    {"Rotate+", 32990, {}, true},
    {"Delete last block", 33027, {}, true},
};

// The bytes of what `kind` holds in memory.
std::string Bytes(Unsaved kind) {
  std::string bytes;
  const auto add = [&bytes](const auto& a) {
    if (!a.empty()) bytes.append(reinterpret_cast<const char*>(a.data()), a.size() * sizeof(*a.data()));
  };
  switch (kind) {
    case Unsaved::Flow:
      for (const auto* a : {&Cvelx, &Cvely, &Cvelz, &Ckinen, &Cepsilon, &Pres, &Fflux}) add(*a);
      break;
    case Unsaved::Concentrations:
      add(Cwq);
      add(Cconc);
      break;
    case Unsaved::Bed:
      add(GridZ);
      add(Broughness);
      add(BSedDistrib);
      break;
    default: break;
  }
  return bytes;
}

// The results, in the order of the enum.
const std::vector<Unsaved> kResults = {Unsaved::Flow, Unsaved::Concentrations, Unsaved::Bed};

std::vector<std::string> AllBytes() {
  std::vector<std::string> all;
  for (Unsaved kind : kResults) all.push_back(Bytes(kind));
  return all;
}

// Of AllBytes.
const std::string& Of(const std::vector<std::string>& all, Unsaved kind) {
  return all[std::find(kResults.begin(), kResults.end(), kind) - kResults.begin()];
}

std::string ResultLine(Unsaved kind) { return std::string("- ") + UnsavedWhat(kind) + " (" + UnsavedWrittenBy(kind) + ")"; }

// The question among the boxes a command showed: the one that lists what
// no file holds ("" when none asked).
std::string ResultsQuestion(const std::vector<ModalSeen>& seen) {
  for (const ModalSeen& m : seen) {
    const std::string text = m.text.toStdString();
    if (text.find("not written to a file") != std::string::npos || text.find(UnsavedEditsText) != std::string::npos)
      return text;
  }
  return "";
}

class UnsavedResults : public testing::TestWithParam<int> {};

}  // namespace

// Each computation marks what it left unwritten and says so in the status
// line; each command that replaces or drops it asks first, naming it and the
// command that writes it, and Cancel (the box closed without a choice)
// keeps it to the byte.  The program before asked nothing: Read result
// file put the flow of `result` back over a flow computed since, and the
// program ended with it.  A command that replaces none of it asks nothing.
TEST_P(UnsavedResults, EveryCommandThatDropsAResultAsksFirst) {
  const Computation& c = kComputations[GetParam()];
  SCOPED_TRACE(c.name);
  TempDir d;
  CopyChannel(d.path, c.letters, c.extra);
  ExpectDesktopChild(d.path, [&c] {
    const std::vector<std::string> started = AllBytes();
    if (c.compute != 0) {
      CHILD_EXPECT(RunAnsweringModals([&c] { Router().Run(c.compute); }).empty());
      CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0 && !TheDesktop.document->Watching(); }, 120));
    } else {
      CHILD_EXPECT(WaitUntil([] { return TheDesktop.document->InitialRunTold(); }, 60));
    }
    // What it computed is in memory (the letters computed before the start
    // was seen), and the status says what no file holds.
    if (c.compute != 0)
      for (Unsaved kind : c.left) CHILD_EXPECT(Bytes(kind) != Of(started, kind));
    std::string status = GetMessageText();
    for (Unsaved kind : kResults) {
      const bool left = std::find(c.left.begin(), c.left.end(), kind) != c.left.end();
      const bool said = status.find(UnsavedWhat(kind)) != std::string::npos;
      if (left != said) ChildFail(__FILE__, __LINE__, std::string(UnsavedWhat(kind)) + ": status " + status);
    }
    if (!c.left.empty() && status.find("Not written to a file: ") == std::string::npos)
      ChildFail(__FILE__, __LINE__, "status: " + status);
    CHILD_EXPECT(TheDesktop.frame->isWindowModified() == !c.left.empty());

    for (const Command& command : kCommands) {
      const std::vector<std::string> before = AllBytes();
      const int id = command.id;
      const std::string asked = ResultsQuestion(RunAnsweringModals([id] {
        if (id == 0)
          TheDesktop.frame->close();
        else
          Router().Run(id);
      }));
      std::vector<Unsaved> dropped;
      for (Unsaved kind : command.replaces)
        if (std::find(c.left.begin(), c.left.end(), kind) != c.left.end()) dropped.push_back(kind);
      const std::string where = std::string(command.name) + ": ";
      if (dropped.empty() != asked.empty()) ChildFail(__FILE__, __LINE__, where + "asked \"" + asked + "\"");
      for (Unsaved kind : kResults) {
        const bool listed = asked.find(ResultLine(kind)) != std::string::npos;
        const bool drops = std::find(dropped.begin(), dropped.end(), kind) != dropped.end();
        if (listed != drops) ChildFail(__FILE__, __LINE__, where + "lists " + UnsavedWhat(kind) + "? " + asked);
      }
      // Cancelled, or not asked because it replaces none of them: what no
      // file holds is as it was.
      for (Unsaved kind : c.left)
        if (!(command.editsGrid && kind == Unsaved::Bed) && Bytes(kind) != Of(before, kind))
          ChildFail(__FILE__, __LINE__, where + "changed " + UnsavedWhat(kind));
      // With nothing to ask about, the window closes.
      if (!TheDesktop.frame->isVisible()) {
        CHILD_EXPECT(id == 0 && c.left.empty());
        return;
      }
    }
    // Discard lets it go.
    RunModalSteps([] { TheDesktop.frame->close(); }, {[](QWidget* box) {
                    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                      if (b->text() == "Discard") return b->click();
                  }});
    CHILD_EXPECT(!TheDesktop.frame->isVisible());
  });
}

INSTANTIATE_TEST_SUITE_P(Computations, UnsavedResults,
                         testing::Range(0, (int)(sizeof kComputations / sizeof kComputations[0])));

// Answered with the command's own button, the command does what it was
// asked and the mark goes: the flow read back is the file's, and one that a
// new cell list left numbered by cells no longer there is no computed flow
// any more.  Write result file holds it whatever name it gives: with P 10
// the next numbered one, which the status line names.
TEST(UnsavedResults, GoingOnOrWritingClearsTheMark) {
  struct Row {
    const char* name;
    std::string extra;
    int command;
    const char* answer;  // "" where the command asks nothing
  };
  const Row rows[] = {
      {"Read result file", "", 32825, "Read"},
      {"3D Grid on an edited grid", "", 32792, "Build"},
      {"Write result file with P 10", "P 10 1\n", 32826, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir d;
    CopyChannel(d.path, "UYHM", "K 1 2 50000\n" + row.extra);
    ExpectDesktopChild(d.path, [&row] {
      CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32785); }).empty());
      CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0 && !TheDesktop.document->Watching(); }, 120));
      CHILD_EXPECT(UnsavedList() == ResultLine(Unsaved::Flow));
      const std::string computed = Bytes(Unsaved::Flow);
      // An edited grid builds other cells.
      if (row.command == 32792) CHILD_EXPECT(Router().Run(32990));  // Rotate+
      int asked = 0;
      if (*row.answer) {
        asked = RunModalSteps([&row] { Router().Run(row.command); }, {[&row](QWidget* box) {
                                for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                                  if (b->text() == row.answer) return b->click();
                              }});
      } else {
        CHILD_EXPECT(RunAnsweringModals([&row] { Router().Run(row.command); }).empty());
        if (GetMessageText().find("result.0") == std::string::npos)
          ChildFail(__FILE__, __LINE__, "status: " + GetMessageText());
      }
      CHILD_EXPECT(asked == (*row.answer ? 1 : 0));
      if (row.command == 32825) CHILD_EXPECT(Bytes(Unsaved::Flow) != computed);
      const std::vector<Unsaved> left = UnsavedEdits();
      CHILD_EXPECT(std::find(left.begin(), left.end(), Unsaved::Flow) == left.end());
    });
  }
}

// A sediment run with a binary result ("F 48" 15) writes `resultb` and no
// `bedres.t`: the bed stays in no file, and Write in the close question,
// which runs Write result file, says why it could not write it and keeps
// the window.
TEST(UnsavedResults, ABedNoWriterWritesIsSaidAndKept) {
  TempDir d;
  CopyChannel(d.path, "UYH", std::string(kResultsSediment) + "F 48 15\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32786); }).empty());
    CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0 && !TheDesktop.document->Watching(); }, 120));
    CHILD_EXPECT(FileExists("resultb") && !FileExists("bedres.t"));
    CHILD_EXPECT(UnsavedList() == ResultLine(Unsaved::Bed));
    std::vector<std::string> told;
    RunModalSteps([] { TheDesktop.frame->close(); },
                  {[](QWidget* box) {
                     for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                       if (b->text() == "Write") return b->click();
                   },
                   [&told](QWidget* warning) {
                     told.push_back(Shown(warning, 1002).toStdString());
                     Press(warning, 1);
                   }});
    CHILD_EXPECT(told.size() == 1 && told[0].rfind("The computed bed is not written: with F 48 15", 0) == 0);
    CHILD_EXPECT(TheDesktop.frame->isVisible() && UnsavedList() == ResultLine(Unsaved::Bed));
  });
}
