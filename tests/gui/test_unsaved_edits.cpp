// The changes the user made that no file holds yet: the title's asterisk,
// the question on closing the window (write, discard or cancel), the writes
// that answer it, and what does not count as a change (a computation's
// results, a read).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/grid_editor_case.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Clicks the button of a message box that reads `text`.
void ClickAt(QWidget* box, const QString& text) {
  for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
    if (b->text() == text) return b->click();
  ChildFail(__FILE__, __LINE__, "no button " + text.toStdString() + " in: " + BoxMessage(box).toStdString());
}

// Closes the main window as its close button does, answering the question
// with `answer`; the question's text ("" when none was asked).
std::string CloseAnswering(const QString& answer) {
  std::string asked;
  RunModalSteps([] { TheDesktop.frame->close(); }, {[&](QWidget* box) {
                  asked = BoxMessage(box).toStdString();
                  ClickAt(box, answer);
                }});
  return asked;
}

// A close that asks nothing: the window goes.
void ExpectClosedWithoutQuestion() {
  std::vector<ModalSeen> seen = RunAnsweringModals([] { TheDesktop.frame->close(); });
  if (!seen.empty()) ChildFail(__FILE__, __LINE__, "asked: " + seen[0].text.toStdString());
  CHILD_EXPECT(!TheDesktop.frame->isVisible());
}

// The changes of the table, each made as a user makes it.
struct Change {
  const char* name;
  std::function<void()> make;
  std::function<double()> value;  // what the change changed, to see it kept
  const char* listed;             // its line in the question
  const char* file;               // what Write writes
};

const Change kChanges[] = {
    {"a block rotated", [] { CHILD_EXPECT(Router().Run(32990)); }, [] { return GridX[2][2]; },
     "- the grid (blocks, grid points, bed and water levels, cells) (File > Write unstruc file)", "koordina.t"},
    {"a discharge given",
     [] {
       CHILD_EXPECT(Router().Run(32840));  // group 1, which has its discharge: no dialog
       RunModalSteps([] { Router().Run(32837); }, {[](QWidget* d) {
                       Type(d, 1011, "6.5");
                       Press(d, 1);
                     }});
     },
     [] { return DischargeGroups[1].Discharge; },
     "- the discharge groups, their areas and the surface sources (File > Write unstruc file)", "unstruc"},
    {"a relaxation changed",
     [] {
       // The channel gives no roughness, which the dialog does not take.
       RunModalSteps([] { Router().Run(32928); }, {[](QWidget* d) {
                       Type(d, 1014, "0.6");
                       Type(d, 1041, "0.02");
                       Press(d, 1);
                     }});
     },
     [] { return Relax[1]; }, "- the water-flow parameters, NoMovePoints and attractions (File > Write control.new)",
     "control.new"},
};

std::string Question(const char* listed) {
  return std::string(AppTitle) + ": " + UnsavedEditsText + "\n" + listed + "\n\nWrite them before the program ends?";
}

}  // namespace

// Nothing read is a change: the title has no asterisk and a close asks
// nothing, also after a read of the grid file and a write of it.
TEST(UnsavedEdits, NothingChangedClosesAtOnce) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(!TheDesktop.frame->isWindowModified());
    CHILD_EXPECT(TheDesktop.frame->windowTitle() == QString(AppTitle) + "[*]");
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32774); }).empty());  // Read unstruc file
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32826); }).empty());  // Write result file
    CHILD_EXPECT(!TheDesktop.frame->isWindowModified());
    ExpectClosedWithoutQuestion();
  });
}

// Looking is no change.  Opening the RoughnessEditor on a grid without
// column maps builds them (and the blocks' column ranges they number): it
// marked the grid unsaved, and the close asked to write a grid no one had
// touched.  Nor do the other views, the sediment dialog or Save mark
// anything.
TEST(UnsavedEdits, LookingIsNoChange) {
  TempDir d;
  PrepareChannel(d.path, "F 90 1\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(NoColumns == 0);
    const std::pair<const char*, int> looks[] = {{"RoughnessEditor", 32948}, {"Map", 32771},
                                                 {"GridEditor", 32773},      {"Sediment parameters", 32929},
                                                 {"Save", 57603},            {"Text", 32851}};
    for (const auto& [name, id] : looks) {
      RunAnsweringModals([id = id] { CHILD_EXPECT(Router().Run(id)); });
      if (TheDesktop.frame->isWindowModified()) ChildFail(__FILE__, __LINE__, std::string(name) + ": " + UnsavedList());
    }
    CHILD_EXPECT(NoColumns == 250);
    ExpectClosedWithoutQuestion();
  });
}

