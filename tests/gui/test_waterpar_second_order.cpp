// A second-order box ticked in "Waterflow parameters" on a run started
// without one: the second-neighbour arrays are made before the flag is set.
#include <gtest/gtest.h>

#include "gui/shell/router.h"
#include "model/model.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

TEST(WaterflowParametersSecondOrder, TickedBoxMakesTheArrays) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 10 10 5 1\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(!Cvelx.empty() && Caee.empty() && SOUFlag[2] == 0);
    const int steps = RunModalSteps([] { Router().Run(32928); }, {[](QWidget* w) {
                                      Type(w, 1041, "0.05");
                                      Press(w, 1034);  // SOU of V
                                      Press(w, 1);
                                    }});
    CHILD_EXPECT(steps == 1);
    CHILD_EXPECT(SOUFlag[2] == 1);
    for (const Array1<double>* a : {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb}) CHILD_EXPECT(a->size() == MaxCeller);
  });
}
