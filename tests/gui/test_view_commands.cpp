// The document's commands that choose what the view shows: the view
// switches with their readiness, the variable letters with their conditions,
// the selections, F11/F12, the display toggles and the block selection, run
// by id through the router on the offscreen main window; and the letter
// table against the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "gui/commands/variable_letters.h"
#include "gui/shell/action_table.h"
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

constexpr bool kRepaints = true, kQuiet = false;

// Hydrostatic block 3 and multi-level copy 4 are never shown; block 2 is
// nested.
void FourBlocks() {
  NoBlocks = 4;
  for (int b = 1; b <= 4; ++b) Blocks[b] = BlockRecord{};
  Blocks[2].NestLevel = 1;
  Blocks[3].Type = 1;
  Blocks[4].GridLevel = 1;
  for (int b = 1; b <= 4; ++b) Blocks[b].Visible = 7;
}

std::map<std::string, double> Visible(int v1, int v2, int nestedView) {
  return {{"NestedBlockView", nestedView}, {"Visible.1", v1}, {"Visible.2", v2}, {"Visible.3", 0}, {"Visible.4", 0}};
}

// The last cell of the line through `cell` in the list `next`.
int LastAlong(const Array1<int>& next, int cell) {
  while (next[cell] != 0) cell = next[cell];
  return cell;
}

}  // namespace

// Every row of the letter table has the id and letter of the menu command
// that shows it, with the menu item's caption; each id is the document's.
TEST(ViewCommands, LetterTableMatchesTheMenu) {
  // id and letter, as the menu's variable commands choose them.
  const std::map<int, char> want = {
      {32804, 'u'}, {32805, 'w'}, {32806, 'p'}, {32807, 'd'}, {32808, 'k'}, {32809, 'e'}, {32810, 'g'},
      {32811, 'n'}, {32812, 'm'}, {32813, 'r'}, {32814, 'y'}, {32815, 'v'}, {32816, 'z'}, {32803, 'V'},
      {32935, 'U'}, {32945, 'i'}, {32946, 'h'}, {32952, 'F'}, {32953, 'D'}, {32954, 'P'}, {32977, 'A'},
      {32979, 'I'}, {32857, 'q'}, {32858, 'q'}, {32859, 'q'}, {32860, 'q'}, {32861, 'q'}, {32862, 'q'},
      {32863, 'q'}, {32864, 'q'}, {32865, 'q'}, {32866, 'q'}, {32960, 'H'}, {32963, 'W'}, {32965, 'R'},
      {32967, 'K'}, {32968, 'E'}, {32817, 'c'}, {32818, 's'}, {32819, 'b'}, {32820, 't'}, {32822, 'f'},
      {32867, 'a'}, {32868, 'a'}, {32869, 'a'}, {32870, 'a'}, {32871, 'a'}, {32872, 'a'}, {32873, 'a'},
      {33062, 'a'}, {32936, 'l'}, {32950, 'L'}, {33028, 'B'}, {33029, 'C'}, {33030, 'O'}, {33043, 'N'},
      {33036, 'T'}, {33039, 'T'}, {33040, 'T'}, {33037, 'T'}, {33038, 'T'}, {33041, 'T'}, {33015, 'G'},
  };
  std::map<int, std::string> menu;
  for (const MenuRow& r : MenuTable())
    if (r.kind == MenuRowKind::Item) {
      std::string caption = r.text;
      caption = caption.substr(0, caption.find('\t'));
      while (!caption.empty() && caption.back() == ' ') caption.pop_back();
      menu[r.id] = caption;
    }
  std::map<int, char> got;
  for (const VariableLetterRow& row : VariableLetterTable()) {
    EXPECT_TRUE(got.emplace(row.id, row.letter).second) << row.id << " twice";
    EXPECT_EQ(menu[row.id], row.caption) << row.id;
    EXPECT_EQ(Router().Owner(row.id), CommandMap::Document) << row.id;
  }
  EXPECT_EQ(got, want);
}