// Each change shows the asterisk and makes the close ask.  Cancel keeps the
// window and the change; Discard closes and writes nothing.
TEST(UnsavedEdits, CloseAsksCancelKeepsDiscardCloses) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.name);
    TempDir d;
    PrepareChannel(d.path);
    const std::string file = ReadFile(d.file(c.file));
    ExpectDesktopChild(d.path, [&c, file] {
      const double before = c.value();
      c.make();
      const double changed = c.value();
      CHILD_EXPECT(changed != before);
      CHILD_EXPECT(TheDesktop.frame->isWindowModified());
      CHILD_EXPECT(UnsavedList() == c.listed);

      const std::string asked = CloseAnswering("Cancel");
      if (asked != Question(c.listed)) ChildFail(__FILE__, __LINE__, "asked: " + asked);
      CHILD_EXPECT(TheDesktop.frame->isVisible() && TheDesktop.frame->isWindowModified());
      CHILD_EXPECT(c.value() == changed);

      CHILD_EXPECT(CloseAnswering("Discard") == Question(c.listed));
      CHILD_EXPECT(!TheDesktop.frame->isVisible());
      CHILD_EXPECT(ReadFile(c.file) == file);
    });
  }
}

// Write runs the File menu's writer of the change and closes; a writer that
// refuses keeps the window open with the change.
TEST(UnsavedEdits, WriteWritesAndCloses) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.name);
    TempDir d;
    PrepareChannel(d.path);
    const std::string unstruc = ReadFile(d.file("unstruc"));
    ExpectDesktopChild(d.path, [&c, unstruc] {
      c.make();
      std::string asked;
      RunModalSteps([] { TheDesktop.frame->close(); }, {[&asked](QWidget* box) {
                                                          asked = BoxMessage(box).toStdString();
                                                          ClickAt(box, "Write");
                                                        },
                                                        // control.new tells what it holds.
                                                        [](QWidget* told) { static_cast<QDialog*>(told)->accept(); }});
      CHILD_EXPECT(asked == Question(c.listed));
      CHILD_EXPECT(!TheDesktop.frame->isVisible());
      CHILD_EXPECT(FileExists(c.file));
      if (std::string(c.file) == "unstruc") CHILD_EXPECT(ReadFile("unstruc") != unstruc);
    });
  }

  // control.new cannot be made: the refusal, and the window stays.
  TempDir d;
  PrepareChannel(d.path);
  mkdir(d.file("control.new").c_str(), 0755);
  ExpectDesktopChild(d.path, [] {
    kChanges[2].make();
    std::vector<std::string> shown;
    RunModalSteps([] { TheDesktop.frame->close(); }, {[](QWidget* box) { ClickAt(box, "Write"); },
                                                      [&](QWidget* refusal) {
                                                        shown.push_back(Shown(refusal, 1002).toStdString());
                                                        Press(refusal, 1);
                                                      }});
    CHILD_EXPECT(shown.size() == 1 && shown[0].rfind("cannot open file 'control.new'", 0) == 0);
    CHILD_EXPECT(TheDesktop.frame->isVisible() && TheDesktop.frame->isWindowModified());
  });
}

