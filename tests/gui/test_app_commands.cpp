// The application's commands: the three computations, the file writers with
// their warnings, the refusal while a computation runs, the about box and
// the help commands, New, Open and Save.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "gui/dialogs/title_width.h"
#include "gui/draw/plot_frame.h"
#include "gui/shell/document.h"
#include "gui/view/telvo2_view.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/view/view_state.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/pause.h"
#include "runctl/compute_threads.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* kNoGrid = "3D Grid not generated. Grid data will not be in Unstruc file";
const char* kBusy = "A computation is running; try again when it has finished";
const char* kNoCells = "3D Grid not generated. Generate or read the grid before a computation";
const char* kWarningCaption = "Warning/error message for TELVO 2";

// The captions and texts of the modal dialogs that running `id` showed.
std::vector<std::string> ModalTexts(const std::function<void()>& action) {
  std::vector<std::string> texts;
  for (const ModalSeen& m : RunAnsweringModals(action))
    texts.push_back(m.caption.toStdString() + ": " + m.text.toStdString());
  return texts;
}
std::vector<std::string> ModalTexts(int id) {
  return ModalTexts([id] { Router().Run(id); });
}

std::string Warning(const char* text) { return std::string(kWarningCaption) + ": " + text; }

}  // namespace

// A transient run without `timei`: each computation starts on its thread
// and ends there. The flow computes its one iteration (its status text of
// the timei read is overwritten at once, so the entries' timei read is
// checked headless); the sediment computation runs its one time step with
// the bed change on a sand bed, and the water-quality computation solves its
// one constituent once.
TEST(ComputeCommands, EachStartsItsComputation) {
  struct Case {
    int id;
    const char* text;  // the status text the computation ends with begins so
    const char* extra = "";
  };
  for (Case c : {Case{32785, "1 ResMax: "},
                 Case{32786, "have written result file", "F 37 1\nF 64 30\nS 1 0.0002 0.025\nN 0 1 1.0\n"},
                 Case{32787, "Loop0 0 0 0", "F 50 1\n"}}) {
    SCOPED_TRACE(c.id);
    TempDir d;
    CopyCase("examples/channel", d.path);
    WriteFile(d.file("control"), ChannelControl("UYH") + "F 33 10 1\nK 1 1 50000\n" + c.extra);
    ExpectDesktopChild(d.path, [c] {
      CHILD_EXPECT(GetMessageText() == " Initial run finished       ");
      CHILD_EXPECT(Router().Run(c.id));
      // Started (or already through) before it is awaited.
      CHILD_EXPECT(WaitUntil([c] { return ComputationRunning == 1 || GetMessageText().rfind(c.text, 0) == 0; }, 60));
      CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0; }, 60));
      CHILD_EXPECT(GetMessageText().rfind(c.text, 0) == 0);
    });
  }
}

// Without a cell list (an empty folder, a grid never built) each
// computation is refused with a warning and the window stays; no
// computation starts.
TEST(ComputeCommands, RefusedWithoutACellList) {
  for (const char* control : {"no values given\n", "G 1 10 10 5 1\n"}) {
    SCOPED_TRACE(control);
    TempDir d;
    WriteFile(d.file("control"), control);
    ExpectDesktopChild(d.path, [] {
      for (int id : {32785, 32786, 32787}) {
        if (ModalTexts(id) != std::vector<std::string>{Warning(kNoCells)})
          ChildFail(__FILE__, __LINE__, "not refused: " + std::to_string(id));
        if (ComputationRunning != 0) ChildFail(__FILE__, __LINE__, "started: " + std::to_string(id));
      }
      CHILD_EXPECT(TheDesktop.frame->isVisible());
    });
  }
}

