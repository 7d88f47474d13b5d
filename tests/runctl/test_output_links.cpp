// Links between the inputs and the outputs of a run, as a user meets them:
// decided before the first run letter computes or replaces anything.  An
// output whose write would change what an input of another kind holds is
// refused at once, naming the output, the file and the input; a chain of
// one kind (an input that is a link to the output that continues it) and a
// hard link to an output written by rename run as they always did.  Before,
// the refusal came at the write, after a computation and other letters had
// replaced files, a chain was refused, and another case's grid points were
// written over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {

namespace fs = std::filesystem;

// The names in a folder with their sizes and change times: equal sets mean
// that nothing was made, removed or replaced.
std::vector<std::string> FolderState(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename();
    if (name == "boogie") continue;
    struct stat st {};
    lstat(e.path().c_str(), &st);
    names.push_back(name + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
                    std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(OutputLinks, DecidedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    const char* letters;
    // In the case folder `dir`, beside a second case in `other`.
    std::function<void(const std::string& dir, const std::string& other)> make;
    std::string refusal;  // "" when the run goes to its end; OTHER stands for the other case's folder
  };
  const Case cases[] = {
      {"a result linked to the grid", "UYHM",
       [](const std::string& dir, const std::string&) { fs::create_symlink("unstruc", dir + "/result"); },
       "cannot open file 'result' ('result' shares the file 'unstruc' with 'unstruc', an input of this case)"},
      {"the grid points linked to another case's", "UYH",
       [](const std::string& dir, const std::string& other) {
         fs::create_symlink(other + "/koordina", dir + "/koordina.t");
       },
       "cannot open file 'koordina.t' ('koordina.t' shares the file 'OTHER/koordina' with 'koordina', an input of "
       "another case)"},
      {"the grid points' chain: koordina a link to koordina.t", "UYH",
       [](const std::string& dir, const std::string&) {
         fs::rename(dir + "/koordina", dir + "/koordina.t");
         fs::create_symlink("koordina.t", dir + "/koordina");
       },
       ""},
      {"a side log that is a hard link of an input", "UV",
       [](const std::string& dir, const std::string&) {
         WriteFile(dir + "/geodata", "E 50 5 0.5\nZ 0 0 0 \n");
         fs::create_hard_link(dir + "/geodata", dir + "/boogie.bed");
       },
       "cannot open file 'boogie.bed' ('boogie.bed' shares the file 'geodata' with 'geodata', an input of this "
       "case)"},
      {"a result that is a hard link of the grid", "UM",
       [](const std::string& dir, const std::string&) { fs::create_hard_link(dir + "/unstruc", dir + "/result"); },
       ""},
  };
  TempDir prepared;
  CopyChannel(prepared.path, "U");
  const std::string grid = ReadFile(prepared.file("unstruc"));
  const std::string points = ReadFile(prepared.file("koordina"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d, other;
    CopyChannel(d.path, c.letters);
    CopyChannel(other.path, "U");
    c.make(d.path, other.path);
    const std::vector<std::string> before = FolderState(d.path);
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(ReadFile(other.file("koordina")), points);
    if (!c.refusal.empty()) {
      std::string refusal = c.refusal;
      if (const size_t at = refusal.find("OTHER"); at != std::string::npos)
        refusal.replace(at, 5, fs::canonical(other.path).string());
      EXPECT_EQ(r.status, 253) << r.out;
      EXPECT_EQ(r.out, refusal + "\n");
      EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), refusal);
      EXPECT_EQ(ReadFile(d.file("unstruc")), grid);
      // Refused before the first letter: nothing made or replaced.
      EXPECT_EQ(FolderState(d.path), before);
      continue;
    }
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(TemporariesIn(d.path).empty());
    if (std::string(c.letters) == "UM") {
      // Replaced by a rename, the result leaves the grid's name as it was.
      EXPECT_EQ(ReadFile(d.file("unstruc")), grid);
      EXPECT_NE(ReadFile(d.file("result")), grid);
      EXPECT_NE(ReadFile(d.file("boogie")).find("Warning: 'result' had 2 names (hard links)"), std::string::npos);
    } else {
      // The chain goes on: the link stays and reads what letter H wrote.
      EXPECT_TRUE(fs::is_symlink(d.file("koordina")));
      EXPECT_EQ(ReadFile(d.file("koordina")), ReadFile(d.file("koordina.t")));
      EXPECT_NE(FolderState(d.path), before);
    }
  }
}

// The trench's sediment stages as a restart chain: `bedres` a link to
// `bedres.t`, so that each stage starts from the bed the last one wrote.
// The stage runs to its end and the link reads the new bed.  Before, the
// stage computed, replaced `result` and `con2res`, and then exited 253 at
// `bedres.t`, leaving the new flow beside the old bed.
TEST(OutputLinks, TheTrenchsBedChainRuns) {
  const std::string trench = std::string(TELVO2_SOURCE_DIR) + "/examples/trench/";
  TempDir d;
  for (const char* f : {"unstruc", "koordina", "cyclic"}) fs::copy_file(trench + f, d.file(f));
  // The flow stage's cells and its start field, then two short sediment
  // stages: the first writes the bed, the second starts from it.
  std::string flow = ReadFile(trench + "control.flow");
  flow.replace(flow.find("F 2 UYHWM"), 9, "F 2 UYHM");
  WriteFile(d.file("control"), flow);
  ASSERT_EQ(RunEngine(d.path).status, 0);
  std::string sediment = ReadFile(trench + "control.sediment");
  sediment.replace(sediment.find("K 1 900 50000"), 13, "K 1 1 50000");
  WriteFile(d.file("control"), sediment);
  ASSERT_EQ(RunEngine(d.path).status, 0);
  const std::string firstBed = ReadFile(d.file("bedres.t"));
  ASSERT_EQ(LineOf(firstBed, 1), "Results from TELVO 2.0, iter = 2");
  fs::create_symlink("bedres.t", d.file("bedres"));
  const EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(LastLine(r.out), " Initial run finished       ");
  EXPECT_TRUE(fs::is_symlink(d.file("bedres")));
  const std::string secondBed = ReadFile(d.file("bedres"));
  // A second step of bed change from the first one's bed.
  EXPECT_EQ(LineOf(secondBed, 1), "Results from TELVO 2.0, iter = 2");
  EXPECT_NE(secondBed, firstBed);
  EXPECT_EQ(ReadFile(d.file("boogie")).find("Have not used 'bedres' file"), std::string::npos);
  EXPECT_TRUE(TemporariesIn(d.path).empty());
}
