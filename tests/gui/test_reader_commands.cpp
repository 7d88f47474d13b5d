// A reader's fatal refusal ends `telvo2-engine`, but not the desktop program
// in the middle of the user's work: the desktop's reader commands, the
// readers of its start-up and the inputs a computation reads before it
// computes show it in the warning box and go on.  Where the refusal came
// before anything was kept, the model is as it was; where the model had
// changed already, the box says what changed and that the files on disk are
// untouched.  Either way the refusal is the last line of `boogie`, as the
// engine writes it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/reader_command.h"
#include "gui/shell/router.h"
#include "gui/shell/stop_reason.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/view/verify.h"
#include "gui/view/view_state.h"
#include "model/boogie.h"
#include "model/memory_limit.h"
#include "model/model.h"
#include "model/runstate.h"
#include "runctl/startup.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// `name` made a FIFO, the file itself kept aside.
void MakeFifo(const char* name) {
  std::rename(name, (std::string(name) + ".kept").c_str());
  if (mkfifo(name, 0644) != 0) ChildFail(__FILE__, __LINE__, std::string("mkfifo ") + name);
}

// `name` a symbolic link to `to`, the file itself kept aside.
void MakeLink(const char* name, const char* to) {
  std::rename(name, (std::string(name) + ".kept").c_str());
  if (symlink(to, name) != 0) ChildFail(__FILE__, __LINE__, std::string("symlink ") + name);
}

void PutBack(const char* name) {
  std::remove(name);
  std::rename((std::string(name) + ".kept").c_str(), name);
}

long long SizeOf(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 ? (long long)st.st_size : -1;
}

struct RefusedRead {
  const char* name;
  std::function<void()> before;  // makes the refusal
  int id;                        // the command
  std::function<std::string()> refusal;
  bool changed;  // whether the model had changed when it came
  std::function<void()> after;   // puts the case back
};

const char* const kNothingKept = "\n\nNothing of it was kept: the program goes on with what it held.";

std::string Fifo(const char* file) {
  return std::string("Error reading ") + file + " file: '" + file + "' is a FIFO, not a regular file";
}

}  // namespace