// Settings a computation's start-up stops on are asked before it starts:
// refused in a box, no computation starts, the window stays (the engine
// ends the process on them with its exit codes).
TEST(ComputeCommands, SettingsTheStartUpStopsOnAreRefusedInABox) {
  struct Case {
    const char* name;
    int id;
    const char* extra;
    const char* refused;
  };
  const Case cases[] = {
      {"Sediments on the steady channel", 32786, "",
       "Error in control file. To do a transient sediment computation you have to include a time step in the "
       "control file, for example by using the F 33 data set"},
      {"Sediments without F 37", 32786, "F 33 10 1\n",
       "Error in control file: a sediment computation needs the F 37 data set"},
      {"Waterflow with F 37", 32785, "F 33 10 1\nF 37 1\nF 64 30\nS 1 0.0002 0.025\nN 0 1 1.0\n",
       "Error in control file: Remove the F 37 data set when computing the water flow only"},
      // Without a constituent it would end at once and say nothing.
      {"Waterquality without constituents", 32787, "",
       "No water-quality constituents before C: give their number on the F 50 data set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    CopyChannel(d.path, "UYH", c.extra);
    ExpectDesktopChild(d.path, [&c] {
      CHILD_EXPECT(GetMessageText() == " Initial run finished       ");
      const std::vector<std::string> shown = ModalTexts(c.id);
      if (shown != std::vector<std::string>{Warning(c.refused)})
        ChildFail(__FILE__, __LINE__, shown.empty() ? "no box" : "box: " + shown[0]);
      CHILD_EXPECT(ComputationRunning == 0 && TheDesktop.frame->isVisible());
    });
  }
}

// A computation while another one runs, even one held at a pause point,
// is refused with the warning the edits show; the running one goes on.
TEST(ComputeCommands, SecondComputationRefusedWhileOneRuns) {
  TempDir d;
  CopyChannel(d.path, "U", "F 33 10 1\nK 1 1 50000\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(Router().Run(32971));  // pause point 4
    CHILD_EXPECT(ModalTexts(32785).empty());
    CHILD_EXPECT(WaitUntil(WorkerHeldAtPausePoint, 60));
    for (int id : {32785, 32786, 32787})
      if (ModalTexts(id) != std::vector<std::string>{Warning(kBusy)})
        ChildFail(__FILE__, __LINE__, "not refused: " + std::to_string(id));
    CHILD_EXPECT(ComputationRunning == 1);
    CHILD_EXPECT(Router().Run(32973));  // Go
    CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0; }, 120));
    CHILD_EXPECT(GetMessageText().rfind("1 ResMax: ", 0) == 0);
  });
}

// An engine computing in the same folder holds its lock: the desktop's
// initial run started then is refused in a box naming the folder (it would
// write `boogie` afresh), and so is a computation asked while the engine
// runs; the window stays, and the computation starts once the engine ended.
TEST(ComputeCommands, RefusedWhileAnotherProgramComputesInTheFolder) {
  TempDir d;
  CopyChannel(d.path, "UYH", "F 33 10 1\nK 1 1 50000\n");
  const std::string busy =
      "Another computation is running in the folder '" + std::filesystem::canonical(d.path).string() + "'";
  {
    FolderHolder engine(d.path);
    ASSERT_TRUE(engine.holds());
    ExpectDesktopChild(d.path, [&busy] {
      CHILD_EXPECT(InitialRunBoxes() == std::vector<std::string>{busy});
      CHILD_EXPECT(!FileExists("boogie"));
      CHILD_EXPECT(TheDesktop.frame->isVisible());
    });
  }
  ExpectDesktopChild(d.path, [&busy] {
    CHILD_EXPECT(GetMessageText() == " Initial run finished       ");
    {
      FolderHolder engine(".");
      CHILD_EXPECT(engine.holds());
      CHILD_EXPECT(ModalTexts(32785) == std::vector<std::string>{Warning(busy.c_str())});
      CHILD_EXPECT(ComputationRunning == 0 && TheDesktop.frame->isVisible());
    }
    CHILD_EXPECT(ModalTexts(32785).empty());
    CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0; }, 120));
    CHILD_EXPECT(GetMessageText().rfind("1 ResMax: ", 0) == 0);
  });
}

TEST(FileCommands, WriteUnstrucWarnsWithoutAGridAndWritesAnyway) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 10 10 5 1\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(ModalTexts(32775) == std::vector<std::string>{Warning(kNoGrid)});
    CHILD_EXPECT(FileExists("unstruc"));
    CHILD_EXPECT(FileExists("koomin.bed"));
    CHILD_EXPECT(ModalTexts(32824) == std::vector<std::string>{std::string(AppTitle) + ": " + ControlNewText});
    CHILD_EXPECT(FileExists("control.new"));
  });
}