// The ids of the view, selection, toggle and zoom commands are the
// document's; "Select block" "10" has no handler and stays greyed.
TEST(ViewCommands, IdsAreTheDocuments) {
  std::vector<int> ids = {32851, 32771, 32772, 32833, 32937, 32938, 32773, 32834, 32948, 32852, 32927,
                          32922, 32923, 33071, 32986, 32994, 32985, 32984, 32888, 33063, 33049, 33050,
                          // zoom, pan and scale
                          32777, 32778, 32964, 32962, 32781, 32782, 32784, 32783, 32957, 32955, 32959,
                          32956, 32779, 32780, 32940, 32941, 32802, 32932, 32854, 32855};
  for (int id = 32874; id <= 32883; ++id) ids.push_back(id);
  for (int id = 33045; id <= 33048; ++id) ids.push_back(id);
  for (int id = 32997; id <= 33003; ++id) ids.push_back(id);
  for (int id = 33065; id <= 33070; ++id) ids.push_back(id);
  for (int id = 32889; id <= 32897; ++id) ids.push_back(id);
  for (int id : ids) {
    EXPECT_EQ(Router().Owner(id), CommandMap::Document) << id;
    EXPECT_TRUE(Router().State(id) && Router().State(id)->enabled) << id;
  }
  EXPECT_FALSE(Router().Owner(32898).has_value());
}

