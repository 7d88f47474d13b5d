// The zoom, pan and scale commands on the fields of the current view type,
// F7/F8 on the vector and profile factors, the keys that reach them and the
// contour line values, run on the offscreen main window of the channel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/grid_editor_case.h"
#include "support/gui_child.h"
#include "support/recorded_calls.h"
#include "support/view_commands_case.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Runs zoom, move and scale commands by number on prepared view states and compares the fields
// they change with listed results. StartChannel builds the channel's folder and desktop in a
// child, sets plain mappings and saves that state; the first two tests go back to it so that one
// case's changes do not carry into the next. The table states its expected numbers outright,
// whereas the key test takes the router's own result as its standard. The last test works on the
// global contour values instead, going through a modal dialog and then drawing a second field.
constexpr bool kZoomCommandsRepaints = true;

// Zooms and origins away from their start values, to see what resets them.
void Moved() {
  ViewStateRecord& s = ViewState;
  // Horizontal and vertical origins get different values, 0.3 and 0.4, as do the two profile
  // scales below, so that a command mixing up the axes shows. A new zoom or origin field belongs
  // here too, or a reset that misses it goes unnoticed.
  s.mapZoom = s.gridEdZoom = s.dischargeEdZoom = s.roughnessEdZoom = 2;
  s.mapOffsetX = s.gridEdOffsetX = s.dischargeEdOffsetX = s.roughnessEdOffsetX = 0.3;
  s.mapOffsetY = s.gridEdOffsetY = s.dischargeEdOffsetY = s.roughnessEdOffsetY = 0.4;
  s.profileScaleH = 2;
  s.profileScaleV = 3;
  s.profileOffsetX = 0.3;
  s.profileOffsetY = 0.4;
}

// Builds a preparation to be run later and changes nothing itself. The 0 stands where other cases
// pass the letter of a variable, such as 'V'.
std::function<void()> MovedIn(int viewType) { return In(viewType, 0, Moved); }

// The ids for zoom, moves, profile scales, Back and Home, run one after another in the views that
// must ignore them. F8 and F7 (32854 and 32855) are left out on purpose: they do change
// VectorScale in the Text view when the variable is V.
const std::vector<int> kAllZoomIds = {32777, 32778, 32964, 32962, 32781, 32782, 32784, 32783, 32957,
                                      32955, 32959, 32956, 32779, 32780, 32940, 32941, 32802, 32932};

// The body receives the saved state by reference and may use it only until it returns. The folder
// is a local of this function, so it stays in place while the child runs.
void StartChannel(const std::function<void(const SavedCommandState&)>& body) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [&] {
    PrepareCommandTests();
    // The zooms and moves from zoom 1 and origins 0, whose numbers read
    // simply; Back and Home go to where a picture starts.
    PlainMappings();
    // Must be taken after PlainMappings: Restore brings back what was in force here, and the
    // expected numbers of the table count from zoom 1 and origin 0.
    const SavedCommandState start;
    body(start);
  });
}

}  // namespace

