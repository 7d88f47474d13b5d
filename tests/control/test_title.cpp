// The title (T) as every writer writes it: a T given again replaces the
// whole title, and a double quote in it leaves the Tecplot files readable.  Before, it replaced the title only over its own length, so a
// capital T in a comment ("we look at it in Tecplot later") gave `result`,
// the Tecplot and VTK files, control.new and the desktop's caption the title
// "ecplot later nnel 100 m long, 10 m wide, flat bed, 1 m deep", while the
// warning of the T given again said 'ecplot later'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/control_new.h"
#include "files/tecplot_export.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/table_parts.h"
#include "support/vtk_reader.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// A title given in a longer first title's place, the lines appended to the
// channel's control (which begins with its own title).
const std::string kLong = " a first title of more than sixty-eight bytes, for a flume and its sand: run two";

struct TitleCase {
  std::string extra;  // appended to the channel's control
  std::string title;  // the bytes after the later T, up to its line end
  std::string gone;   // a piece of the earlier title that no file may hold
};

const std::vector<TitleCase>& Cases() {
  static const std::vector<TitleCase> cases = {
      // A capital T in a comment starts a title.
      {"we look at it in Tecplot later\n", "ecplot later", "1 m deep"},
      // A note after the values of K 3.
      {"K 3 0.5 0.5 0.5 0.2 0.5 0.5 T=20\n", "=20", "1 m deep"},
      // A first title over 68 bytes (its rest is read as text), then a short one.
      {"T" + kLong + "\nT flume\n", " flume", "and its sand"},
      // The channel's own title, given once: as before.
      {"", " straight channel 100 m long, 10 m wide, flat bed, 1 m deep", "no such text"},
  };
  return cases;
}

bool StartsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

std::string Line(const std::string& path, int n) { return FileExists(path) ? LineOf(ReadFile(path), n) : ""; }

}  // namespace

