// OK with nothing typed, in every dialog as its command opens it: no value
// in force changes, to its last bit, and the title's mark of unsaved edits
// stays as it was.  The values given before each command have more digits
// than a field shows (0.1 + 0.2 shows as 0.3), or lie where a field shows
// another value that takes the same cells (a level from 0 shows as 1), or
// are kept in other units than the field's (litres per second shown in m3/s,
// metres in centimetres).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The kinds a file keeps, each as written: no mark, and the reference the
// next command compares with.
void AllWritten() {
  for (Unsaved kind : {Unsaved::Grid, Unsaved::DischargeGroups, Unsaved::Roughness, Unsaved::Parameters,
                       Unsaved::Geodata, Unsaved::Flow})
    MarkWritten(kind);
}

// The bits of values the model's digests do not hold (the view state's).
std::vector<std::uint64_t> Bits(const std::vector<double>& values) {
  std::vector<std::uint64_t> bits;
  for (double v : values) bits.push_back(std::bit_cast<std::uint64_t>(v));
  return bits;
}

const ModalStep kOk = [](QWidget* d) { Press(d, 1); };

struct DialogsOkRow {
  const char* name;  // the dialog and the command that opens it
  int command;
  std::function<void()> give;  // the values in force
  // Values outside the model's digests that must stay; none: nothing more.
  std::function<std::vector<double>()> kept = nullptr;
  std::vector<ModalStep> steps = {kOk};
};

double Third(double x) { return x / 3; }

const DialogsOkRow kRows[] = {
    {"Cwaterpar: View > Waterflow parameters, as the channel gives them", 32928, [] {}},
    {"Cwaterpar: View > Waterflow parameters", 32928,
     [] {
       // The roughness a flow computation of the channel derives from its
       // Strickler value: shown as 0.019770609664.
       Roughness = 0.019770609664000006;
       Relax[1] = 0.1 + 0.2;
       Relax[6] = Third(2);
       TimeStep = Third(1);
       RhieChowRelaxation = 0.7 + 0.1;
     }},
    {"CDischarg: Side discharge > Values", 32837,
     [] {
       ViewModes.dischargeGroup = 1;
       DischargeGroups[1].Discharge = Third(1000);  // l/s: 0.333333333333333 m3/s
       DischargeGroups[1].LevelFrom = 0;            // shows 1, which takes the same cells
     }},
    {"CDischarg: Side discharge > Values, 333.3 l/s", 32837,
     [] {
       ViewModes.dischargeGroup = 1;
       DischargeGroups[1].Discharge = 333.3;  // 0.3333 m3/s, times 1000 is not 333.3
     }},
    {"CSurfDis: Surface source > Values", 32848,
     [] {
       ViewModes.surfaceSource = 1;
       SurfSources[1].Discharge = 0.1 + 0.2;
     }},
    {"CCoordinate: Define > Give coordinates", 32801,
     [] {
       ViewModes.pickI = 3;
       ViewModes.pickJ = 2;
       GridX[3][2] += Third(1);
       GridY[3][2] += Third(2);
       GridZ[3][2][1] = Third(-1);
     }},
    {"CAttract: Define > Attract to cross-section I", 32885,
     [] {
       ViewModes.pickI = 5;
       ViewModes.pickJ = 2;
       NoAttractions = 1;
       Attractions[1] = {5, 2, 2, 0.1 + 0.2, Third(2)};
     }},
    {"CAttract: Define > Attract to point I", 32909,
     [] {
       ViewModes.pickI = 6;
       ViewModes.pickJ = 3;
       NoAttractions = 1;
       Attractions[1] = {6, 3, 0, Third(1), 0.7 + 0.1};
     }},
    {"CLevel: Geodata > Set Addgeodata mode", 32907, [] { ViewState.newPointLevel = 0.1 + 0.2; },
     [] { return std::vector<double>{ViewState.newPointLevel}; }},
    {"CRough: Roughness > Set", 32949, [] { ViewState.paintRoughness = 0.0007; },
     [] { return std::vector<double>{ViewState.paintRoughness}; }},
    {"Ccont_val: Scale > Contour line values, nine values of the L data set", 32951,
     [] {
       NoContours = 9;
       for (int k = 0; k < 9; ++k) ContourValues[k] = Third(k + 0.1);
     },
     [] {
       std::vector<double> v{(double)NoContours};
       for (int k = 0; k < 9; ++k) v.push_back(ContourValues[k]);
       return v;
     }},
    {"Ccont_val: Scale > Contour line values, automatic", 32951,
     [] {
       NoContours = -1;
       for (int k = 0; k < 7; ++k) ContourValues[k] = 7 - k;  // falling: kept, not used
     },
     [] {
       std::vector<double> v{(double)NoContours};
       for (int k = 0; k < 7; ++k) v.push_back(ContourValues[k]);
       return v;
     }},
    {"CSedidata: View > Sediment parameters (Close)", 32929, [] {}, nullptr, {[](QWidget* d) { Press(d, 2); }}},
};

}  // namespace

TEST(DialogsOk, NothingTypedChangesNothing) {
  TempDir d;
  // The column roughness map that Roughness > Set paints.
  PrepareChannel(d.path, "F 90 1\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32948); }).empty());  // RoughnessEditor
    CHILD_EXPECT(!Broughness.empty());
    for (const DialogsOkRow& row : kRows) {
      row.give();
      AllWritten();
      const ModelDigests before = TakeModelDigests();
      const std::vector<std::uint64_t> kept = row.kept ? Bits(row.kept()) : std::vector<std::uint64_t>{};
      const size_t steps = row.steps.size();
      const int run = RunModalSteps([&] { CHILD_EXPECT(Router().Run(row.command)); }, row.steps);
      const std::string name = row.name;
      if ((size_t)run != steps) ChildFail(__FILE__, __LINE__, name + ": dialogs " + std::to_string(run));
      for (Unsaved kind : ChangedSince(before)) ChildFail(__FILE__, __LINE__, name + ": changed " + UnsavedWhat(kind));
      if (row.kept && Bits(row.kept()) != kept) ChildFail(__FILE__, __LINE__, name + ": a value of the view changed");
      if (TheDesktop.frame->isWindowModified()) ChildFail(__FILE__, __LINE__, name + ": marked " + UnsavedList());
    }
  });
}