// control.new holds every setting that differs from its default: each write
// says so, and the manual's way of carrying the dialogs' data sets into
// `control` keeps every other line of it.  On the trench's flow control (its
// letters cut to U): control.new holds F 64, F 65, F 192, F 174, F 252 and
// F 41 too.
TEST(FileCommands, ControlNewSaysWhatItHoldsAndTheManualCarriesItOver) {
  TempDir d;
  CopyCase("examples/trench", d.path);
  std::string control = ReplaceLine(ReadFile(d.file("control.flow")), 3, "F 2 U");
  WriteFile(d.file("control"), control);
  ExpectDesktopChild(d.path, [] {
    // The pressure's relaxation, 0.2 in the case, becomes 0.3.
    RunModalSteps([] { Router().Run(32928); }, {[](QWidget* dialog) {
                    Type(dialog, 1018, "0.3");
                    Press(dialog, 1);
                  }});
    const std::vector<std::string> shown = ModalTexts(32824);
    CHILD_EXPECT(shown == std::vector<std::string>{std::string(AppTitle) + ": " + ControlNewText});
    for (const char* said : {"every setting", "the same settings", "K 3", "F 16", "F 70", "F 98", "W 7"})
      if (shown.empty() || shown[0].find(said) == std::string::npos)
        ChildFail(__FILE__, __LINE__, std::string("not said: ") + said);
  });
  const std::string written = ReadFile(d.file("control.new"));
  for (const char* line : {"\nF 64 11\n", "\nF 65 10600 29800 10600 10000 1000\n", "\nF 192 4.000000\n",
                           "\nF 174 1\n", "\nF 252 1.000000\n", "\nF 41 1.000000\n"})
    ASSERT_NE(written.find(line), std::string::npos) << line << written;

  // The commands of the manual's section on keeping your work.
  const std::string page = ReadFile(std::string(TELVO2_SOURCE_DIR) + "/docs/desktop.md");
  const size_t section = page.find("## Keeping your work");
  ASSERT_NE(section, std::string::npos);
  const size_t from = page.find("```sh\n", section), to = page.find("```\n", from + 6);
  ASSERT_NE(from, std::string::npos);
  WriteFile(d.file("carry.sh"), page.substr(from + 6, to - from - 6));
  ASSERT_EQ(std::system(("cd '" + d.path + "' && sh -e carry.sh").c_str()), 0);

  const std::string carried = ReadFile(d.file("control"));
  EXPECT_EQ(ReadFile(d.file("control.old")), control);
  // Every line of the case's control but the dialogs' data sets stays, in
  // its order; those come from control.new, with the new K 3, and nothing
  // else of it.
  const auto dialogs = [](const std::string& line) {
    for (const char* set : {"K 1 ", "K 3 ", "K 4 ", "K 5 ", "K 6 ", "F 7 ", "F 16 ", "F 17 ", "F 21 ", "F 33 ",
                            "F 70 ", "F 98 ", "W 6 ", "W 7 "})
      if (line.rfind(set, 0) == 0) return true;
    return false;
  };
  std::string kept;
  for (int n = 1; n <= LineCount(control); ++n)
    if (!dialogs(LineOf(control, n))) kept += LineOf(control, n) + "\n";
  EXPECT_EQ(carried.substr(0, kept.size()), kept);
  const std::string added = carried.substr(kept.size());
  for (int n = 1; n <= LineCount(added); ++n) EXPECT_TRUE(dialogs(LineOf(added, n))) << LineOf(added, n);
  for (const char* line : {"K 1 5000 50000", "K 3 0.500000 0.500000 0.500000 0.300000 0.500000 0.500000",
                           "K 5 0 0 0 1 0 0", "F 16 0.025000", "F 70 1"})
    EXPECT_NE(added.find(line), std::string::npos) << line << "\n" << added;

  // No page of the manual advises to use control.new as control.
  for (const char* name :
       {"README.md", "docs/desktop.md", "docs/tutorial.md", "docs/files.md", "docs/control-file.md"}) {
    const std::string text = ReadFile(std::string(TELVO2_SOURCE_DIR) + "/" + name);
    EXPECT_EQ(text.find("control.new` to `control`"), std::string::npos) << name;
  }
}

