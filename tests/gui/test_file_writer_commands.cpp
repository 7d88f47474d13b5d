// The File menu's writers of the current fields: each command writes its
// files and names them in the status line, shows the writer's text when it
// fails or has nothing to write, and writes nothing while a computation
// holds the guard.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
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

const char* kFileWriterCommandsWarningCaption = "Warning/error message for TELVO 2";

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

// What the status line says after the command: the files written, in the
// order of their names, or the warning.
std::string Said(const Writer& w) {
  if (w.warning) return w.warning;
  std::vector<std::string> files(w.files.begin(), w.files.end());
  std::sort(files.begin(), files.end());
  std::string said = "Wrote";
  for (size_t k = 0; k < files.size(); ++k) said += (k == 0 ? " " : ", ") + files[k];
  return said;
}

std::vector<std::string> WriterModalTexts(int id) {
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
          w.warning ? std::vector<std::string>{std::string(kFileWriterCommandsWarningCaption) + ": " + w.warning}
                    : std::vector<std::string>{};
      if (WriterModalTexts(w.id) != want) ChildFail(__FILE__, __LINE__, "warnings of " + std::to_string(w.id));
      for (const char* f : w.files)
        if (!FileExists(f)) ChildFail(__FILE__, __LINE__, std::string("missing ") + f);
      // Said, whatever the view: the status text and the status line.
      if (GetMessageText() != Said(w) || TheDesktop.frame->StatusLine().toStdString() != Said(w))
        ChildFail(__FILE__, __LINE__, std::to_string(w.id) + " said " + GetMessageText());
    }
    // The grid file with its companions, a file replaced among them.
    CHILD_EXPECT(WriterModalTexts(32775).empty());
    CHILD_EXPECT(TheDesktop.frame->StatusLine() == "Wrote kookant, koomin.bed, koordina.si1, koordina.t, unstruc");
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
      const std::string shown = std::string(kFileWriterCommandsWarningCaption) + ": cannot open file '" + c.named + "' (Is a directory)";
      CHILD_EXPECT(WriterModalTexts(c.id) == std::vector<std::string>{shown});
      CHILD_EXPECT(WriterBusyFlag == 0);
    });
  }
}

// A write that fails: the reason in a warning, `boogie` names the file, and
// the program goes on.  A file-size limit below every command's file (the
// log emptied first, so that its lines fit) fails each of them; a full disk
// (the same limit) keeps the old result as it was.
TEST(FileWriterCommands, FailedWriteShowsTheReasonAndGoesOn) {
  struct Case {
    int id;
    const char* file;
  };
  // The geometry export writes its four files all the same: the first
  // failure is shown.
  const Case cases[] = {{32824, "control.new"}, {32826, "result"},         {32828, "con2res"},
                        {32987, "ParaView.vtk"}, {33006, "NagelPkt.dat"}, {33031, "telvobed.stl"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir d;
    CopyChannel(d.path, "UYH");
    ExpectDesktopChild(d.path, [&c] {
      CHILD_EXPECT(truncate("boogie", 0) == 0);
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{256, 256};
      setrlimit(RLIMIT_FSIZE, &limit);
      const std::string reason = "cannot write file '" + std::string(c.file) + "': File too large";
      CHILD_EXPECT(WriterModalTexts(c.id) == std::vector<std::string>{std::string(kFileWriterCommandsWarningCaption) + ": " + reason});
      CHILD_EXPECT(WriterBusyFlag == 0);
      CHILD_EXPECT(ReadFile("boogie").find(reason + "\n") != std::string::npos);
    });
  }
  TempDir d;
  CopyChannel(d.path, "UYH");
  WriteFile(d.file("result"), "the result of an earlier run\n");
  ExpectDesktopChild(d.path, [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16384, 16384};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string shown = std::string(kFileWriterCommandsWarningCaption) + ": cannot write file 'result': File too large";
    CHILD_EXPECT(WriterModalTexts(32826) == std::vector<std::string>{shown});
    CHILD_EXPECT(ReadFile("result") == "the result of an earlier run\n");
    // Still running: a command that fits is written (and says what it holds).
    CHILD_EXPECT(WriterModalTexts(32824) == std::vector<std::string>{std::string(AppTitle) + ": " + ControlNewText});
    CHILD_EXPECT(FileExists("control.new"));
  });
}

TEST(FileWriterCommands, RefusedWhileAComputationRuns) {
  TempDir d;
  CopyChannel(d.path, "UYH");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(TakeComputationGuard());
    for (const Writer& w : kWriters) {
      const std::vector<std::string> busy = {std::string(kFileWriterCommandsWarningCaption) +
                                             ": A computation is running; try again when it has finished"};
      if (WriterModalTexts(w.id) != busy) ChildFail(__FILE__, __LINE__, "not refused: " + std::to_string(w.id));
      for (const char* f : w.files)
        if (FileExists(f)) ChildFail(__FILE__, __LINE__, std::string("written: ") + f);
    }
    ReleaseComputationGuard();
  });
}