TEST(ReaderCommands, AFatalRefusalIsToldAndTheProgramGoesOn) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    const int cells = NoCells;
    const double x = GridX[5][3];
    const std::vector<RefusedRead> rows = {
        {"unstruc a FIFO", [] { MakeFifo("unstruc"); }, 32774, [] { return Fifo("unstruc"); }, false,
         [] { PutBack("unstruc"); }},
        {"result a FIFO", [] { MakeFifo("result"); }, 32825, [] { return Fifo("result"); }, false,
         [] { PutBack("result"); }},
        {"geodata a FIFO", [] { mkfifo("geodata", 0644); }, 32856, [] { return Fifo("geodata"); }, false,
         [] { std::remove("geodata"); }},
        // Not a fatal refusal, and told in the same box: it had only set the
        // status line.
        {"geodata a link to itself", [] { CHILD_EXPECT(symlink("geodata", "geodata") == 0); }, 32856,
         [] { return std::string("Error reading geodata file: cannot open file 'geodata' (Too many levels of symbolic links)"); },
         false, [] { std::remove("geodata"); }},
        {"Bed levels, geodata a FIFO", [] { mkfifo("geodata", 0644); }, 32944, [] { return Fifo("geodata"); },
         false, [] { std::remove("geodata"); }},
        // The import had waited for a writer that never came.
        {"Add block from koosurf, koosurf a FIFO", [] { mkfifo("koosurf", 0644); }, 33020,
         [] { return Fifo("koosurf"); }, false, [] { std::remove("koosurf"); }},
        // Refusals the readers return, not fatal ones: the box showed the
        // status text alone, and for `result` not the words of `boogie`.
        {"unstruc a link to itself", [] { MakeLink("unstruc", "unstruc"); }, 32774,
         [] {
           return std::string(
               "Error reading unstruc file: cannot open file 'unstruc' (Too many levels of symbolic links)");
         },
         false, [] { PutBack("unstruc"); }},
        {"result a dangling link", [] { MakeLink("result", "gone"); }, 32825,
         [] {
           return std::string(
               "Error reading result file: cannot open file 'result' (a link to 'gone', which does not exist)");
         },
         false, [] { PutBack("result"); }},
        {"unstruc larger than the memory left", [] { MemoryLimitOverride = 1000; }, 32774,
         [] {
           return "Error reading unstruc file: 'unstruc' holds " + std::to_string(SizeOf("unstruc")) +
                  " bytes, more than the 1000 bytes of memory left to read it";
         },
         false, [] { MemoryLimitOverride = 0; }},
        // The cells and the grid points rebuilt from them are read before
        // koordina: a grid point moved since is moved back, and the grid
        // has changed when koordina is refused.
        {"koordina a FIFO after unstruc",
         [x] {
           MakeFifo("koordina");
           // Not an edit of the user's, which Read unstruc file would ask about.
           GridX[5][3] = x + 1;
           TakeReference(Unsaved::Grid);
         },
         32774, [] { return Fifo("koordina"); }, true, [] { PutBack("koordina"); }},
    };
    for (const RefusedRead& r : rows) {
      const std::string name = std::string(r.name) + ": ";
      r.before();
      const std::string refusal = r.refusal();
      const std::vector<ModalSeen> seen = RunAnsweringModals([&r] { CHILD_EXPECT(Router().Run(r.id)); });
      r.after();
      const std::string box = seen.size() == 1 ? seen[0].text.toStdString() : "";
      const std::string rest = box.rfind(refusal, 0) == 0 ? box.substr(refusal.size()) : "";
      if (r.changed) {
        if (rest.rfind("\n\nThe model had changed already when the file was refused: the grid", 0) != 0 ||
            rest.find("The files on disk are untouched (unstruc and koordina)") ==
                std::string::npos)
          ChildFail(__FILE__, __LINE__, name + box);
      } else if (rest != kNothingKept) {
        ChildFail(__FILE__, __LINE__, name + std::to_string(seen.size()) + " boxes: " + box);
      }
      if (LastLogLine() != refusal) ChildFail(__FILE__, __LINE__, name + "boogie ends " + LastLogLine());
      if (TheDesktop.frame->StatusLine().toStdString() != refusal)
        ChildFail(__FILE__, __LINE__, name + "status line " + TheDesktop.frame->StatusLine().toStdString());
      CHILD_EXPECT(TheDesktop.frame->isVisible() && ReadBusyFlag == 0 && ComputationRunning == 0);
      // What a refused read left is no edit of the user's.
      CHILD_EXPECT(!TheDesktop.frame->isWindowModified());
      if (!r.changed) CHILD_EXPECT(NoCells == cells && GridX[5][3] == x);
    }
    // Read again once the file is mended, the case is whole.
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32774); }).empty());
    CHILD_EXPECT(NoCells == cells && GridX[5][3] == x);
  });
}

// The box's two forms.
TEST(ReaderCommands, TextOfTheBox) {
  EXPECT_EQ(ReaderRefusalText("Error reading result file: 'result' is a FIFO, not a regular file", "", "result"),
            "Error reading result file: 'result' is a FIFO, not a regular file\n\nNothing of it was kept: the program "
            "goes on with what it held.");
  EXPECT_EQ(ReaderRefusalText("Error reading koordina file: 'koordina' is a FIFO, not a regular file",
                              "the grid (blocks, grid points, bed and water levels, cells)", "unstruc and koordina"),
            "Error reading koordina file: 'koordina' is a FIFO, not a regular file\n\nThe model had changed already "
            "when the file was refused: the grid (blocks, grid points, bed and water levels, cells). What it holds "
            "now is neither the files' nor what was loaded before. The files on disk are untouched (unstruc and "
            "koordina): mend the refused file and read them again, and write none of them before.");
}