// A folder where the file should go: the writer's text in the warning, and
// the program goes on.
TEST(FileCommands, UnwritableFileShowsTheStatusText) {
  struct Case {
    int id;
    const char* blocker;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {32824, "control.new", {Warning("cannot open file 'control.new' (Is a directory)")}},
      {32775, "unstruc", {Warning(kNoGrid), Warning("cannot open file 'unstruc' (Is a directory)")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocker);
    TempDir d;
    WriteFile(d.file("control"), "G 1 10 10 5 1\n");
    mkdir(d.file(c.blocker).c_str(), 0755);
    ExpectDesktopChild(d.path, [&c] {
      CHILD_EXPECT(ModalTexts(c.id) == c.warnings);
      CHILD_EXPECT(TheDesktop.frame->isVisible());
      CHILD_EXPECT(Router().Run(57600));
    });
  }
}

// Write unstruc waits for a running computation, also for one held at a
// pause point, and writes once it has ended.
// A computation of the Compute menu that cannot write its result at its
// end: the warning box with the system's reason, the program goes on with
// the computed flow in memory and the old file as it was, and the flow
// counts as not written until File > Write result file writes it; so does
// the bed, whose `bedres.t` the failed write did not reach.
TEST(ComputeCommands, AFailedWriteAtItsEndIsAWarning) {
  TempDir d;
  CopyCase("examples/channel", d.path);
  WriteFile(d.file("control"), ChannelControl("UYH") + "F 33 10 1\nK 1 1 50000\nF 37 1\nF 64 30\n"
                                                       "S 1 0.0002 0.025\nN 0 1 1.0\n");
  WriteFile(d.file("result"), "the result of an earlier run\n");
  ExpectDesktopChild(d.path, [] {
    // A full disk: a file-size limit above con2res, which is written first,
    // and below the result file (the log emptied first, so that its lines
    // fit).
    CHILD_EXPECT(truncate("boogie", 0) == 0);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    CHILD_EXPECT(getrlimit(RLIMIT_FSIZE, &limit) == 0);
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = 196608;
    CHILD_EXPECT(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const std::vector<std::string> shown = ModalTexts([] {
      CHILD_EXPECT(Router().Run(32786));
      CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0 && !TheDesktop.document->Watching(); }, 120));
    });
    CHILD_EXPECT(shown == std::vector<std::string>{Warning("cannot write file 'result': File too large. The "
                                                           "computed flow is kept: make room, then File > Write result "
                                                           "file")});
    CHILD_EXPECT(TheDesktop.frame->isVisible() && TheDesktop.frame->isWindowModified());
    CHILD_EXPECT(UnsavedList() == "- the computed flow (File > Write result file)\n"
                                  "- the computed bed (File > Write result file)");
    double speed = 0;
    for (int c = 1; c <= NoCells; ++c) speed = std::max(speed, std::fabs(Cvelx[c]));
    CHILD_EXPECT(speed > 0.1);
    CHILD_EXPECT(ReadFile("result") == "the result of an earlier run\n");
    // Room made: the File command writes it.
    limit.rlim_cur = unlimited;
    CHILD_EXPECT(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    CHILD_EXPECT(ModalTexts(32826).empty());
    CHILD_EXPECT(ReadFile("result") != "the result of an earlier run\n" && UnsavedList().empty());
  });
}

// A computation that ends with a failure of its own says so in a box, and
// the Text view shows the status in red, not in the colour of "Solution
// converged".  Two inflow groups: the flow refuses their continuity before
// its first iteration.
TEST(ComputeCommands, AFailedComputationIsABoxAndARedStatus) {
  TempDir d;
  CopyChannel(d.path, "U");
  ExpectDesktopChild(d.path, [] {
    DischargeGroups[2].Inflow = 1;
    const std::vector<std::string> shown = ModalTexts([] {
      CHILD_EXPECT(Router().Run(32785));
      CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0 && !TheDesktop.document->Watching(); }, 120));
    });
    const std::string status = GetMessageText();
    CHILD_EXPECT(status.rfind("Error in continuity: inflow 10000 kg/s and outflow 0 kg/s differ", 0) == 0);
    CHILD_EXPECT(shown == std::vector<std::string>{Warning(status.c_str())});
    CHILD_EXPECT(ErrorFlag == 1);
    ViewType = ViewText;
    int red = 0, green = 0;
    for (const DrawCall& c : CallsOf(RepaintRecorded(), DrawOp::Text)) {
      if (c.text.rfind("Error in continuity", 0) == 0) red += c.textColour == ColourOf(StdPen::Red);
      green += c.textColour == ColourOf(StdPen::Green);
    }
    // The stage text stays green; the status is red.
    CHILD_EXPECT(red == 1 && green == 1);
  });
}