// A row holds a name, the preparation, the ids in the order they run, the expected fields and the
// repaint flag. A null in place of Gives stands for a row in which no field is to change, such as
// the profile scales used in the Map. F8 and F7 depend on view and variable together: V scales the
// vectors even in the Text view, while u has a factor of its own in the Profile and none in the
// Text view or the ContourProfile.
TEST(ZoomCommands, Table) {
  // Zooming keeps the centre of the picture in place, so from origin 0 the new origin is (1 -
  // zoom) / 2. Map Enlarge gives zoom 1.3 and origin -0.15; Shrink after it multiplies by 0.8,
  // giving 1.04 and -0.02. The editors enlarge by 1.2 instead, so the same pair ends at 0.96 and
  // +0.02. In the profiles a zoom changes both scales and leaves the origin alone.
  StartChannel([](const SavedCommandState& start) {
    // Moves add to the origin and do not cancel out: Up then Down is 0.2 - 0.18 = 0.02. The fine
    // steps do, so two up and one down leave 0.02. In the row that visits the Profile, the Map's
    // vertical origin is -0.15 from the zoom plus 0.2 from the move, 0.05, and the second Enlarge
    // must reach the profile scales alone.
    const std::vector<CommandCase> cases = {
        // Zoom about the centre.
        {"Map Enlarge", In(ViewMap), {32777}, Gives({{"mapZoom", 1.3}, {"mapOffsetX", -0.15}, {"mapOffsetY", -0.15}}),
         kZoomCommandsRepaints},
        {"Map Enlarge then Shrink", In(ViewMap), {32777, 32778},
         Gives({{"mapZoom", 1.04}, {"mapOffsetX", -0.02}, {"mapOffsetY", -0.02}}), kZoomCommandsRepaints},
        {"Map Alt+PgUp", In(ViewMap), {32964},
         Gives({{"mapZoom", 1.05}, {"mapOffsetX", -0.025}, {"mapOffsetY", -0.025}}), kZoomCommandsRepaints},
        {"Map Alt+PgDn", In(ViewMap), {32962},
         Gives({{"mapZoom", 0.95}, {"mapOffsetX", 0.025}, {"mapOffsetY", 0.025}}), kZoomCommandsRepaints},
        {"GridEditor Enlarge then Shrink", In(ViewGridEditor), {32777, 32778},
         Gives({{"gridEdZoom", 0.96}, {"gridEdOffsetX", 0.02}, {"gridEdOffsetY", 0.02}}), kZoomCommandsRepaints},
        {"DischargeEditor Enlarge", In(ViewDischargeEditor), {32777},
         Gives({{"dischargeEdZoom", 1.2}, {"dischargeEdOffsetX", -0.1}, {"dischargeEdOffsetY", -0.1}}), kZoomCommandsRepaints},
        {"RoughnessEditor Shrink", In(ViewRoughnessEditor), {32778},
         Gives({{"roughnessEdZoom", 0.8}, {"roughnessEdOffsetX", 0.1}, {"roughnessEdOffsetY", 0.1}}), kZoomCommandsRepaints},
        // Moves: +0.2 and -0.18, fine steps 0.02.
        {"Map Up then Down", In(ViewMap), {32781, 32782}, Gives({{"mapOffsetY", 0.02}}), kZoomCommandsRepaints},
        {"GridEditor Right then Left", In(ViewGridEditor), {32784, 32783}, Gives({{"gridEdOffsetX", 0.02}}),
         kZoomCommandsRepaints},
        {"RoughnessEditor fine moves", In(ViewRoughnessEditor), {32957, 32957, 32955, 32959, 32956, 32956},
         Gives({{"roughnessEdOffsetY", 0.02}, {"roughnessEdOffsetX", -0.02}}), kZoomCommandsRepaints},
        {"DischargeEditor Left and Down", In(ViewDischargeEditor), {32783, 32782},
         Gives({{"dischargeEdOffsetX", -0.18}, {"dischargeEdOffsetY", -0.18}}), kZoomCommandsRepaints},
        {"Profile Up and Left", In(ViewProfile), {32781, 32783},
         Gives({{"profileOffsetY", 0.2}, {"profileOffsetX", -0.18}}), kZoomCommandsRepaints},
        // Back (Home) brings the whole start picture back, zoom and origin,
        // in every view; Home (Shift+Home) the origin.
        {"Map Back", MovedIn(ViewMap), {32802},
         Gives({{"mapZoom", kStartZoom}, {"mapOffsetX", kStartOriginX}, {"mapOffsetY", kStartOriginY}}), kZoomCommandsRepaints},
        {"Map PgUp twice then Back", In(ViewMap), {32777, 32777, 32802},
         Gives({{"mapZoom", kStartZoom}, {"mapOffsetX", kStartOriginX}, {"mapOffsetY", kStartOriginY}}), kZoomCommandsRepaints},
        {"Map Home", MovedIn(ViewMap), {32932}, Gives({{"mapOffsetX", kStartOriginX}, {"mapOffsetY", kStartOriginY}}),
         kZoomCommandsRepaints},
        {"GridEditor Back and Home", MovedIn(ViewGridEditor), {32802, 32932},
         Gives({{"gridEdZoom", kStartZoom}, {"gridEdOffsetX", kStartOriginX}, {"gridEdOffsetY", kStartOriginY}}),
         kZoomCommandsRepaints},
        {"DischargeEditor Home", MovedIn(ViewDischargeEditor), {32932},
         Gives({{"dischargeEdOffsetX", kStartOriginX}, {"dischargeEdOffsetY", kStartOriginY}}), kZoomCommandsRepaints},
        {"DischargeEditor Back", MovedIn(ViewDischargeEditor), {32802},
         Gives({{"dischargeEdZoom", kStartZoom},
                {"dischargeEdOffsetX", kStartOriginX},
                {"dischargeEdOffsetY", kStartOriginY}}),
         kZoomCommandsRepaints},
        {"RoughnessEditor Back", MovedIn(ViewRoughnessEditor), {32802},
         Gives({{"roughnessEdZoom", kStartZoom},
                {"roughnessEdOffsetX", kStartOriginX},
                {"roughnessEdOffsetY", kStartOriginY}}),
         kZoomCommandsRepaints},
        {"RoughnessEditor Home", MovedIn(ViewRoughnessEditor), {32932},
         Gives({{"roughnessEdOffsetX", kStartOriginX}, {"roughnessEdOffsetY", kStartOriginY}}), kZoomCommandsRepaints},
        {"Profile Back", MovedIn(ViewProfile), {32802},
         Gives({{"profileScaleH", kStartZoom}, {"profileScaleV", 1}, {"profileOffsetX", kStartOriginX},
                {"profileOffsetY", 0}}),
         kZoomCommandsRepaints},
        {"ContourProfile Higher five times, moved, then Back", In(ViewContourProfile),
         {32940, 32940, 32940, 32940, 32940, 32781, 32781, 32783, 32802},
         Gives({{"profileScaleH", kStartZoom}, {"profileScaleV", 1}, {"profileOffsetX", kStartOriginX},
                {"profileOffsetY", 0}}),
         kZoomCommandsRepaints},
        {"Profile Home", MovedIn(ViewContourProfile), {32932},
         Gives({{"profileOffsetX", kStartOriginX}, {"profileOffsetY", 0}}),
         kZoomCommandsRepaints},
        // Profile scales.
        {"Map Thin, Thick, Higher, Lower", In(ViewMap), {32779, 32780, 32940, 32941}, nullptr, kZoomCommandsRepaints},
        {"Profile Thin", In(ViewProfile), {32779}, Gives({{"profileScaleH", 0.7}}), kZoomCommandsRepaints},
        {"Profile Thick", In(ViewProfile), {32780}, Gives({{"profileScaleH", 1.2}}), kZoomCommandsRepaints},
        {"Profile Higher", In(ViewProfile), {32940}, Gives({{"profileScaleV", 1.3}}), kZoomCommandsRepaints},
        {"ContourProfile Lower", In(ViewContourProfile), {32941}, Gives({{"profileScaleV", 0.7}}), kZoomCommandsRepaints},
        {"Profile Enlarge", In(ViewProfile), {32777}, Gives({{"profileScaleH", 1.2}, {"profileScaleV", 1.2}}),
         kZoomCommandsRepaints},
        {"ContourProfile Shrink", In(ViewContourProfile), {32778},
         Gives({{"profileScaleH", 0.7}, {"profileScaleV", 0.7}}), kZoomCommandsRepaints},
        {"Profile Alt+PgDn", In(ViewProfile), {32962}, Gives({{"profileScaleH", 0.95}, {"profileScaleV", 0.95}}),
         kZoomCommandsRepaints},
        {"Profile type 8", In(8), {32964}, Gives({{"profileScaleH", 1.05}, {"profileScaleV", 1.05}}), kZoomCommandsRepaints},
        // The Text view (and type 6) have no fields.
        {"Text view", MovedIn(ViewText), kAllZoomIds, nullptr, kZoomCommandsRepaints},
        {"Type 6", In(6), kAllZoomIds, nullptr, kZoomCommandsRepaints},
        // Each view type keeps its own fields.
        {"The Map survives the Profile", In(ViewMap), {32777, 32781, 32772, 32777, 32771},
         Gives({{"ViewType", 1},
                {"ProfileDirection", 0},
                {"mapZoom", 1.3},
                {"mapOffsetX", -0.15},
                {"mapOffsetY", 0.05},
                {"profileScaleH", 1.2},
                {"profileScaleV", 1.2}}),
         kZoomCommandsRepaints},
        // F8 and F7.
        {"F8 in the Text view with V", In(ViewText, 'V'), {32854}, Gives({{"VectorScale", 1.3}}), kZoomCommandsRepaints},
        {"F7 in the Text view with V", In(ViewText, 'V'), {32855}, Gives({{"VectorScale", 0.6}}), kZoomCommandsRepaints},
        {"F8 in the Map with U", In(ViewMap, 'U'), {32854}, Gives({{"VectorScale", 1.3}}), kZoomCommandsRepaints},
        {"F8 with u in the Text view", In(ViewText, 'u'), {32854, 32855}, nullptr, kZoomCommandsRepaints},
        {"F8 in the Profile with u", In(ViewProfile, 'u'), {32854}, Gives({{"profileVarScale.u", 2}}), kZoomCommandsRepaints},
        {"F7 in the Profile with q", In(ViewProfile, 'q'), {32855}, Gives({{"profileVarScale.q", 0.6}}), kZoomCommandsRepaints},
        {"F8 in the Profile with k", In(ViewProfile, 'k'), {32854},
         Gives({{"profileVarScale.k", 2}}), kZoomCommandsRepaints},
        {"F8 in the ContourProfile with u", In(ViewContourProfile, 'u'), {32854}, nullptr, kZoomCommandsRepaints},
        {"F8 in the Profile with g", In(ViewProfile, 'g'), {32854, 32855}, nullptr, kZoomCommandsRepaints},
        {"F8 in the Profile with V", In(ViewProfile, 'V'), {32854}, Gives({{"VectorScale", 1.3}}), kZoomCommandsRepaints},
    };
    // The factors multiply what is there, so a row is right only from the saved state: Map Enlarge
    // run on top of an earlier Map Enlarge would give 1.69 rather than 1.3.
    RunCommandCases(cases, [&] { start.Restore(); });
  });
}