namespace {

// The grid file read with no more memory left than 1000 bytes; the whole
// start-up before it (`control`, the arrays) has what it needs.
LetterAction ReadUnstruc = nullptr;
int ReadUnstrucWithLittleMemory() {
  struct Give {
    ~Give() { MemoryLimitOverride = 0; }
  } back;
  MemoryLimitOverride = 1000;
  return ReadUnstruc();
}

// A row whose reading waits on a FIFO for ever ends at its alarm, saying so;
// the bound is far above what a row takes on a crowded machine, so only a
// wait that never ends reaches it, and a later row's bound is cut to what
// is left of the test's time.
constexpr unsigned RowLimitSeconds = 240;

struct StartupRow {
  const char* name;
  std::string letters;
  std::function<void()> before;  // in the case folder, before the start
  std::function<std::string()> refusal;
  bool changed;  // whether the model had changed when it came
  int cells;     // what the window opens with
  bool logged;   // the refusal the last line of `boogie`
};

}  // namespace

// The initial run's reading letters and `verify`, read as the view is made,
// are taken back the same way: a refusal ended `telvo2` after the stop box.
// Now the window opens with the case as far as it was read, the box of the
// reader commands tells the refusal (and what had changed), the status line
// shows it, and no later letter runs.
TEST(ReaderCommands, ARefusalAtTheStartEndsTheLettersNotTheProgram) {
  const std::vector<StartupRow> rows = {
      {"unstruc a FIFO", "UY", [] { MakeFifo("unstruc"); }, [] { return Fifo("unstruc"); }, false, 0, true},
      {"unstruc larger than the memory left", "U",
       [] {
         ReadUnstruc = LetterTable[(int)'U'].action;
         LetterTable[(int)'U'].action = ReadUnstrucWithLittleMemory;
       },
       [] {
         return "Error reading unstruc file: 'unstruc' holds " + std::to_string(SizeOf("unstruc")) +
                " bytes, more than the 1000 bytes of memory left to read it";
       },
       false, 0, true},
      {"koordina a FIFO after unstruc", "U", [] { MakeFifo("koordina"); }, [] { return Fifo("koordina"); }, true,
       -1, true},
      {"result a FIFO after the grid", "UR", [] { MakeFifo("result"); }, [] { return Fifo("result"); }, false, 2500,
       true},
      // The letter's own stop, which writes no text: the reader's line.
      {"no resultb after the grid", "UR\nF 48 15", [] {},
       [] { return std::string("cannot open file 'resultb' for reading (No such file or directory)"); }, false, 2500,
       true},
      {"geodata a FIFO for the bed levels", "UV", [] { mkfifo("geodata", 0644); }, [] { return Fifo("geodata"); },
       false, 2500, true},
      // Checked ahead of M, which would write before the reading letter:
      // taken back as the letter's own refusal.
      {"result a FIFO ahead of M", "URM", [] { MakeFifo("result"); }, [] { return Fifo("result"); }, false, 2500,
       true},
      {"fracres a FIFO ahead of M", "UOM", [] { mkfifo("fracres", 0644); }, [] { return Fifo("fracres"); }, false,
       2500, true},
      // Read before the computation of W, which does not start.
      {"timei a FIFO before a transient flow", "UW\nF 33 10", [] { mkfifo("timei", 0644); },
       [] { return Fifo("timei"); }, false, 2500, true},
      // Read as the view is made, beside the initial run, which may make its
      // log afresh after the line.
      {"verify a FIFO", "U", [] { mkfifo("verify", 0644); }, [] { return Fifo("verify"); }, false, 2500, false},
  };
  for (const StartupRow& r : rows) {
    SCOPED_TRACE(r.name);
    TempDir d;
    CopyCase("examples/channel", d.path);
    WriteFile(d.file("control"), ChannelControl(r.letters));
    ExpectCleanChild(d.path, [&r] {
      ChildAlarm(RowLimitSeconds, std::string("the row '") + r.name + "' (a reading waits on a FIFO)");
      r.before();
      StartDesktopHere();
      const std::vector<std::string> boxes = InitialRunBoxes();
      const std::string refusal = r.refusal();
      const std::string box = boxes.size() == 1 ? boxes[0] : "";
      const std::string rest = box.rfind(refusal, 0) == 0 ? box.substr(refusal.size()) : "";
      if (r.changed) {
        if (rest.rfind("\n\nThe model had changed already when the file was refused: the grid", 0) != 0 ||
            rest.find("The files on disk are untouched (unstruc and koordina)") == std::string::npos)
          ChildFail(__FILE__, __LINE__, box);
      } else if (rest != kNothingKept) {
        ChildFail(__FILE__, __LINE__, std::to_string(boxes.size()) + " boxes: " + (boxes.empty() ? "" : boxes[0]));
      }
      if (r.logged && OneLine(LastLogLine()) != refusal) ChildFail(__FILE__, __LINE__, "boogie ends " + LastLogLine());
      if (TheDesktop.frame->StatusLine().toStdString() != refusal)
        ChildFail(__FILE__, __LINE__, "status line " + TheDesktop.frame->StatusLine().toStdString());
      CHILD_EXPECT(TheDesktop.frame->isVisible() && ReadBusyFlag == 0 && ComputationRunning == 0);
      CHILD_EXPECT(!TheDesktop.frame->isWindowModified());
      if (r.cells >= 0 && NoCells != r.cells) ChildFail(__FILE__, __LINE__, std::to_string(NoCells) + " cells");
      CHILD_EXPECT(NoVerifyRecords == 0);
      // No letter after the refused one ran: Y would have built cells.
      if (r.letters == "UY") CHILD_EXPECT(NoCells == 0);
    });
  }
}