// A computation of the Compute menu that computes nothing says why, with
// the engine's words: in a box, in the status line in place of a finished
// computation's text, and in `boogie`; it writes nothing.  Waterflow runs no
// flow driver for F 68 2 to 10, 3 included (only letter W runs it): on
// copies of the channel, the trench and the tutorial's first case.  The
// letters of the start-up say theirs in a box too.
TEST(ComputeCommands, AComputationThatComputesNothingSaysWhy) {
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> prepare;  // the case, its letters not computing
  };
  const Case cases[] = {
      {"the channel", [](const std::string& dir) { CopyChannel(dir, "UYH"); }},
      {"the trench",
       [](const std::string& dir) {
         CopyCase("examples/trench", dir);
         std::string control = ReadFile(dir + "/control.flow");
         control.replace(control.find("F 2 UYHWM"), 9, "F 2 UYH");
         WriteFile(dir + "/control", control);
       }},
      {"the tutorial's case", [](const std::string& dir) { PrepareTutorialChannel(dir); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    c.prepare(d.path);
    const std::string control = ReadFile(d.file("control")) + "F 68 3\n";
    WriteFile(d.file("control"), control);
    const std::string note = "Warning: Waterflow computes no flow: F 68 on line " +
                             std::to_string(LineCount(control)) +
                             " is 3, and this command runs a flow driver only for F 68 0 and 1, or F 152 or F 170 "
                             "above 0 (run letter W runs F 68 3 too)";
    ExpectDesktopChild(d.path, [&note] {
      CHILD_EXPECT(GetMessageText() == " Initial run finished       ");
      const std::vector<std::string> shown = ModalTexts([] {
        CHILD_EXPECT(Router().Run(32785));
        CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0 && !TheDesktop.document->Watching(); }, 120));
      });
      if (shown != std::vector<std::string>{Warning(note.c_str())})
        ChildFail(__FILE__, __LINE__, shown.empty() ? "no box" : "box: " + shown[0]);
      CHILD_EXPECT(GetMessageText() == note);
      CHILD_EXPECT(ErrorFlag == 0);
    });
    EXPECT_EQ(Count(ReadFile(d.file("boogie")), "\n" + note + "\n"), 1);
    EXPECT_FALSE(FileExists(d.file("result")));
  }
  // The start-up's letters: W of the channel with F 68 4.
  TempDir d;
  CopyChannel(d.path, "UYHWM", "F 68 4\n");
  ExpectDesktopChild(d.path, [] {
    const std::vector<std::string> boxes = InitialRunBoxes();
    const std::string note =
        "Warning: letter W computes no flow: F 68 on line 21 is 4, and the letter runs a flow driver only for F 68 0, "
        "1 and 3, or F 152 or F 170 above 0; M writes result with every field 0";
    if (boxes != std::vector<std::string>{note})
      ChildFail(__FILE__, __LINE__, boxes.empty() ? "no box" : "box: " + boxes[0]);
    CHILD_EXPECT(GetMessageText() == note);
  });
}

TEST(FileCommands, WriteUnstrucRefusedWhileAComputationRuns) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 10 10 5 1\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(TakeComputationGuard());
    CHILD_EXPECT(ModalTexts(32775) == std::vector<std::string>{Warning(kBusy)});
    CHILD_EXPECT(!FileExists("unstruc"));

    PauseFlag = 3;
    std::thread worker([] {
      MarkEngineWorker();
      PausePoint(3, "held at 3");
    });
    CHILD_EXPECT(WaitUntil(WorkerHeldAtPausePoint, 60));
    CHILD_EXPECT(ModalTexts(32775) == std::vector<std::string>{Warning(kBusy)});
    CHILD_EXPECT(!FileExists("unstruc"));
    PauseFlag = 0;
    worker.join();
    CHILD_EXPECT(!WorkerHeldAtPausePoint());
    ReleaseComputationGuard();
    CHILD_EXPECT(ModalTexts(32775) == std::vector<std::string>{Warning(kNoGrid)});
    CHILD_EXPECT(FileExists("unstruc"));
  });
}