// Keys pressed on the main window change the same fields as their ids run
// through the router, and each changes something in the state given.
TEST(ZoomCommands, KeysReachTheCommands) {
  StartChannel([](const SavedCommandState& start) {
    struct KeyCase {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      int id;
      // May be empty, in which case the saved start state is used as it is.
      std::function<void()> before;
    };
    const auto map = In(ViewMap, 'u');
    // The Ctrl+arrow rows need a profile, since the scale commands leave the Map unchanged and the
    // check for a change would then fail.
    const auto profile = In(ViewProfile, 'u');
    // A new row needs a state in which its command has an effect. The two Home rows therefore
    // start from moved fields, and the F7 row in the Text view uses V, because u has no factor
    // there.
    const KeyCase cases[] = {
        {Qt::Key_PageUp, Qt::NoModifier, 32777, map},
        {Qt::Key_PageDown, Qt::NoModifier, 32778, map},
        {Qt::Key_PageUp, Qt::AltModifier, 32964, map},
        {Qt::Key_PageDown, Qt::AltModifier, 32962, map},
        {Qt::Key_Up, Qt::NoModifier, 32781, map},
        {Qt::Key_Down, Qt::NoModifier, 32782, map},
        {Qt::Key_Left, Qt::NoModifier, 32783, map},
        {Qt::Key_Right, Qt::NoModifier, 32784, map},
        {Qt::Key_Up, Qt::AltModifier, 32957, map},
        {Qt::Key_Down, Qt::AltModifier, 32955, map},
        {Qt::Key_Left, Qt::AltModifier, 32956, map},
        {Qt::Key_Right, Qt::AltModifier, 32959, map},
        {Qt::Key_Left, Qt::ControlModifier, 32779, profile},
        {Qt::Key_Right, Qt::ControlModifier, 32780, profile},
        {Qt::Key_Up, Qt::ControlModifier, 32940, profile},
        {Qt::Key_Down, Qt::ControlModifier, 32941, profile},
        {Qt::Key_Home, Qt::NoModifier, 32802, MovedIn(ViewMap)},
        {Qt::Key_Home, Qt::ShiftModifier, 32932, MovedIn(ViewMap)},
        {Qt::Key_F8, Qt::NoModifier, 32854, profile},
        {Qt::Key_F7, Qt::NoModifier, 32855, In(ViewText, 'V')},
        {Qt::Key_F12, Qt::NoModifier, 32922, map},
        {Qt::Key_F11, Qt::NoModifier, 32923, map},
        {Qt::Key_N, Qt::AltModifier, 32984, nullptr},
        {Qt::Key_L, Qt::AltModifier, 32985, nullptr},
        {Qt::Key_I, Qt::AltModifier, 32994, nullptr},
        {Qt::Key_G, Qt::AltModifier, 32810, map},
        {Qt::Key_V, Qt::AltModifier, 32803, map},
        {Qt::Key_M, Qt::ControlModifier, 32771, nullptr},
        {Qt::Key_T, Qt::ControlModifier, 32851, map},
        {Qt::Key_F10, Qt::NoModifier, 32852, nullptr},
    };
    for (const KeyCase& c : cases) {
      // Both routes start from this same state, the restored one plus the row's preparation. The
      // test for an empty function is needed because calling an empty std::function throws.
      auto reset = [&] {
        start.Restore();
        if (c.before) c.before();
      };
      reset();
      // Kept to prove later that the key had an effect. Comparing the two routes is not enough,
      // since a key and an id that both did nothing would agree.
      const ViewSnapshot before = TakeViewSnapshot();
      CHILD_EXPECT(Router().Run(c.id));
      const ViewSnapshot byId = TakeViewSnapshot();
      // Without this second reset the key would act on the result of the id: Enlarge would reach
      // 1.69 in the Map and differ from the 1.3 of the first run.
      reset();
      // The key goes to the window and not to a chosen widget, so Qt itself finds the shortcut or
      // the widget that takes it, as with a key from the user.
      QTest::keyClick(TheDesktop.frame->windowHandle(), c.key, c.mods);
      // Lets events still queued by the key run before the snapshot is taken.
      QApplication::processEvents();
      const ViewSnapshot byKey = TakeViewSnapshot();
      const std::string name = "key of " + std::to_string(c.id) + ":";
      const std::string differences = SnapshotDifferences(byKey, byId);
      if (!differences.empty()) ChildFail(__FILE__, __LINE__, name + differences);
      // F10 only redraws.
      if (c.id != 32852 && SnapshotDifferences(byKey, before).empty())
        ChildFail(__FILE__, __LINE__, name + " nothing changed");
    }
  });
}