namespace {

// A computation of the Compute menu whose input is refused.
struct RefusedInput {
  const char* name;
  int id;                        // Waterflow, Sediments or Waterquality
  std::function<void()> before;  // makes the refusal
  std::function<std::string()> refusal;
  std::function<void()> after;  // puts the case back
};

void RemoveTimei() { std::remove("timei"); }

std::string TimeiFifo() { return Fifo("timei"); }

// On one desktop: the user's edits of the grid, a discharge and the
// roughness, not written, then each row's command.  It shows the box of the
// reader commands and the refusal in the status line, computes nothing, keeps
// nothing of the refused `timei`, and every edit stays, unsaved.
void ExpectComputationsRefused(const std::string& dir, const std::vector<RefusedInput>& rows) {
  ExpectDesktopChild(dir, [&rows] {
    // As a command edits: the state read is the reference, the edits differ.
    NoteReferenceIfDue();
    GridX[5][3] += 1;
    DischargeGroups[1].Discharge *= 2;
    Roughness = 0.07;
    NoteEdits();
    const double x = GridX[5][3], q = DischargeGroups[1].Discharge;
    const std::vector<double> u(Cvelx.data(), Cvelx.data() + Cvelx.size());
    for (const RefusedInput& r : rows) {
      const std::string name = std::string(r.name) + ": ";
      r.before();
      const std::string refusal = r.refusal();
      const std::vector<ModalSeen> seen = RunAnsweringModals([&r] {
        CHILD_EXPECT(Router().Run(r.id));
        CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0 && !TheDesktop.document->Watching(); }, 120));
      });
      r.after();
      const std::string box = seen.size() == 1 ? seen[0].text.toStdString() : "";
      if (box != refusal + kNothingKept)
        ChildFail(__FILE__, __LINE__, name + std::to_string(seen.size()) + " boxes: " + box);
      if (OneLine(LastLogLine()) != refusal) ChildFail(__FILE__, __LINE__, name + "boogie ends " + LastLogLine());
      if (TheDesktop.frame->StatusLine().toStdString() != refusal)
        ChildFail(__FILE__, __LINE__, name + "status line " + TheDesktop.frame->StatusLine().toStdString());
      CHILD_EXPECT(TheDesktop.frame->isVisible() && ComputationRunning == 0);
      CHILD_EXPECT(SedimentBusyFlag == 0 && WqBusyFlag == 0 && WaterflowBusy == 0);
      CHILD_EXPECT(NoTimeiRows == 0 && NoTimeoGroups == 0 && TimeiSedFlag == 0);
      if (!std::equal(u.begin(), u.end(), Cvelx.data())) ChildFail(__FILE__, __LINE__, name + "computed");
      CHILD_EXPECT(GridX[5][3] == x && DischargeGroups[1].Discharge == q && Roughness == 0.07);
      CHILD_EXPECT(TheDesktop.frame->isWindowModified());
      if (UnsavedEdits() != std::vector<Unsaved>{Unsaved::Grid, Unsaved::DischargeGroups, Unsaved::Parameters})
        ChildFail(__FILE__, __LINE__, name + "unsaved: " + UnsavedList());
    }
  });
}

}  // namespace

