// The status line says what the last command did or why it did nothing.  A
// refusal stayed there while later commands did what they were asked: the
// Vegetation's reason stood under the Map of velocities.  Now the next
// command clears what an earlier one left, as it starts; a text of its own
// (the same refusal again) stands, and a text that no command left stays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/gui_child.h"
#include "support/view_commands_case.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char kNoVegetation[] = "Vegetation: this case has no vegetation (F 115 in control)";

struct StatusCase {
  const char* name;
  std::function<void()> before;
  std::vector<int> ids;
  std::string status;  // what the status line shows after the last
};

}  // namespace

TEST(StatusLine, TheNextCommandClearsWhatAnEarlierOneLeft) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    PrepareCommandTests();
    const SavedCommandState start;
    const std::vector<StatusCase> cases = {
        {"Vegetation refused, then the Map of velocities", In(ViewMap, 'g'), {32954, 32804}, ""},
        {"Vegetation refused twice", In(ViewMap, 'g'), {32954, 32954}, kNoVegetation},
        {"Vegetation refused after a velocity", In(ViewMap, 'g'), {32804, 32954}, kNoVegetation},
        {"Froude number refused in a profile, then the grid", In(ViewProfile, 'g'), {32952, 32772}, ""},
        // Set by no command (the engine's, a computation's): it stays.
        {"a text no command left", In(ViewMap, 'g', [] { SetMessageText("as it was"); }), {32804}, "as it was"},
    };
    for (const StatusCase& c : cases) {
      start.Restore();
      SetMessageText("%s", "");
      Router().Run(32804);  // what an earlier row left goes
      if (c.before) c.before();
      for (int id : c.ids) CHILD_EXPECT(Router().Run(id));
      if (GetMessageText() != c.status || TheDesktop.frame->StatusLine().toStdString() != c.status)
        ChildFail(__FILE__, __LINE__,
                  std::string(c.name) + ": " + GetMessageText() + " | " + TheDesktop.frame->StatusLine().toStdString());
    }
  });
}