// A computation's results are not the user's changes: a flow without a
// given roughness takes it from the Strickler value, which changes the
// water-flow parameters, and the close does not name them.  It names the
// flow, which a transient run writes to no file.  A change made before it
// started stays unsaved.
TEST(UnsavedEdits, AComputationIsNoChange) {
  for (bool changedBefore : {false, true}) {
    SCOPED_TRACE(changedBefore);
    TempDir d;
    CopyChannel(d.path, "UYH", "F 33 10 1\nK 1 1 50000\n");
    ExpectDesktopChild(d.path, [changedBefore] {
      if (changedBefore) kChanges[0].make();
      CHILD_EXPECT(Roughness < 0);
      CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32785); }).empty());
      CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0 && !TheDesktop.document->Watching(); }, 120));
      CHILD_EXPECT(GetMessageText().rfind("1 ResMax: ", 0) == 0);
      CHILD_EXPECT(Roughness > 0.01);
      const std::string flow = "- the computed flow (File > Write result file)";
      const std::string listed = changedBefore ? kChanges[0].listed + ("\n" + flow) : flow;
      CHILD_EXPECT(UnsavedList() == listed);
      CHILD_EXPECT(CloseAnswering("Cancel") == Question(listed.c_str()));
    });
  }
}

// After a read refused part-way, the model is neither the files' nor the
// user's.  The close question listed the discharge groups the read had
// replaced as the user's edit, with Write the default: the one answer the
// refusal's box advised against.  Now it says the model is mixed, lists
// only the edits the user still has, and Discard is the default.
TEST(UnsavedEdits, AfterAReadRefusedPartWayDiscardIsTheDefault) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    const double read = DischargeGroups[1].Discharge;
    kChanges[1].make();  // a discharge given
    kChanges[2].make();  // a relaxation changed
    std::rename("koordina", "koordina.kept");
    CHILD_EXPECT(mkfifo("koordina", 0644) == 0);
    std::string refusal;
    RunModalSteps([] { Router().Run(32774); }, {[](QWidget* box) { ClickAt(box, "Read"); },
                                                [&](QWidget* told) {
                                                  refusal = Shown(told, 1002).toStdString();
                                                  Press(told, 1);
                                                }});
    std::remove("koordina");
    std::rename("koordina.kept", "koordina");
    CHILD_EXPECT(refusal.find("The model had changed already") != std::string::npos);
    // The groups are the file's again: the edit is gone.
    CHILD_EXPECT(DischargeGroups[1].Discharge == read);
    CHILD_EXPECT(UnsavedList() == kChanges[2].listed);

    std::string asked, byDefault;
    RunModalSteps([] { TheDesktop.frame->close(); }, {[&](QWidget* box) {
                    asked = BoxMessage(box).toStdString();
                    QPushButton* b = static_cast<QMessageBox*>(box)->defaultButton();
                    byDefault = b ? b->text().toStdString() : "";
                    ClickAt(box, "Cancel");
                  }});
    const std::string expected = std::string(AppTitle) +
                                 ": A refused read left the model mixed: these parts are neither the files' nor what "
                                 "was loaded before, and writing them is not advised (the files on disk are "
                                 "untouched):" +
                                 "\n- the discharge groups, their areas and the surface sources\n\n" +
                                 UnsavedEditsText + "\n" + kChanges[2].listed +
                                 "\n\nWrite them before the program ends?";
    if (asked != expected) ChildFail(__FILE__, __LINE__, "asked: " + asked);
    if (byDefault != "Discard") ChildFail(__FILE__, __LINE__, "default: " + byDefault);
    CHILD_EXPECT(TheDesktop.frame->isVisible());

    // Once read whole, the model is the files' again: the question is the
    // plain one.
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32774); }).empty());
    CHILD_EXPECT(CloseAnswering("Discard") == Question(kChanges[2].listed));
  });
}

