// The application's commands: the three computations, the file writers with
// their warnings, the refusal while a computation runs, the about box and
// the help commands, New and Open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <filesystem>
#include <thread>

#include "gui/dialogs/title_width.h"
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
std::vector<std::string> ModalTexts(int id) {
  std::vector<std::string> texts;
  for (const ModalSeen& m : RunAnsweringModals([id] { Router().Run(id); }))
    texts.push_back(m.caption.toStdString() + ": " + m.text.toStdString());
  return texts;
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
    CHILD_EXPECT(ModalTexts(32824).empty());
    CHILD_EXPECT(FileExists("control.new"));
  });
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