// The channel whose initial run reads its cell list; one row per case:
// the state set before, the ids run, what changes and whether each id
// repaints.
TEST(ViewCommands, TableOnTheChannel) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    PrepareCommandTests();
    CHILD_EXPECT(NoGridLinesK == 11 && NoBlocks == 1 && NoSizes == 1 && NoCells > 10);
    CHILD_EXPECT(ViewType == ViewText && ProfileCell == 2 && ViewLevel == 2);
    // A cell inside the grid, with a neighbour on every side.
    const int cell = Ccelln[Ccelle[ProfileCell]];
    CHILD_EXPECT(cell > 0 && Ccelln[cell] && Ccells[cell] && Ccelle[cell] && Ccellw[cell]);
    const int northEnd = LastAlong(Ccelln, cell);
    const int westEnd = LastAlong(Ccellw, cell);
    CHILD_EXPECT(northEnd != cell && westEnd != cell);
    const SavedCommandState start;
    auto flags = [](int initDone, int readBusy, int gridBusy) {
      return [=] {
        InitDoneFlag = initDone;
        ReadBusyFlag = readBusy;
        GridBuildBusy = gridBusy;
      };
    };
    auto line = [](int viewType, int direction, int at) {
      return In(viewType, 0, [=] {
        ProfileDirection = direction;
        ProfileCell = at;
      });
    };
    auto sizes = [](int n) { return [n] { NoSizes = n; }; };
    auto layers = [](int n, int layer) {
      return [n, layer] {
        NoBedLayers = n;
        ViewBedLayer = layer;
      };
    };
    const std::vector<CommandCase> cases = {
        // Ready: the switches wait for the control file and the cell list.
        {"Map before control is read", flags(0, 0, 0), {32771}, nullptr, kQuiet},
        {"Text before control is read", In(ViewMap, 0, flags(0, 0, 0)), {32851}, Gives({{"ViewType", 3}}), kRepaints},
        {"Profile I while a file is read", flags(1, 1, 0), {32772}, nullptr, kQuiet},
        {"GridEditor while the grid is built", flags(1, 0, 1), {32773}, nullptr, kQuiet},
        {"Map", nullptr, {32771}, Gives({{"ViewType", 1}}), kRepaints},
        {"Profile I", nullptr, {32772}, Gives({{"ViewType", 2}, {"ProfileDirection", 0}}), kRepaints},
        {"Profile J", nullptr, {32833}, Gives({{"ViewType", 2}, {"ProfileDirection", 1}}), kRepaints},
        {"ContourProfile I", nullptr, {32937}, Gives({{"ViewType", 7}, {"ProfileDirection", 0}}), kRepaints},
        {"ContourProfile J", nullptr, {32938}, Gives({{"ViewType", 7}, {"ProfileDirection", 1}}), kRepaints},
        {"GridEditor", nullptr, {32773}, Gives({{"ViewType", 4}}), kRepaints},
        {"DischargeEditor", nullptr, {32834}, Gives({{"ViewType", 5}}), kRepaints},
        // RoughnessEditor asks for the column arrays: test_roughness_editor.cpp.
        {"Text from the Map", In(ViewMap), {32851}, Gives({{"ViewType", 3}}), kRepaints},
        {"Update", In(ViewMap), {32852}, nullptr, kRepaints},
        // Selections.
        {"Size 7 of three", sizes(3), {32880}, Gives({{"ViewSedimentSize", 3}}), kRepaints},
        {"Size 10 of three", sizes(3), {32883}, Gives({{"ViewSedimentSize", 3}}), kRepaints},
        {"Size 2 of three", sizes(3), {32875}, Gives({{"ViewSedimentSize", 2}}), kRepaints},
        {"Size 1 after Sum", sizes(3), {32927, 32874}, Gives({{"ViewSedimentSize", 1}}), kRepaints},
        {"Sum", sizes(3), {32927}, Gives({{"ViewSedimentSize", 0}}), kRepaints},
        {"Top-3 of two layers", layers(2, 1), {33048}, Gives({{"ViewBedLayer", 0}}), kRepaints},
        {"Top of two layers", layers(2, 0), {33045}, Gives({{"ViewBedLayer", 1}}), kRepaints},
        {"Top-1 of two layers", layers(2, 1), {33046}, Gives({{"ViewBedLayer", 0}}), kRepaints},
        {"Lowest", layers(2, 1), {33063}, Gives({{"ViewBedLayer", 0}}), kRepaints},
        {"One up from 1 of two", layers(2, 1), {33050}, nullptr, kRepaints},
        {"One up from 0 of two", layers(2, 0), {33050}, Gives({{"ViewBedLayer", 1}}), kRepaints},
        {"One down from 1", layers(2, 1), {33049}, Gives({{"ViewBedLayer", 0}}), kRepaints},
        {"One down from 0", layers(2, 0), {33049}, nullptr, kRepaints},
        {"One up without layers", layers(0, 0), {33050}, nullptr, kRepaints},
        {"Top without layers", layers(0, 1), {33045}, Gives({{"ViewBedLayer", 0}}), kRepaints},
        {"D65", nullptr, {32870},
         Gives({{"SieveFraction", 0.65}, {"ViewSieveFraction", 0.65}, {"ViewVariable", 'a'}}), kRepaints},
        {"D10", nullptr, {33062},
         Gives({{"SieveFraction", 0.1}, {"ViewSieveFraction", 0.1}, {"ViewVariable", 'a'}}), kRepaints},
        {"Water quality 3", nullptr, {32859}, Gives({{"ViewWqComponent", 2}, {"ViewVariable", 'q'}}), kRepaints},
        {"Water quality 10", nullptr, {32866}, Gives({{"ViewWqComponent", 9}, {"ViewVariable", 'q'}}), kRepaints},
        {"Brush one cell", [] { ViewModes.brushSize = 9; }, {33065}, Gives({{"brushSize", 1}}), kQuiet},
        {"Brush 9 cells", nullptr, {33066}, Gives({{"brushSize", 2}}), kQuiet},
        {"Brush 25 cells", nullptr, {33067}, Gives({{"brushSize", 3}}), kQuiet},
        {"Brush 49 cells", nullptr, {33068}, Gives({{"brushSize", 4}}), kQuiet},
        {"Brush 81 cells", nullptr, {33069}, Gives({{"brushSize", 5}}), kQuiet},
        {"Brush 225 cells", nullptr, {33070}, Gives({{"brushSize", 7}}), kQuiet},
        {"Geodata interval 1000", nullptr, {33000}, Gives({{"geoInterval", 1000}}), kRepaints},
        {"Geodata interval 1000000", nullptr, {33003}, Gives({{"geoInterval", 1000000}}), kRepaints},
        {"Geodata interval 1", [] { ViewModes.geoInterval = 10; }, {32997}, Gives({{"geoInterval", 1}}), kRepaints},
        // Conditions, tested when the command runs.
        {"Debug information", nullptr, {33015}, Gives({{"ViewVariable", 'G'}}), kRepaints},
        {"Sxx without F 248", nullptr, {33036}, nullptr, kQuiet},
        {"Txz with F 248 but no stresses", [] { StressFlag = 1; }, {33038}, nullptr, kQuiet},
        {"Txz with F 248 and stresses",
         [] {
           StressFlag = 1;
           CStress.allocate(13, NoCells + 1);
         },
         {33038}, Gives({{"ViewStressComponent", 4}, {"ViewVariable", 'T'}}), kRepaints},
        {"Residual with F 153 0", [] { KeepResiduals = 0; }, {32960, 32963, 32965, 32967, 32968}, nullptr, kQuiet},
        {"Residual with F 153 2", [] { KeepResiduals = 2; }, {32967}, nullptr, kQuiet},
        {"Residual pressure", [] { KeepResiduals = 1; }, {32965}, Gives({{"ViewVariable", 'R'}}), kRepaints},
        {"Bed solid fraction not allocated", nullptr, {33043}, nullptr, kQuiet},
        {"Bed solid fraction", [] { BSolidFraction.allocate(2, 10); }, {33043}, Gives({{"ViewVariable", 'N'}}),
         kRepaints},
        {"Map letters in the Text view", In(ViewText, 'g'), {32935, 32952, 32953, 32936}, nullptr, kQuiet},
        {"Map letters in a profile", In(ViewProfile, 'g'), {32935, 32952, 32953, 32936}, nullptr, kQuiet},
        {"Surface+Bed Vectors in the Map", In(ViewMap, 'g'), {32935}, Gives({{"ViewVariable", 'U'}}), kRepaints},
        {"Froude number in the Map", In(ViewMap, 'g'), {32952}, Gives({{"ViewVariable", 'F'}}), kRepaints},
        {"Depth-averaged velocity in the Map", In(ViewMap, 'g'), {32953}, Gives({{"ViewVariable", 'D'}}),
         kRepaints},
        {"Bed thickness in the Map", In(ViewMap, 'g'), {32936}, Gives({{"ViewVariable", 'l'}}), kRepaints},
        {"Map or Text letters in a profile", In(ViewProfile, 'g'), {32945, 32946, 32950}, nullptr, kQuiet},
        {"Map or Text letters in the GridEditor", In(ViewGridEditor, 'g'), {32945, 32946, 32950}, nullptr, kQuiet},
        {"Vertical number of cells in the Text view", In(ViewText, 'g'), {32945}, Gives({{"ViewVariable", 'i'}}),
         kRepaints},
        {"Roughness/Depth in the Map", In(ViewMap, 'g'), {32946}, Gives({{"ViewVariable", 'h'}}), kRepaints},
        {"Bed layer thickness in the Text view", In(ViewText, 'g'), {32950}, Gives({{"ViewVariable", 'L'}}),
         kRepaints},
        {"Vegetation without F 115", In(ViewMap, 'g'), {32954}, nullptr, kQuiet},
        {"Vegetation in the Text view", In(ViewText, 'g', [] { VegetationMode = 1; }), {32954}, nullptr, kQuiet},
        {"Vegetation in the Map", In(ViewMap, 'g', [] { VegetationMode = 1; }), {32954},
         Gives({{"ViewVariable", 'P'}}), kRepaints},
        {"A plain letter in any view", In(ViewRoughnessEditor, 'g'), {32804}, Gives({{"ViewVariable", 'u'}}),
         kRepaints},
        {"Velocity vectors", nullptr, {32803}, Gives({{"ViewVariable", 'V'}}), kRepaints},
        // F12 and F11.
        {"F12 in the Map with a", In(ViewMap, 'a', layers(2, 0)), {32922}, Gives({{"ViewBedLayer", 1}}), kRepaints},
        {"F12 twice with N, two layers", In(ViewMap, 'N', layers(2, 0)), {32922, 32922},
         Gives({{"ViewBedLayer", 1}}), kRepaints},
        {"F11 with L", In(ViewMap, 'L', layers(2, 1)), {32923, 32923}, Gives({{"ViewBedLayer", 0}}), kRepaints},
        {"F12 with u stops at NoGridLinesK", In(ViewMap, 'u', [] { ViewLevel = 9; }), {32922, 32922, 32922},
         Gives({{"ViewLevel", 11}}), kRepaints},
        {"F11 with u stops at 1", In(ViewMap, 'u', [] { ViewLevel = 2; }), {32923, 32923},
         Gives({{"ViewLevel", 1}}), kRepaints},
        {"F12 from the water level stays", In(ViewMap, 'u', [] { ViewLevel = 12; }), {32922}, nullptr, kRepaints},
        {"F11 from the water level", In(ViewMap, 'u', [] { ViewLevel = 12; }), {32923}, Gives({{"ViewLevel", 11}}),
         kRepaints},
        {"F12 in Profile I", line(ViewProfile, 0, cell), {32922}, Gives({{"ProfileCell", Ccelln[cell]}}), kRepaints},
        {"F11 in Profile I", line(ViewProfile, 0, cell), {32923}, Gives({{"ProfileCell", Ccells[cell]}}), kRepaints},
        {"F12 in Profile J", line(ViewProfile, 1, cell), {32922}, Gives({{"ProfileCell", Ccelle[cell]}}), kRepaints},
        {"F11 in ContourProfile, direction 2", line(ViewContourProfile, 2, cell), {32923},
         Gives({{"ProfileCell", Ccellw[cell]}}), kRepaints},
        {"F12 in ContourProfile I", line(ViewContourProfile, 0, cell), {32922},
         Gives({{"ProfileCell", Ccelln[cell]}}), kRepaints},
        {"F12 at the last line", line(ViewProfile, 0, northEnd), {32922}, nullptr, kRepaints},
        {"F11 at the first line along J", line(ViewProfile, 1, westEnd), {32923}, nullptr, kRepaints},
        {"F12 from a cell beyond the list", line(ViewProfile, 0, NoCells + 1), {32922}, nullptr, kRepaints},
        {"F11 from cell 0", line(ViewProfile, 1, 0), {32923}, nullptr, kRepaints},
        {"F12 in the Text view", In(ViewText, 'u'), {32922}, nullptr, kRepaints},
        {"F11 in the GridEditor", In(ViewGridEditor, 'u'), {32923}, nullptr, kRepaints},
        // Display toggles.
        {"Squares/Contour", nullptr, {33071}, Gives({{"ContourMode", 1}}), kRepaints},
        {"Squares/Contour twice", nullptr, {33071, 33071}, nullptr, kRepaints},
        {"Squares/Contour from 2", [] { ContourMode = 2; }, {33071}, Gives({{"ContourMode", 0}}), kRepaints},
        {"Logarithmic contour", nullptr, {32986}, Gives({{"logContours", 1}}), kRepaints},
        {"Inflow/outflow", nullptr, {32994}, Gives({{"showOldInflow", 1}}), kRepaints},
        {"Inflow/outflow from 2", [] { ViewModes.showOldInflow = 2; }, {32994}, Gives({{"showOldInflow", 1}}),
         kRepaints},
        {"Inflow/outflow twice", nullptr, {32994, 32994}, nullptr, kRepaints},
        {"Legend three times", nullptr, {32985, 32985, 32985}, Gives({{"legendMode", 3}}), kRepaints},
        {"Legend four times", nullptr, {32985, 32985, 32985, 32985}, nullptr, kRepaints},
        {"Nested blocks", FourBlocks, {32984}, Gives(Visible(0, 1, 1)), kRepaints},
        {"Nested blocks twice", FourBlocks, {32984, 32984}, Gives(Visible(1, 0, 2)), kRepaints},
        {"Nested blocks three times", FourBlocks, {32984, 32984, 32984}, Gives(Visible(1, 1, 0)), kRepaints},
        {"Nested blocks from 7", [] {
           FourBlocks();
           NestedBlockView = 7;
         }, {32984}, Gives(Visible(1, 1, 0)),
         kRepaints},
        // Select block: only a block that exists.
        {"Select block 5 of one", nullptr, {32893}, nullptr, kQuiet},
        {"Select block 2 of one", nullptr, {32890}, nullptr, kQuiet},
        {"Select block 1", nullptr, {32889}, Gives({{"CurrentBlock", 1}}), kRepaints},
        {"Select all blocks", [] { CurrentBlock = 1; }, {32888}, Gives({{"CurrentBlock", 0}}), kRepaints},
        {"Select block 4 of four", FourBlocks, {32892}, Gives({{"CurrentBlock", 4}}), kRepaints},
    };
    RunCommandCases(cases, [&] { start.Restore(); });
  });
}