// Read unstruc file reads `bedrough` too.  Refused at a roughness that is no
// number, the read left the grid, the groups and the roughness mixed; once
// the file is mended a whole read replaces all three, and the close asks
// nothing: the roughness is the file's again.
TEST(UnsavedEdits, AWholeReadClearsTheMixedRoughness) {
  TempDir d;
  PrepareChannel(d.path, "F 90 1\n");
  ExpectDesktopChild(d.path, [] {
    WriteFile("bedrough", "B 3 3 0.05\nB 3 4 nan\n");
    std::vector<ModalSeen> seen = RunAnsweringModals([] { Router().Run(32774); });
    const std::string box = seen.size() == 1 ? seen[0].text.toStdString() : "";
    if (box.find("The files on disk are untouched (unstruc, koordina and bedrough)") == std::string::npos)
      ChildFail(__FILE__, __LINE__, "box: " + box);
    const std::vector<Unsaved> mixed = MixedKinds();
    CHILD_EXPECT(std::find(mixed.begin(), mixed.end(), Unsaved::Roughness) != mixed.end());

    WriteFile("bedrough", "B 3 3 0.05\nB 3 4 0.07\n");
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32774); }).empty());
    if (!MixedKinds().empty())
      ChildFail(__FILE__, __LINE__, "still mixed: " + std::string(UnsavedWhat(MixedKinds()[0])));
    ExpectClosedWithoutQuestion();
  });
}

namespace {

// The channel as a sediment case: Read result file reads `bedres` too.
constexpr char kSediment[] = "F 37 2\nF 64 11\nS 1 0.00016 0.013\n";

// The channel's bed files, as Write result file writes them, in `dir`:
// `result` cut at its last line, `result.whole` the whole one, and `bedres`
// from the written `bedres.t` with the bed of grid point (3,3) at -0.2 m and
// the roughness of column 1 at 5 cm, so that a read of it changes the grid
// and the roughness; `con2res.whole` and a `con2res` cut.
void WriteBedFiles(const std::string& dir) {
  PrepareChannel(dir, kSediment);
  ExpectDesktopChild(dir, [] {
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32948); }).empty());  // RoughnessEditor: the columns
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32826); }).empty());  // Write result file
    RunAnsweringModals([] { Router().Run(32828); });                        // Write compres/con2res
  });
  // The line that begins with `was` begins with `with` instead: the grid
  // points come first, the column lines last.
  std::string bedres = ReadFile(dir + "/bedres.t");
  const auto replace = [&bedres](const std::string& was, const std::string& with) {
    const size_t at = bedres.find("\n" + was);
    ASSERT_NE(at, std::string::npos) << was;
    bedres.replace(at + 1, was.size(), with);
  };
  replace("3 3  511.0     0.00000000000000 ", "3 3  511.0     -0.20000000000000 ");
  replace("1 1 0.000000 ", "1 1 0.050000 ");
  ASSERT_NE(bedres, ReadFile(dir + "/bedres.t"));
  WriteFile(dir + "/bedres", bedres);
  for (const char* name : {"result", "con2res"}) {
    const std::string whole = ReadFile(dir + "/" + name);
    WriteFile(dir + "/" + name + std::string(".whole"), whole);
    WriteFile(dir + "/" + name, FirstLines(whole, LineCount(whole) - 1));
  }
}

// A read refused part-way, then what the user does, then a whole read of the
// files the row's command reads.
struct MixedRead {
  const char* name;
  const char* letters;         // the initial run's ("UR" refuses a FIFO `result` as it starts)
  std::function<void()> then;  // after the start, before the whole read: a refused read, a paint
  int wholeRead;               // the command
  std::vector<Unsaved> mixedBefore, mixedAfter;
  std::string unsavedAfter;
  std::string asked = "";  // the question before the whole read, answered Read; "" none
};

std::string Named(const std::vector<Unsaved>& kinds) {
  std::string names;
  for (Unsaved kind : kinds) names += std::string(names.empty() ? "" : "; ") + UnsavedWhat(kind);
  return names;
}

// The refused file mended: its whole copy back in its place.
void Mend(const char* name) { std::rename((name + std::string(".whole")).c_str(), name); }

void RefusedReadUnsaved(int id) { CHILD_EXPECT(RunAnsweringModals([id] { Router().Run(id); }).size() == 1); }

void PaintColumn22() {
  ShowView(ViewRoughnessEditor);
  ViewState.paintRoughness = 0.5;
  EditMode = 303;
  PressAt(6, 594);
  CHILD_EXPECT(Broughness[1] == 0.5);
}