// Scale > Contour line values opens with what is in force, and OK with
// nothing typed changes nothing.  It opened with "Automatic" unticked while
// the contours were automatic (no "L" data set), and OK then fixed the
// velocity's seven values for every later picture: the Map of another field
// kept the velocity's legend, and drew no line.  Values of the user's own
// ("L"), seven, more or fewer, stay as they were.
TEST(ZoomCommands, ContourLineValuesOpenWithWhatIsInForce) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    struct Case {
      const char* name;
      // A positive noContours is the number of values the user has set; 0 and -1 both mean
      // automatic ones. The logarithmic choice is a separate flag and also opens with the box
      // ticked.
      int noContours, logContours;
      const char* automatic;  // the box as the dialog opens
    };
    const Case cases[] = {
        {"automatic, no L data set", 0, 0, "[x]"},
        {"automatic, chosen in the dialog", -1, 0, "[x]"},
        {"logarithmic", 0, 1, "[x]"},
        {"the user's seven", 7, 0, "[ ]"},
        {"the user's nine", 9, 0, "[ ]"},
        // Values 4 to 7 unused and not rising: OK is not refused.
        {"the user's three", 3, 0, "[ ]"},
    };
    // u and k of their own spreads, neither of them constant.
    for (int c = 1; c <= NoCells; ++c) {
      // Cells count from 1 to NoCells inclusive. The velocity varies with height and k with x, so
      // both fields have a range for contour lines to divide. Their sizes differ too: u is 0.1 at
      // height 0, where k at x = 0 is 0.001, so values left over from u can be told from k's own.
      Cvelx[c] = 0.1 + Czcenter[c], Cvely[c] = 0;
      Ckinen[c] = 0.001 * (1 + Cxcenter[c]);
    }
    ViewModes.legendMode = 1;
    for (const Case& c : cases) {
      NoContours = c.noContours;
      ViewModes.logContours = c.logContours;
      // The user's values rise in steps of 0.1, from 0.1 up to 2.0 in the twentieth place;
      // automatic cases start with zeros, so nothing remains from the case before.
      for (int k = 0; k < 20; ++k) ContourValues[k] = c.noContours > 0 ? 0.1 * (k + 1) : 0.0;
      // Gives 0.1, 0.2, 0.3, 0, 0, 0.6, 0.7: the three values in use rise, but the first seven
      // places as a whole do not.
      if (c.noContours == 3) ContourValues[3] = ContourValues[4] = 0;
      ViewVariable = 'u';
      ShowView(ViewMap);
      double before[20];
      // Copied after the Map has been shown, so that values filled in by drawing are not taken for
      // a change made by the dialog.
      std::copy(std::begin(ContourValues), std::end(ContourValues), before);
      QString shown;
      // The command opens a modal dialog, so the step has to be handed over beforehand and runs
      // while the dialog is open. The count returned tells whether it ran at all.
      const int steps = RunModalSteps([] { Router().Run(32951); }, {[&shown](QWidget* dialog) {
                                        // The box is read before OK is pressed, because pressing
                                        // ends the dialog.
                                        shown = Shown(dialog, 1048);
                                        Press(dialog, 1);
                                      }});
      const std::string name = c.name;
      // With no dialog the step count is not 1 and the text stays empty, so a command that opens
      // nothing fails here too.
      if (steps != 1 || shown != c.automatic)
        ChildFail(__FILE__, __LINE__, name + ": Automatic " + shown.toStdString());
      // Compares the whole table of twenty exactly, places beyond the count in use included, since
      // an OK with nothing typed has no reason to rewrite them.
      if (NoContours != c.noContours || !std::equal(std::begin(before), std::end(before), ContourValues))
        ChildFail(__FILE__, __LINE__, name + ": changed, NoContours " + std::to_string(NoContours));
      // The next field's picture: its own automatic values and lines.
      ViewVariable = 'k';
      // The calls are kept so that the lines can be looked for; right values alone would not show
      // that the picture has them.
      const std::vector<DrawCall> calls = ShowView(ViewMap);
      // True for the first two cases. Logarithmic and user values are not held to the range of k.
      const bool automatic = c.noContours <= 0 && c.logContours == 0;
      // For x from 0 to 100, k runs from 0.001 to 0.101, and the seven automatic values must lie
      // within that and rise from first to last. Values taken from the velocity, which begins near
      // 0.1, would go past the upper bound.
      const bool own =
          ContourValues[0] >= 0.001 && ContourValues[6] <= 0.001 * 101 && ContourValues[0] < ContourValues[6];
      // Contour lines are looked for as Bezier curves; an automatic Map without one fails even
      // when its values are right.
      if (automatic && (!own || CallsOf(calls, DrawOp::PolyBezier).empty()))
        ChildFail(__FILE__, __LINE__, name + ": the Map of k drew " + std::to_string(ContourValues[0]) + " to " +
                                          std::to_string(ContourValues[6]));
    }
    ViewModes.logContours = 0;
  });
}
