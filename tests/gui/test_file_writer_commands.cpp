// The File menu's writers of the current fields: each command writes its
// files, shows the writer's text when it fails or has nothing to write, and
// writes nothing while a computation holds the guard.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "gui/shell/desktop.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/runstate.h"
#include "runctl/compute_threads.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* kWarningCaption = "Warning/error message for TELVO 2";

struct Writer {
  int id;
  std::vector<const char*> files;
  const char* warning = nullptr;  // what the command shows on the channel
};

const Writer kWriters[] = {
    {32826, {"result"}},
    {32828, {"con2res"}},
    // Without `geodata` only its log, whose reason the warning repeats.
    {32831, {"boogie.por"}, "Porosity file not made: Could not open file geodata"},
    // The channel's bed columns hold no roughness: nothing to write, and said.
    {33064, {}, "No roughness on the bed columns: bedrough.t not written"},
    {32958, {"tecplot2.dat", "ParaView2D.vtk"}},
    {32961, {"tecplofe.dat"}},
    {32987, {"ParaView.vtk"}},
    {33006, {"NagelPkt.dat"}},
    {33031, {"telvobed.stl", "telvosrf.stl", "telvowal.stl", "telvovol.stl"}},
};

std::vector<std::string> ModalTexts(int id) {
  std::vector<std::string> texts;
  for (const ModalSeen& m : RunAnsweringModals([id] { Router().Run(id); }))
    texts.push_back(m.caption.toStdString() + ": " + m.text.toStdString());
  return texts;
}

}  // namespace

TEST(FileWriterCommands, EachWritesItsFilesOnTheChannel) {
  TempDir d;
  CopyChannel(d.path, "UYH");
  ExpectDesktopChild(d.path, [] {
    for (const Writer& w : kWriters) {
      const std::vector<std::string> want =
          w.warning ? std::vector<std::string>{std::string(kWarningCaption) + ": " + w.warning}
                    : std::vector<std::string>{};
      if (ModalTexts(w.id) != want) ChildFail(__FILE__, __LINE__, "warnings of " + std::to_string(w.id));
      for (const char* f : w.files)
        if (!FileExists(f)) ChildFail(__FILE__, __LINE__, std::string("missing ") + f);
    }
    // The writer's own end, and a complete write leaves the flag clear.
    CHILD_EXPECT(Router().Run(32826));
    CHILD_EXPECT(WriterBusyFlag == 0);
  });
}

// A folder where the file should go: the writer's text in the warning, and
// the program goes on.
TEST(FileWriterCommands, UnopenedFileShowsTheStatusText) {
  struct Case {
    int id;
    const char* blocker;
    const char* named;  // the file's family in the text
  };
  // The exports name the files they write.
  const Case cases[] = {{32826, "result", "result"},
                        {32828, "con2res", "con2res"},
                        {32961, "tecplofe.dat", "tecplofe.dat"},
                        {33006, "NagelPkt.dat", "NagelPkt.dat"},
                        {32987, "ParaView.vtk", "ParaView.vtk"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocker);
    TempDir d;
    CopyChannel(d.path, "UYH");
    mkdir(d.file(c.blocker).c_str(), 0755);
    ExpectDesktopChild(d.path, [&c] {
      const std::string shown = std::string(kWarningCaption) + ": cannot open file '" + c.named + "' ";
      CHILD_EXPECT(ModalTexts(c.id) == std::vector<std::string>{shown});
      CHILD_EXPECT(WriterBusyFlag == 0);
    });
  }
}

// A write that fails: the reason in a warning, `boogie` names the file, and
// the program goes on.  A full device fails every command's file; a full
// disk (a lowered file-size limit) keeps the old result as it was.
TEST(FileWriterCommands, FailedWriteShowsTheReasonAndGoesOn) {
  struct Case {
    int id;
    const char* file;
  };
  const Case cases[] = {{32824, "control.new"}, {32826, "result"},         {32828, "con2res"},
                        {32987, "ParaView.vtk"}, {33006, "NagelPkt.dat"}, {33031, "telvobed.stl"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir d;
    CopyChannel(d.path, "UYH");
    symlink("/dev/full", d.file(c.file).c_str());
    ExpectDesktopChild(d.path, [&c] {
      // The system's reason, as `boogie` has it.
      const std::string shown =
          std::string(kWarningCaption) + ": cannot write file '" + c.file + "': No space left on device";
      CHILD_EXPECT(ModalTexts(c.id) == std::vector<std::string>{shown});
      CHILD_EXPECT(WriterBusyFlag == 0);
      CHILD_EXPECT(EndsWith(ReadFile("boogie"), "cannot write file '" + std::string(c.file) +
                                                   "': No space left on device\n"));
    });
  }
  TempDir d;
  CopyChannel(d.path, "UYH");
  WriteFile(d.file("result"), "the result of an earlier run\n");
  ExpectDesktopChild(d.path, [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16384, 16384};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string shown = std::string(kWarningCaption) + ": cannot write file 'result': File too large";
    CHILD_EXPECT(ModalTexts(32826) == std::vector<std::string>{shown});
    CHILD_EXPECT(ReadFile("result") == "the result of an earlier run\n");
    // Still running: a command that fits is written (and says what it holds).
    CHILD_EXPECT(ModalTexts(32824) == std::vector<std::string>{std::string(AppTitle) + ": " + ControlNewText});
    CHILD_EXPECT(FileExists("control.new"));
  });
}

TEST(FileWriterCommands, RefusedWhileAComputationRuns) {
  TempDir d;
  CopyChannel(d.path, "UYH");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(TakeComputationGuard());
    for (const Writer& w : kWriters) {
      const std::vector<std::string> busy = {std::string(kWarningCaption) +
                                             ": A computation is running; try again when it has finished"};
      if (ModalTexts(w.id) != busy) ChildFail(__FILE__, __LINE__, "not refused: " + std::to_string(w.id));
      for (const char* f : w.files)
        if (FileExists(f)) ChildFail(__FILE__, __LINE__, std::string("written: ") + f);
    }
    ReleaseComputationGuard();
  });
}