const MixedRead kMixedReads[] = {
    {"result refused after bedres", "U",
     [] {
       RefusedReadUnsaved(32825);
       Mend("result");
     },
     32825, {Unsaved::Grid, Unsaved::Roughness}, {}, ""},
    {"result refused as the program starts", "UR", [] { Mend("result"); }, 32825,
     {Unsaved::Grid, Unsaved::Roughness}, {}, ""},
    {"a paint after the refused read", "U",
     [] {
       RefusedReadUnsaved(32825);
       Mend("result");
       PaintColumn22();
     },
     32825, {Unsaved::Grid, Unsaved::Roughness}, {}, "- the painted roughness (File > Write bedrough.t file)",
     // `bedres` sets the roughness of the columns: the read asks first.
     "TELVO 2 for Windows: Reading 'bedres' and 'result' replaces these changes, which are not written to a file:\n"
     "- the painted roughness (File > Write bedrough.t file)\n\nRead it all the same?"},
    {"a roughness map a refused grid read left", "U",
     [] {
       Mend("result");
       WriteFile("bedrough", "B 3 3 0.05\nB 3 4 nan\n");
       RefusedReadUnsaved(32774);
     },
     32825, {Unsaved::Roughness}, {Unsaved::Roughness}, ""},
    {"a column roughness a refused result read left", "U",
     [] {
       RefusedReadUnsaved(32825);
       Mend("result");
       WriteFile("bedrough", "B 3 3 0.05\n");
     },
     32774, {Unsaved::Grid, Unsaved::Roughness}, {Unsaved::Roughness}, ""},
    {"con2res refused", "U",
     [] {
       RefusedReadUnsaved(32827);
       Mend("con2res");
     },
     32827, {}, {}, ""},
};

}  // namespace

// Read result file reads `bedres` first in a sediment case: the bed levels
// of the grid points and the roughness of the bed columns.  Refused at
// `result`, the read had replaced the grid and the roughness already; once
// `result` was mended, a whole read cleared the flow's mark alone, and the
// close still said the grid and the roughness were mixed.  A whole read of
// the files clears every mark a refused read of the same files left, at the
// start too; a mark another read left stays (`bedres` puts back no roughness
// map, `bedrough` no column roughness), and so does an edit made since.
// Read compres/con2res stores nothing of a refused file: it leaves no mark.
// A paint not written is replaced in the columns by `bedres`: the read asks
// first, naming both files.
TEST(UnsavedEdits, AWholeReadClearsWhatARefusedReadOfItsFilesLeftMixed) {
  TempDir files;
  WriteBedFiles(files.path);
  for (const MixedRead& row : kMixedReads) {
    SCOPED_TRACE(row.name);
    TempDir d;
    for (const auto& e : std::filesystem::directory_iterator(files.path))
      std::filesystem::copy(e.path(), d.file(e.path().filename().string()));
    WriteFile(d.file("control"), ChannelControl(row.letters) + kSediment);
    // Refused as the letter reads it: the reader's stop, taken back.
    if (std::string(row.letters) == "UR") {
      std::remove(d.file("result").c_str());
      ASSERT_EQ(mkfifo(d.file("result").c_str(), 0644), 0);
    }
    ExpectDesktopChild(d.path, [&row] {
      if (std::string(row.letters) == "UR") CHILD_EXPECT(InitialRunBoxes().size() == 1);
      row.then();
      if (MixedKinds() != row.mixedBefore) ChildFail(__FILE__, __LINE__, "mixed before: " + Named(MixedKinds()));
      std::string asked;
      const int steps = RunModalSteps([&row] { Router().Run(row.wholeRead); }, {[&asked](QWidget* box) {
                                        asked = BoxMessage(box).toStdString();
                                        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                                          if (b->text() == "Read") b->click();
                                      }});
      CHILD_EXPECT(steps == (row.asked.empty() ? 0 : 1));
      if (asked != row.asked) ChildFail(__FILE__, __LINE__, "asked: " + asked);
      if (MixedKinds() != row.mixedAfter) ChildFail(__FILE__, __LINE__, "mixed after: " + Named(MixedKinds()));
      if (UnsavedList() != row.unsavedAfter) ChildFail(__FILE__, __LINE__, "unsaved: " + UnsavedList());
    });
  }
}