// A cell list that could not be allocated: the control file is read, but
// every switch except Text still does nothing, "Debug information" repaints
// and keeps the letter, and F12 in a profile view keeps its cell.
TEST(ViewCommands, NoCellListAfterAFailedAllocation) {
  TempDir d;
  PrepareChannel(d.path);
  // A vegetation table of petabytes (the largest F 201 allows) fails on any machine.
  WriteFile(d.file("control"), ReadFile(d.file("control")) + "F 115 1\nF 201 5 1000 100000\n");
  ExpectDesktopChild(d.path, [] {
    const std::vector<std::string> boxes = InitialRunBoxes();
    CHILD_EXPECT(boxes.size() == 1 && boxes[0].rfind(" Error in array allocation: the capacities of F 65 ask for ", 0) == 0);
    PrepareCommandTests();
    CHILD_EXPECT(InitDoneFlag == 1 && ReadBusyFlag == 0 && Cvelx.empty() && Ctrekant.empty());
    const SavedCommandState start;
    const std::vector<CommandCase> cases = {
        {"Switches", nullptr, {32771, 32772, 32833, 32937, 32938, 32773, 32834, 32948}, nullptr, kQuiet},
        {"Text", In(ViewMap), {32851}, Gives({{"ViewType", 3}}), kRepaints},
        {"Debug information", nullptr, {33015}, nullptr, kRepaints},
        {"F12 in Profile I", In(ViewProfile, 0, [] { ProfileDirection = 0; }), {32922}, nullptr, kRepaints},
        {"F11 in ContourProfile J", In(ViewContourProfile, 0, [] { ProfileDirection = 1; }), {32923}, nullptr,
         kRepaints},
        {"Selections need no cell list", nullptr, {32927, 33063, 32985},
         Gives({{"ViewSedimentSize", 0}, {"ViewBedLayer", 0}, {"legendMode", 1}}), kRepaints},
    };
    RunCommandCases(cases, [&] { start.Restore(); });
  });
}