// The Compute menu's computations read `timei` on their own thread before
// they compute.  Its fatal refusals ended `telvo2` after the stop box, and
// with it every edit not written; a value that is not a number only set the
// status line.  Now each is refused as the reader commands refuse a file.
TEST(ReaderCommands, ARefusedInputOfAComputationIsToldAndTheEditsStay) {
  const std::vector<RefusedInput> flow = {
      {"Waterflow, timei a FIFO", 32785, [] { mkfifo("timei", 0644); }, TimeiFifo, RemoveTimei},
      {"Waterquality, timei a FIFO", 32787, [] { mkfifo("timei", 0644); }, TimeiFifo, RemoveTimei},
      {"Waterflow, timei larger than the memory left",
       32785,
       [] {
         WriteFile("timei", "O 0 1\nk 5\n" + std::string(2000, ' ') + "\n");
         MemoryLimitOverride = 1000;
       },
       [] {
         return "Error reading timei file: 'timei' holds " + std::to_string(SizeOf("timei")) +
                " bytes, more than the 1000 bytes of memory left to read it";
       },
       [] {
         MemoryLimitOverride = 0;
         RemoveTimei();
       }},
      {"Waterquality, a value in timei that is not a number", 32787, [] { WriteFile("timei", "O nan 1\nk 5\n"); },
       [] { return std::string("Error in 'timei' file: code 1, line 1: a number expected, found 'nan'"); },
       RemoveTimei},
  };
  const std::vector<RefusedInput> sediments = {
      {"Sediments, timei a FIFO", 32786, [] { mkfifo("timei", 0644); }, TimeiFifo, RemoveTimei},
      {"Sediments, the inflow in timei and on an M data set", 32786,
       [] { WriteFile("timei", "D 0 1 2 3 4 5 6 7 8 9\n"); },
       [] {
         return "Error: Sediment inflow can not be specified in both the timei file and on the M data sets in the "
                "control file: remove it from timei or the M data sets (the first on line " +
                std::to_string(LineCount(ReadFile("control"))) + " of control)";
       },
       RemoveTimei},
  };
  {
    SCOPED_TRACE("flow");
    TempDir d;
    CopyChannel(d.path, "U", "F 33 10 1\nK 1 1 50000\nF 50 1\n");
    ExpectComputationsRefused(d.path, flow);
  }
  {
    SCOPED_TRACE("sediments");
    TempDir d;
    CopyChannel(d.path, "U", "F 33 10 1\nK 1 1 50000\nF 37 1\nF 64 30\nS 1 0.0002 0.025\nN 0 1 1.0\nM 1 1 0.5\n");
    ExpectComputationsRefused(d.path, sediments);
  }
}
