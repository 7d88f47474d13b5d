// The desktop program never vanishes without a word: where the engine ends
// the process (on a compute thread, on the initial run's thread or on the
// interface thread), a message box shows the status text and the stop's
// text in `boogie` first, and the process then ends with the engine's code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "gui/main/desktop_start.h"
#include "gui/main/stop_notice.h"
#include "gui/shell/reader_command.h"
#include "gui/shell/router.h"
#include "gui/shell/stop_reason.h"
#include "model/model.h"
#include "model/boogie.h"
#include "model/runstate.h"
#include "runctl/startup.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

struct StopCase {
  const char* name;
  std::function<void(const TempDir&)> prepare;
  // Run once the initial run has ended; null: the start-up alone.
  std::function<void()> action;
  int status;
  const char* boogie;  // the stop's text in `boogie`, as the box shows it
  const char* absent = nullptr;  // a text the box must not show
};

// Starts the desktop, answers every modal dialog into `modals` and waits for
// the program to end the process.
void StartAndWaitForTheEnd(const std::function<void()>& action) {
  ChildAlarm(200);
  MakeApplication();
  AnswerModalsInto("modals");
  CHILD_EXPECT(StartDesktop({}));
  if (action) {
    CHILD_EXPECT(WaitUntil(InitialRunEnded, 60));
    action();
  }
  WaitUntil([] { return false; }, 180);
  ChildFail(__FILE__, __LINE__, "the process did not end");
}

}  // namespace

TEST(StopNotice, ShownBeforeTheEngineEndsTheProcess) {
  const StopCase cases[] = {
      // The steady channel has no time step: the whole reason, as the sentence it is.
      // (Compute > Sediments asks first and refuses in a box.)
      {"Sediments of the run letters on the steady channel, on the initial run's thread",
       [](const TempDir& d) { CopyChannel(d.path, "UYHS"); }, nullptr, 249,
       "Error in control file. To do a transient sediment computation you have to include a time step in the "
       "control file, for example by using the F 33 data set"},
      {"a bad K 4 value, on the initial run's thread",
       [](const TempDir& d) { CopyChannel(d.path, "U", "K 4 500 500 500 500 500 500\n"); }, nullptr, 1,
       "Input error for K 4 in control, line 21: value 1 from 0 to 200 expected, found 500"},
      {"a stop on the interface thread", [](const TempDir&) {},
       [] { FatalStop(-5, "Stopped on the interface thread\n"); }, 251, "Stopped on the interface thread"},
      // The flow's geometry stops on a cell whose top corners sit on its
      // bottom ones, dumps the cell's values and ends with its reason; the
      // status text is still the initial run's.
      {"a cell of zero volume, on the compute thread", [](const TempDir& d) { CopyChannel(d.path, "U"); },
       [] {
         const Array1<int>* bottom[4] = {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4};
         const Array1<int>* top[4] = {&Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8};
         for (int k = 0; k < 4; ++k) Pointz[(*top[k])[1]] = Pointz[(*bottom[k])[1]];
         Router().Run(32785);
       },
       255,
       "In metric, Error for cell 1, zero volume, in column (2,2): check the grid points around it in koordina or "
       "unstruc",
       "Initial run finished"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    c.prepare(d);
    const ChildResult r = RunInChild(d.path, [&c] { StartAndWaitForTheEnd(c.action); });
    EXPECT_EQ(r.status, c.status) << r.failures;
    const std::string shown = ReadFile(d.file("modals"));
    const std::string want = std::string("TELVO 2 for Windows\tTELVO 2 ends (exit code ") + std::to_string(c.status) +
                             ").";
    EXPECT_EQ(shown.rfind(want, 0), 0u) << shown;
    EXPECT_NE(shown.find(std::string(" | boogie: ") + c.boogie + "\n"), std::string::npos) << shown;
    if (c.absent) {
      EXPECT_EQ(shown.find(c.absent), std::string::npos) << shown;
    }
    // One box, the stop's own.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
  }
}

// The box's text: the code as a shell sees it, the status text and the last
// line of `boogie` that holds text, each only when there is one.
TEST(StopNotice, TextOfTheBox) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    MakeApplication();
    SetMessageText(" Error in array allocation       ");
    WriteFile("boogie", "first line\nError, residual not set\n\n");
    CHILD_EXPECT(StopNoticeText(-4) ==
                 "TELVO 2 ends (exit code 252).\nError in array allocation\nboogie: Error, residual not set");
    SetMessageText("%s", "");
    std::remove("boogie");
    CHILD_EXPECT(StopNoticeText(0) == "TELVO 2 ends (exit code 0).");

    // Of a computation: only what it wrote.  The status text noted at its
    // start and the log's lines before it are older; of its lines the one
    // that tells of the error, not the dump below it.
    SetMessageText(" 3D Grid not generated ");
    WriteFile("boogie", "Error reading unstruc file\n");
    NoteComputationStart();
    FILE* f = std::fopen("boogie", "a");
    std::fputs("Iter: 1\nIn metric, Error for cell 7, zero volume: 0.000000\n Iter = 1\nCoordinates: z: 0.1\n", f);
    std::fclose(f);
    CHILD_EXPECT(StopNoticeText(-1) ==
                 "TELVO 2 ends (exit code 255).\nboogie: In metric, Error for cell 7, zero volume: 0.000000");
    SetMessageText("cannot open file 'timeo' ");
    CHILD_EXPECT(StopNoticeText(-3) ==
                 "TELVO 2 ends (exit code 253).\ncannot open file 'timeo'\nboogie: In metric, Error for cell 7, zero "
                 "volume: 0.000000");
    // Nothing of an error since the start: the last line.
    NoteComputationStart();
    f = std::fopen("boogie", "a");
    std::fputs("Iter: 2\n\n", f);
    std::fclose(f);
    CHILD_EXPECT(StopNoticeText(-1) == "TELVO 2 ends (exit code 255).\nboogie: Iter: 2");

    // The text of a stop that a reader command took back (the program went
    // on) tells of no later stop: one without a text of its own shows the
    // log's line.
    RunAnsweringModals([] {
      RunReader("unstruc", [] { FatalStop(1, "Error reading unstruc file: 'unstruc' is a FIFO, not a regular file\n"); });
    });
    SetMessageText("%s", "");
    NoteComputationStart();
    f = std::fopen("boogie", "a");
    std::fputs("Iter: 3\n", f);
    std::fclose(f);
    CHILD_EXPECT(StopNoticeText(-3) == "TELVO 2 ends (exit code 253).\nboogie: Iter: 3");
  });
}