TEST(AppCommands, AboutAndHelpBoxes) {
  struct Case {
    int id;
    std::string shown;
  };
  const Case cases[] = {
      {57664, "About telvo2w: telvo2w beta"},
      {57667, "TELVO 2 for Windows: No help file is installed for TELVO 2."},
      {57670, "TELVO 2 for Windows: No help file is installed for TELVO 2."},
      {57669, "TELVO 2 for Windows: No help file is installed for TELVO 2."},
  };
  ExpectDesktopChild([&cases] {
    for (const Case& c : cases)
      if (ModalTexts(c.id) != std::vector<std::string>{c.shown})
        ChildFail(__FILE__, __LINE__, "id " + std::to_string(c.id));
    // The short help text does not narrow the box below its caption.
    int width = 0, need = 0;
    RunModalSteps([] { Router().Run(57667); }, {[&](QWidget* box) {
                    width = box->width();
                    need = TitleBarWidth(*static_cast<QDialog*>(box));
                    static_cast<QDialog*>(box)->accept();
                  }});
    if (width < need)
      ChildFail(__FILE__, __LINE__, "help box " + std::to_string(width) + " wide, " + std::to_string(need) + " needed");
  });
}

// New changes nothing; Open shows a file dialog and reads nothing.
TEST(AppCommands, NewAndOpenReadNothing) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 10 10 5 1\n");
  ExpectDesktopChild(d.path, [] {
    const int cells = NoGridLinesI;
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(57600); }).empty());
    std::vector<ModalSeen> seen = RunAnsweringModals([] { Router().Run(57601); });
    CHILD_EXPECT(seen.size() == 1 && seen[0].className == "QFileDialog");
    CHILD_EXPECT(NoGridLinesI == cells);
    CHILD_EXPECT(TheDesktop.frame->isVisible());
  });
}

// New, Open and Save read and write nothing, and Geodata points without a
// `geodata` file shows nothing: each did so without a word.  Each now says
// in the status line what it did or why not, with the File command that
// does what the user wanted; the case stays as it was.  The keys are pressed
// as the user presses them.
TEST(AppCommands, CommandsThatChangeNothingSaySo) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(WaitUntil([] { return QApplication::focusWidget() == TheDesktop.view; }, 60));
    const auto key = [](Qt::Key k) {
      return [k] { QTest::keyClick(TheDesktop.frame->windowHandle(), k, Qt::ControlModifier); };
    };
    struct Row {
      const char* name;
      std::function<void()> before;
      std::function<void()> act;
      std::string said;
      const char* dialog;  // the class of the one modal it shows, or none
    };
    const Row rows[] = {
        {"Ctrl+N", nullptr, key(Qt::Key_N), FileNewText, nullptr},
        {"Ctrl+O", nullptr, key(Qt::Key_O), FileOpenText, "QFileDialog"},
        {"Ctrl+S, nothing changed", nullptr, key(Qt::Key_S), "Save writes no file: every change is written already",
         nullptr},
        {"View > Geodata points without geodata", nullptr, [] { CHILD_EXPECT(Router().Run(32856)); },
         "No geodata points: cannot open file 'geodata' (No such file or directory)", nullptr},
        {"Ctrl+S after a block was rotated", [] { CHILD_EXPECT(Router().Run(32990)); }, key(Qt::Key_S),
         "Save writes no file: the changes not written are written by File > Write unstruc file", nullptr},
    };
    const int cells = NoCells;
    for (const Row& r : rows) {
      if (r.before) r.before();
      const double x = GridX[2][2];
      SetMessageText("before");
      const std::vector<ModalSeen> seen = RunAnsweringModals(r.act);
      QApplication::processEvents();
      std::string shown;
      for (const ModalSeen& m : seen) shown += m.className.toStdString() + " ";
      if (shown != (r.dialog ? std::string(r.dialog) + " " : ""))
        ChildFail(__FILE__, __LINE__, std::string(r.name) + ": shown " + shown);
      if (GetMessageText() != r.said || TheDesktop.frame->StatusLine().toStdString() != r.said)
        ChildFail(__FILE__, __LINE__, std::string(r.name) + ": said " + GetMessageText());
      CHILD_EXPECT(NoCells == cells && GridX[2][2] == x && TheDesktop.frame->isVisible());
    }
    // Save wrote nothing: the rotated block is still unsaved.
    CHILD_EXPECT(TheDesktop.frame->isWindowModified());
  });
}