// A variable the view cannot show is not left to an empty picture: the
// variable command that is refused, and the variable or view command that
// leaves the view without the variable, say why in the status line; one
// that shows it leaves the status as it was.  On the channel: no bed
// columns, no vegetation, no residuals, stresses or constituents.
TEST(ViewCommands, TheStatusLineSaysWhyAVariableIsNotShown) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    PrepareCommandTests();
    CHILD_EXPECT(Ccolumn.empty() && VegetationMode == 0 && NoWq == 0);
    const SavedCommandState start;
    struct Case {
      const char* name;
      std::function<void()> before;
      std::vector<int> ids;
      std::optional<std::string> status;  // none: as it was
    };
    const std::string columns =
        ": read from the bed columns, which this case does not keep (F 36, F 37, F 90, F 112 or F 115 in control "
        "makes them)";
    // As a flow computation sets it.
    const auto roughness = [] { std::fill(Croughness.data(), Croughness.data() + Croughness.size(), Roughness); };
    const std::vector<Case> cases = {
        // Refused by the item's condition: nothing changes but the status.
        {"Vegetation without F 115", In(ViewMap, 'g'), {32954},
         "Vegetation: this case has no vegetation (F 115 in control)"},
        // Chosen in the Map only, and drawn in the ContourProfile too.
        {"Vegetation in the Text view", In(ViewText, 'g', [] { VegetationMode = 1; }), {32954},
         "Vegetation: chosen in the Map only; the Map and the ContourProfile draw it; View > Map (Ctrl+M) shows it"},
        {"Froude number in a profile", In(ViewProfile, 'g'), {32952},
         "Froude number: drawn in the Map only; View > Map (Ctrl+M) shows it"},
        {"Roughness/Depth in a profile", In(ViewProfile, 'g'), {32946},
         "Roughness/Depth: shown in the Map and the Text view only; View > Map (Ctrl+M) shows it"},
        {"Residual without F 153", [] { KeepResiduals = 0; }, {32960},
         "Residual Horiz. velocity: the residuals are kept with F 153 1 in control"},
        {"Sxx without F 248", nullptr, {33036}, "Stresses Sxx: the stresses are computed with F 248 1 in control"},
        {"Bed solid fraction", nullptr, {33043},
         "Bed solid fraction: this case keeps no bed solid fraction (a sediment run with F 37 3 or F 255 2 keeps "
         "it)"},
        // Chosen, but without a field to show here.
        {"Bedform height in the Map", In(ViewMap, 'g'), {32819}, "Bedform height" + columns},
        {"Water quality 3 in the Map", In(ViewMap, 'g'), {32859},
         "Water quality 3: this case computes no water quality (F 50)"},
        {"Water level in the Profile", In(ViewProfile, 'g'), {32815},
         "Water level: the Profile does not draw it; the Map does"},
        {"Reynolds number in the Profile", In(ViewProfile, 'g'), {32977},
         "Reynolds number: the Profile draws no curve of it; the Map does"},
        {"Vertical diffusion in the Profile", In(ViewProfile, 'g'), {32979},
         "Vertical diffusion: the Profile draws no curve of it; the Map and the ContourProfile do"},
        {"Grid in the ContourProfile", In(ViewContourProfile, 'u'), {32810},
         "Grid: the ContourProfile draws no cells; the Map and the Profile do"},
        {"Velocity vectors in the ContourProfile", In(ViewContourProfile, 'u'), {32803},
         "Velocity vectors: the ContourProfile draws no vectors; the Map and the Profile do"},
        // A view switched to that cannot show the variable chosen.
        {"ContourProfile of the water level", In(ViewMap, 'v'), {32937},
         "Water level: the ContourProfile does not draw it; the Map does"},
        {"Profile J of the depth", In(ViewMap, 'y'), {32833}, "Depth: the Profile does not draw it; the Map does"},
        // Each plot that draws it named, and no other: the ContourProfile drew
        // roughness over the water above each cell (not the Map's field), and
        // the Profile draws U's arrows no more than the ContourProfile.
        {"ContourProfile of Roughness/Depth", In(ViewMap, 'h', roughness), {32937},
         "Roughness/Depth: the ContourProfile does not draw it; the Map does"},
        // The value of the whole column, the same in each of its cells.
        {"ContourProfile of the Reynolds number", In(ViewMap, 'A'), {32937},
         "Reynolds number: the ContourProfile does not draw it; the Map does"},
        {"Profile of Roughness/Depth", In(ViewMap, 'h', roughness), {32772},
         "Roughness/Depth: the Profile draws no curve of it; the Map does"},
        {"ContourProfile of the surface and bed vectors", In(ViewMap, 'U'), {32937},
         "Surface+Bed Vectors: the ContourProfile draws no vectors; the Map does"},
        // A field no plot draws in this case: why, not a plot that would.
        {"Profile of the bedform height", In(ViewMap, 'b'), {32772}, "Bedform height" + columns},
        {"Map of a constituent", In(ViewText, 0, [] { ViewVariable = 'q', ViewWqComponent = 4; }), {32771},
         "Water quality 5: this case computes no water quality (F 50)"},
        // Shown: the status stays.
        {"Horizontal velocity in the Map", In(ViewMap, 'g'), {32804}, std::nullopt},
        // As a flow computation has started: the cells have their roughness.
        {"Roughness/Depth in the Map",
         In(ViewMap, 'g', [] { std::fill(Croughness.data(), Croughness.data() + Croughness.size(), Roughness); }),
         {32946},
         std::nullopt},
        {"Depth in the Map", In(ViewProfile, 'y'), {32771}, std::nullopt},
        {"Pressure in the Profile", In(ViewProfile, 'g'), {32806}, std::nullopt},
        {"Grid in the Profile", In(ViewContourProfile, 'g'), {32772}, std::nullopt},
        {"A letter in the Text view", In(ViewText, 'g'), {32819}, std::nullopt},
        // A result read, no computation started: the cells have no roughness
        // yet (last, as it clears them).
        {"Roughness/Depth before a computation",
         In(ViewMap, 'g', [] { std::fill(Croughness.data(), Croughness.data() + Croughness.size(), 0.0); }),
         {32946},
         "Roughness/Depth: no cell has its roughness yet; the cells take it when a flow computation starts "
         "(Compute > Waterflow) or from bedres"},
        {"Roughness in the Map before a computation", In(ViewMap, 'g'), {32813},
         "Roughness: no cell has its roughness yet; the cells take it when a flow computation starts (Compute > "
         "Waterflow) or from bedres"},
    };
    for (const Case& c : cases) {
      start.Restore();
      if (c.before) c.before();
      SetMessageText("as it was");
      for (int id : c.ids) CHILD_EXPECT(Router().Run(id));
      const std::string want = c.status.value_or("as it was");
      if (GetMessageText() != want) ChildFail(__FILE__, __LINE__, std::string(c.name) + ": " + GetMessageText());
    }
  });
}