// The engine started as a shell starts it, with each format of F 48 that
// writes the title: `result` always, the Tecplot plan and FE files (8), the
// 3-D VTK file (10), the plan VTK file (11) and the section VTK file (12).
class ALaterTitleReplacesTheWholeTitleInEveryFileTheEngineWrites : public testing::TestWithParam<int> {};
TEST_P(ALaterTitleReplacesTheWholeTitleInEveryFileTheEngineWrites, Part) {
  size_t row = 0;
  for (const TitleCase& c : Cases()) {
    for (const int f48 : {8, 10, 11, 12}) {
      if (!InPart(row++, GetParam(), 8)) continue;
      SCOPED_TRACE(c.extra + "F 48 " + std::to_string(f48));
      TempDir d;
      CopyChannel(d.path, "UYHWM", c.extra + "K 1 0 50000\nF 48 " + std::to_string(f48) + "\n");
      // The section of F 48 12 follows the points of `interpol`.
      WriteFile(d.file("interpol"), "M 10 5\nM 50 5\nM 90 5\n");
      const EngineRun r = RunEngine(d.path);
      ASSERT_EQ(r.status, 0) << r.out;
      // The title is followed by one blank; the writers of the side files
      // put another after it.
      std::vector<std::pair<std::string, std::string>> lines = {{"result", Line(d.file("result"), 1)}};
      EXPECT_EQ(lines[0].second, " " + c.title + " ");
      if (f48 == 8) {
        lines.push_back({"tecplot2.dat", Line(d.file("tecplot2.dat"), 1)});
        EXPECT_TRUE(StartsWith(lines.back().second, "TITLE = \"PLAN-2_" + c.title + "  ")) << lines.back().second;
        lines.push_back({"tecplfe.dat", Line(d.file("tecplfe.dat"), 1)});
        EXPECT_TRUE(StartsWith(lines.back().second, "TITLE = \"FE_" + c.title + "  ")) << lines.back().second;
      }
      const char* head = f48 == 10 ? "TELVO 2 " : f48 == 11 ? "TELVO 2 2011 " : f48 == 12 ? "TELVO 1 " : nullptr;
      if (head) {
        const char* file = f48 == 10 ? "ParaViewU3.vtk" : "ParaView2.vtk";
        lines.push_back({file, Line(d.file(file), 2)});
        EXPECT_EQ(lines.back().second, head + c.title + "  ");
      }
      for (const auto& [file, line] : lines) EXPECT_EQ(Count(line, c.gone), 0) << file << ": " << line;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Title, ALaterTitleReplacesTheWholeTitleInEveryFileTheEngineWrites,
                         testing::Range(0, 8));

// What the desktop writes and shows from the title read: control.new, the
// Tecplot and VTK exports, and the title the Text view draws (the bytes from
// place 1 of the title to its end).
TEST(Title, ALaterTitleReplacesTheWholeTitleInWhatTheDesktopWritesAndShows) {
  for (const TitleCase& c : Cases()) {
    SCOPED_TRACE(c.extra);
    TempDir d;
    ExpectCleanChild(d.path, [&c] {
      CHILD_EXPECT(LoadChannel(c.extra));
      CHILD_EXPECT_TEXT(std::string(TitleText + 1), c.title + " ");
      CHILD_EXPECT(WriteControlNew());
      CHILD_EXPECT(ExportTecplot3D());
      CHILD_EXPECT(ExportTecplotParaView2D());
      // control.new pads the title to 30 bytes so that the second pass's
      // skip after T stays on its line.
      std::string t = LineOf(ReadFile("control.new"), 1);
      t.erase(t.find_last_not_of(' ') + 1);
      std::string want = "T" + c.title;
      want.erase(want.find_last_not_of(' ') + 1);
      CHILD_EXPECT_TEXT(t, want);
      CHILD_EXPECT_TEXT(LineOf(ReadFile("tecplofe.dat"), 1), "TITLE = \"FE_" + c.title + " \"");
      CHILD_EXPECT_TEXT(LineOf(ReadFile("tecplot2.dat"), 1), "TITLE = \"PLAN-2_" + c.title + " \"");
      CHILD_EXPECT_TEXT(LineOf(ReadFile("ParaView2D.vtk"), 2), "TELVO 2 2011 " + c.title + "  ");
    });
  }
}

// A double quote in the title ended the TITLE string of the Tecplot files,
// and VTK's Tecplot reader refused them ("The record type NEW\" found in the
// file is unknown"): it is written as a single quote there.  The engine's
// files (F 48 8) and the desktop's exports, read by VTK.
class AQuoteInTheTitleLeavesTheTecplotFilesReadable : public testing::TestWithParam<int> {};
TEST_P(AQuoteInTheTitleLeavesTheTecplotFilesReadable, Part) {
  TempDir d;
  std::vector<std::string> paths;
  if (GetParam() == 0) {
    CopyChannel(d.path, "UYHWM", "K 1 0 50000\nF 48 8\n");
    WriteFile(d.file("control"), ReplaceLine(ReadFile(d.file("control")), 1, "T the \"new\" weir"));
    ASSERT_EQ(RunEngine(d.path).status, 0);
    paths = {d.file("tecplot2.dat"), d.file("tecplfe.dat")};
    // The other writers keep the title as given.
    EXPECT_EQ(Line(d.file("result"), 1), "  the \"new\" weir ");
  } else {
    ExpectCleanChild(d.path, [] {
      CHILD_EXPECT(LoadChannel("T the \"new\" weir\n"));
      CHILD_EXPECT(ExportTecplot3D());
      CHILD_EXPECT(ExportTecplotParaView2D());
    });
    paths = {d.file("tecplot2.dat"), d.file("tecplofe.dat")};
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Count(Line(path, 1), "_ the 'new' weir "), 1) << Line(path, 1);
    const VtkReport r = ReadWithVtk("vtkTecplotReader", path);
    EXPECT_TRUE(r.ok) << r.output;
    EXPECT_EQ(r.datasets.size(), 1u) << r.output;
  }
}
// The engine's files, then the desktop's exports.
INSTANTIATE_TEST_SUITE_P(Title, AQuoteInTheTitleLeavesTheTecplotFilesReadable, testing::Range(0, 2));
