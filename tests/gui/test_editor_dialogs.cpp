// The editor dialogs with the model filled by hand: what each constructor
// shows, what each refuses on OK, and what OK stores in its members.  The
// dialogs copy nothing into the model: that is their commands' work.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "gui/commands/discharge_group.h"
#include "gui/dialogs/cattract.h"
#include "gui/dialogs/ccont_val.h"
#include "gui/dialogs/ccoordinate.h"
#include "gui/dialogs/cdialog_sector.h"
#include "gui/dialogs/cdischarg.h"
#include "gui/dialogs/cgridline.h"
#include "gui/dialogs/clevel.h"
#include "gui/dialogs/crough.h"
#include "gui/dialogs/csedidata.h"
#include "gui/dialogs/csurfdis.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// ChildFail gets the file and line of this helper, not those of the caller, so `what` has to name
// the case and the field by itself. The calls in this file therefore build their text from the
// case name, the control id or the value found.
void ExpectEditor(bool ok, const std::string& what) {
  if (!ok) ChildFail(__FILE__, __LINE__, what);
}

// Attraction records: (i, j, type, coefficient 1, coefficient 2).
void FillAttractions() {
  // These two sizes are the upper bounds the attraction dialog checks against: typing 11 for the
  // cross-section is refused with "from 0 to 10".
  NoGridLinesI = 10;
  NoGridLinesJ = 10;
  const Attraction records[] = {{5, 2, 2, 2, 3}, {5, 7, 2, 4, 5}, {6, 7, 3, 8, 9}, {6, 7, 0, 10, 11}, {6, 4, 3, 12, 13}};
  // The count decides the number shown: "No.  5" when an existing record is found, whichever index
  // it has, and "No.  6" when a new one would be added.
  NoAttractions = 5;
  // The model's table is counted from 1 and the local array from 0, hence the shift by one.
  for (int n = 1; n <= NoAttractions; ++n) Attractions[n] = records[n - 1];
}

// The dialog's constructor reads the type and the picked point from ViewModes, so this has to run
// before the dialog is made.
void Attract(int type, int i, int j) {
  FillAttractions();
  ViewModes.attractionType = type;
  ViewModes.pickI = i;
  ViewModes.pickJ = j;
}

// A 12 x 12 grid with 5 levels, point (3, 4) set.
void FillGrid() {
  // Indices run from 0 to 11, which makes the pick (3, 12) in the cases below fall just outside
  // the arrays.
  GridX.allocate(12, 12);
  GridY.allocate(12, 12);
  GridZ.allocate(12, 12, 7);
  GridX[3][4] = 101.5;
  GridY[3][4] = -20.25;
  GridZ[3][4][1] = 3.125;
  // A value at another level of the same point: the dialog must show 3.125 from level 1, and
  // reading the wrong level would show 9.
  GridZ[3][4][5] = 9.0;
}

// Allocates and fills the arrays anew on each call, so a case does not depend on what an earlier
// one did to them. The pick itself is not checked here; cases pass 0 and 12 on purpose.
void Pick(int i, int j) {
  FillGrid();
  ViewModes.pickI = i;
  ViewModes.pickJ = j;
}

void FillSizes() {
  // Three sizes are filled below but the count is 2. The third has values other than 0, so a view
  // that ignored the count would show them where 0 is expected.
  NoSizes = 2;
  const double diameter[] = {0, 0.002, 0.0005, 0.009}, fall[] = {0, 0.2, 0.05, 0.7}, inflow[] = {0, 0.1, 0.3, 0.6};
  for (int n = 1; n <= 3; ++n) {
    Diameter[n] = diameter[n];
    FallVelocity[n] = fall[n];
    SizeInflowConc[n] = inflow[n];
  }
}

// A field typed before OK, and the message that refuses it ("" accepted;
// nullptr: typed without pressing OK).
struct Entry {
  int id;
  const char* typed;
  const char* message;
};

// One row of the table. The test runs `fill`, then `make`, compares `shown`, plays `entries`, and
// last calls `stored` on the same dialog. `stored` may be nullptr, and then the members are not
// looked at.
struct EditorDialogsCase {
  const char* name;
  std::function<void()> fill;
  // Returns a dialog made with new; the caller owns it and must delete it.
  std::function<ExchangeDialog*()> make;
  // Control id and expected text. Check boxes read as "[ ]", "[x]" or, when partly ticked, "[-]".
  std::vector<std::pair<int, QString>> shown;
  // Typed in turn; the last one is accepted.
  std::vector<Entry> entries;
  // What the members hold after OK.
  std::function<bool(ExchangeDialog*)> stored;
};

// Delays the construction until the case runs. Built together with the table, the dialogs would
// read the model before any `fill` had set it.
template <class D>
std::function<ExchangeDialog*()> MakeExchange() {
  return [] { return new D; };
}

// Wraps a check on the concrete class D for the common signature. The static_cast is unchecked, so
// D must be the class that the same row gives to MakeExchange.
template <class D>
std::function<bool(ExchangeDialog*)> Stored(std::function<bool(const D&)> check) {
  return [check](ExchangeDialog* d) { return check(*static_cast<D*>(d)); };
}

// The rows run in this order in one process and share the global model, so what one `fill` sets is
// still there for the next. A row that leaves a value out takes it from the rows before it; keep
// that in mind when moving or removing one.
std::vector<EditorDialogsCase> Cases() {
  // With no entries the test still presses OK once, so these rows also require that the values
  // first shown are accepted without a message.
  const auto noEdits = std::vector<Entry>{};
  return {
      {"Cgridline, block 12", [] { ViewModes.gridlineBlock = 12; }, MakeExchange<Cgridline>(),
       {{1003, "12"}, {1000, "6"}, {1001, "4"}},
       {{1000, "1", "Lines in I-direction: Enter an integer from 2 to 10000."}, {1000, "10000", ""}},
       Stored<Cgridline>([](const Cgridline& d) { return d.linesI == 10000 && d.linesJ == 4; })},
      {"CDischarg, 1500 l/s",
       [] {
         ViewModes.dischargeGroup = 3;
         // The record holds l/s and the dialog works in m3/s: 1500 / 1000 shows as "1.5".
         DischargeGroups[3].Discharge = 1500;
         DischargeGroups[3].LevelFrom = 2;
         DischargeGroups[3].LevelTo = 5;
         DischargeGroups[3].Inflow = 0;
         DischargeGroups[3].ZeroGradient = 7;
       },
       MakeExchange<CDischarg>(),
       // The zero-gradient value 7 no box can show: partly ticked, kept.
       {{1011, "1.5"}, {1008, "3"}, {1009, "2"}, {1010, "5"}, {1006, "[ ]"}, {1007, "[-]"}},
       {{1008, "99", "Group number: Enter an integer from 1 to 9."},
        {1008, "0", "Group number: Enter an integer from 1 to 9."},
        {1008, "3", nullptr},
        {1010, "x", "Vertical level to: Enter an integer."},
        {1010, "5", nullptr},
        {1011, "0", "Discharge (m3/s): Enter a number from 1e-20 to 10000000."},
        {1011, "1e-20", ""}},
       Stored<CDischarg>([](const CDischarg& d) {
         // 1e-20 is the lowest value the range accepts, kept in the dialog's own m3/s. The
         // zero-gradient flag is still 7 because its box was never clicked.
         return d.discharge == 1e-20 && d.group == 3 && d.inflow == 0 && d.zeroGradient == 7;
       })},
      // The levels of a grid of 11: "to" 151, the start value, shows as 11
      // and is kept while it shows so.
      {"CDischarg, levels of the grid",
       [] {
         // The number of levels is the upper bound for "from" and the value that stands in for a
         // larger "to". The "to" field itself accepts more, up to 1000000.
         NoGridLinesK = 11;
         ViewModes.dischargeGroup = 5;
         // Starts from a fresh record, so that no flag or level left by other code reaches the
         // dialog.
         DischargeGroups[5] = DischargeGroup{};
         DischargeGroups[5].Discharge = 800;
         DischargeGroups[5].LevelFrom = 1;
         DischargeGroups[5].LevelTo = 151;
       },
       MakeExchange<CDischarg>(), {{1009, "1"}, {1010, "11"}},
       {{1009, "0", "Vertical level from: Enter an integer from 1 to 11."},
        {1009, "5", nullptr},
        {1010, "1000001", "Vertical level to: Enter an integer from 1 to 1000000."},
        {1010, "4", "Vertical level to: Enter a level not below \"Vertical level from\"."},
        {1009, "1", nullptr},
        {1010, "11", ""}},
       Stored<CDischarg>([](const CDischarg& d) { return d.levelFrom == 1 && d.StoredLevelTo() == 151; })},
      // Above the top level, as the engine takes it (every cell up to the
      // surface): stored as typed.
      {"CDischarg, \"to\" above the top level",
       [] {
         NoGridLinesK = 11;
         ViewModes.dischargeGroup = 3;
         DischargeGroups[3] = DischargeGroup{};
         DischargeGroups[3].Discharge = 1000;
         DischargeGroups[3].LevelFrom = 1;
         // Here the stored value equals the one shown. Typing 13 changes the text, so
         // StoredLevelTo gives 13; in the row above the text still reads 11 at OK, so it gives
         // back the 151 of the record.
         DischargeGroups[3].LevelTo = 11;
       },
       MakeExchange<CDischarg>(), {{1009, "1"}, {1010, "11"}},
       {{1009, "12", "Vertical level from: Enter an integer from 1 to 11."}, {1009, "1", nullptr}, {1010, "13", ""}},
       Stored<CDischarg>([](const CDischarg& d) { return d.StoredLevelTo() == 13; })},
      {"CDischarg, no discharge",
       [] {
         ViewModes.dischargeGroup = 4;
         // The discharge keeps its default, which the dialog shows as an empty field; the levels
         // set next are valid, so that the discharge is the only thing to be refused.
         DischargeGroups[4] = DischargeGroup{};
         DischargeGroups[4].LevelFrom = 1;
         DischargeGroups[4].LevelTo = 151;
       },
       // No discharge yet: an empty field to fill in, not a 0 to be refused.
       MakeExchange<CDischarg>(), {{1011, ""}, {1008, "4"}},
       {{1011, "", "Discharge (m3/s): Enter a number."},
        {1011, "0", "Discharge (m3/s): Enter a number from 1e-20 to 10000000."},
        {1011, "2.5", ""}},
       Stored<CDischarg>([](const CDischarg& d) { return d.discharge == 2.5; })},
      {"CAttract, type 2: the last record of cross-section 5", [] { Attract(2, 5, 9); }, MakeExchange<CAttract>(),
       {{1008, "5"}, {1009, "9"}, {1013, "No.  5"}, {1011, "4"}, {1012, "5"}, {1014, "Cross-section no."},
        {1015, "Long. section no. (not used here)"}},
       // The lines "W 7" takes back: 0 to the grid's 10.
       {{1008, "11", "Cross-section number: Enter an integer from 0 to 10."},
        {1008, "10", nullptr},
        {1009, "-1", "Longitudinal line number: Enter an integer from 0 to 10."},
        {1009, "0", ""}},
       Stored<CAttract>([](const CAttract& d) { return d.i == 10 && d.j == 0 && d.coef1 == 4; })},
      {"CAttract, type 3: the last record of line 7", [] { Attract(3, 1, 7); }, MakeExchange<CAttract>(),
       {{1013, "No.  5"}, {1011, "8"}, {1012, "9"}, {1014, "Cross-section no. (not used here)"},
        {1015, "Long. section no."}},
       noEdits, nullptr},
      {"CAttract, type 0: the record at (6,7)", [] { Attract(0, 6, 7); }, MakeExchange<CAttract>(),
       {{1013, "No.  5"}, {1011, "10"}, {1012, "11"}, {1014, "Cross-section no."}, {1015, "Long. section no."}},
       noEdits, nullptr},
      {"CAttract, type 1: no record", [] { Attract(1, 6, 7); }, MakeExchange<CAttract>(),
       {{1013, "No.  6"}, {1011, "1"}, {1012, "1"}}, noEdits, nullptr},
      {"CAttract, type 4: always a new record", [] { Attract(4, 5, 7); }, MakeExchange<CAttract>(),
       {{1013, "No.  6"}, {1011, "1"}, {1012, "1"}, {1014, "Cross-section no."}, {1015, "Long. section no."}},
       noEdits, nullptr},
      {"CCoordinate, no picked point", [] { Pick(0, 4); }, MakeExchange<CCoordinate>(),
       {{1000, "0"}, {1002, "0"}, {1003, "0"}, {1007, ""}}, noEdits, nullptr},
      {"CCoordinate, point (3,4)", [] { Pick(3, 4); }, MakeExchange<CCoordinate>(),
       {{1000, "101.5"}, {1002, "-20.25"}, {1003, "3.125"}, {1007, "point (3,4)"}},
       {{1003, "1.5 m", "z coordinate: Enter a number."}, {1003, "4.5", ""}},
       Stored<CCoordinate>([](const CCoordinate& d) { return d.x == 101.5 && d.z == 4.5; })},
      {"CCoordinate, point outside the arrays", [] { Pick(3, 12); }, MakeExchange<CCoordinate>(),
       {{1000, "0"}, {1007, ""}}, noEdits, nullptr},
      {"CCoordinate, no grid arrays",
       [] {
         Pick(3, 4);
         // Released after Pick has filled it, so the point (3, 4) is valid and just the x array is
         // gone. The dialog has to fall back to what it shows without a pick: 0 and an empty
         // label.
         GridX.release();
       },
       MakeExchange<CCoordinate>(), {{1000, "0"}, {1007, ""}}, noEdits, nullptr},
      {"CRough", [] { ViewState.paintRoughness = 0.035; }, MakeExchange<CRough>(), {{1046, "3.5"}},
       {{1046, "-1", "Roughness (cm): Enter a number from 0 to 100000."}, {1046, "0", ""}},
       Stored<CRough>([](const CRough& d) { return d.roughness == 0; })},
      {"CLevel, new points",
       [] {
         // Outside mode 30 the level comes from newPointLevel. Surface points are set as well, at
         // 7.25, to show that they are not used here.
         EditMode = 0;
         ViewState.newPointLevel = 12.5;
         NoSurfacePoints = 2;
         SurfacePoints[2] = {1, 2, 7.25};
       },
       MakeExchange<CLevel>(), {{1005, "12.5"}},
       {{1005, "2000000", "Level (m): Enter a number from -1000000 to 1000000."}, {1005, "-1000000", ""}},
       Stored<CLevel>([](const CLevel& d) { return d.level == -1000000; })},
      {"CLevel, surface points",
       [] {
         EditMode = 30;
         NoSurfacePoints = 2;
         SurfacePoints[1] = {1, 2, 6.5};
         // In mode 30 the last surface point supplies the level: 7.25, neither the 6.5 of the
         // first nor the 12.5 of newPointLevel.
         SurfacePoints[2] = {1, 2, 7.25};
       },
       MakeExchange<CLevel>(), {{1005, "7.25"}}, noEdits, nullptr},
      {"CLevel, surface mode without points",
       [] {
         EditMode = 30;
         // Mode 30 with an empty table falls back to newPointLevel. The records of the row above
         // are still in memory, so the count and not their contents has to decide.
         NoSurfacePoints = 0;
         ViewState.newPointLevel = 12.5;
       },
       MakeExchange<CLevel>(), {{1005, "12.5"}}, noEdits, nullptr},
      {"Ccont_val, automatic",
       [] {
         // A count of -1 stands for automatic values and opens the dialog with that box ticked.
         NoContours = -1;
         // Gives 0.5, 1, 1.5 and so on. The seven fields are not in id order: values 1 to 6 are
         // ids 1010 down to 1005, and value 7 is 1011. The "user values" row sets the count alone
         // and relies on these numbers: its bound "above 1.5 (value 3)" is 0.5 * 3.
         for (int n = 0; n < 8; ++n) ContourValues[n] = 0.5 * (n + 1);
       },
       MakeExchange<Ccont_val>(),
       {{1048, "[x]"}, {1010, "0.5"}, {1009, "1"}, {1008, "1.5"}, {1007, "2"}, {1006, "2.5"}, {1005, "3"},
        {1011, "3.5"}, {32966, "[ ]"}},
       // Automatic: the values are kept but not used, so not held to an order.
       {{1006, "a", "Contour value 5: Enter a number."}, {1006, "-4", ""}},
       Stored<Ccont_val>([](const Ccont_val& d) { return d.values[4] == -4 && d.automatic == 1; })},
      {"Ccont_val, user values", [] { NoContours = 3; }, MakeExchange<Ccont_val>(), {{1048, "[ ]"}, {32966, "[ ]"}},
       {{1007, "0.2", "Contour value 4: Enter a number above 1.5 (value 3)."},
        {1007, "1.5", "Contour value 4: Enter a number above 1.5 (value 3)."},
        {1007, "2", nullptr},
        {1011, "1e308", "Contour value 7: Enter a number from -10000000000 to 10000000000."},
        {1011, "-1e308", "Contour value 7: Enter a number from -10000000000 to 10000000000."},
        {1011, "1e10", ""}},
       Stored<Ccont_val>([](const Ccont_val& d) { return d.values[3] == 2 && d.values[6] == 1e10; })},
      {"CDialogSector", [] {}, MakeExchange<CDialogSector>(), {{1050, ""}, {1049, "[ ]"}}, {{1050, "25 m", ""}},
       Stored<CDialogSector>([](const CDialogSector& d) { return d.radius == "25 m" && d.fixedPoints == 0; })},
      {"CSurfDis", [] {}, MakeExchange<CSurfDis>(), {{1013, "0"}, {1012, "0"}},
       {{1012, "-1", "Inflow discharge (kg/s): Enter a number from 0 to 10000000000."},
        {1012, "10000000001", "Inflow discharge (kg/s): Enter a number from 0 to 10000000000."},
        {1012, "1e10", nullptr},
        {1013, "2.5", "Component number: Enter an integer."},
        {1013, "2", ""}},
       Stored<CSurfDis>([](const CSurfDis& d) { return d.component == 2 && d.discharge == 1e10; })},
  };
}

}  // namespace

// Turns each row into a list of steps for one modal run and compares the messages collected with
// those wanted. The "CDischarg, 1500 l/s" row, for example, has seven entries, which make five
// presses of OK and four boxes, nine steps in all.
TEST(EditorDialogs, ShowTheModelAndCheckTheirFields) {
  ExpectCleanChild([] {
    // Armed before a dialog opens, because a modal run that no step closes would not return by
    // itself.
    ChildAlarm(60);
    MakeApplication();
    for (const EditorDialogsCase& c : Cases()) {
      const std::string name = std::string(c.name) + ": ";
      // Must come before `make`: the constructors read the model once, to fill their fields.
      c.fill();
      std::unique_ptr<ExchangeDialog> d(c.make());
      for (const auto& [id, text] : c.shown)
        ExpectEditor(Shown(d.get(), id) == text, name + std::to_string(id) + " shows " + Shown(d.get(), id).toStdString());

      // One step per OK: the fields typed since the last one, then OK; a
      // refusal's box is a step of its own.
      std::vector<ModalStep> steps;
      // Compared as whole lists after the run, so a refusal that is missing, extra or out of order
      // fails the case.
      QStringList messages, want;
      std::vector<Entry> typed;
      for (const Entry& e : c.entries) {
        typed.push_back(e);
        // A nullptr message holds the entry back for the next OK: {1008, "3"} and {1010, "x"} are
        // typed in one step. An entry list must not end in such an entry, since it would never be
        // typed.
        if (!e.message) continue;
        // `typed` is captured by value because it is cleared before the step runs.
        steps.push_back([typed](QWidget* w) {
          for (const Entry& t : typed) Type(w, t.id, t.typed);
          Press(w, 1);
        });
        // Earlier entries need not be typed again: the dialog stays open after a refusal and its
        // fields keep their text.
        typed.clear();
        // An empty message means that OK closes the dialog, so no box follows. Such an entry has
        // to be the last of its row, as later steps would have no dialog to work on.
        if (!*e.message) continue;
        want << QString("TELVO 2 for Windows: ") + e.message;
        // Captures the list by reference, which holds because the steps run within this same pass
        // of the loop. Accepting the box returns control to the dialog, still open for the next
        // step.
        steps.push_back([&messages](QWidget* box) {
          messages << BoxMessage(box);
          static_cast<QMessageBox*>(box)->accept();
        });
      }
      if (steps.empty()) steps.push_back([](QWidget* w) { Press(w, 1); });
      const int result = ExecWithSteps(*d, steps);
      ExpectEditor(result == 1, name + "OK gives " + std::to_string(result));
      ExpectEditor(messages == want, name + "messages " + messages.join(" | ").toStdString());
      // The dialog has closed but is not yet destroyed, so its members can still be read.
      if (c.stored) ExpectEditor(c.stored(d.get()), name + "members after OK");
    }
  });
}

// CSedidata is a view of the sizes: rows 1 and 2 show the two sizes, the
// rows below 0; every field is read-only, its one button Close gives 2, a
// line says where the sizes are set, and the model stays as it was.
TEST(EditorDialogs, SedimentDataChangesNothing) {
  ExpectCleanChild([] {
    ChildAlarm(60);
    MakeApplication();
    FillSizes();
    CSedidata d;
    // Three fields to a size: 1000 to 1002 are diameter, fall velocity and inflow of size 1, and
    // 1003 to 1005 those of size 2.
    const std::pair<int, const char*> shown[] = {{1000, "0.002"}, {1001, "0.2"}, {1002, "0.1"}, {1003, "0.0005"},
                                                 {1004, "0.05"},  {1005, "0.3"}, {1009, "0"},   {1010, "0"},
                                                 {1011, "0"},     {1015, "0"},   {1021, "0"},   {1022, "0"},
                                                 {1023, "0"}};
    for (const auto& [id, text] : shown)
      ExpectEditor(Shown(&d, id) == text, std::to_string(id) + " shows " + Shown(&d, id).toStdString());
    const QList<QLineEdit*> fields = d.findChildren<QLineEdit*>();
    // The count also guards the loop below, which would pass without checking anything if no field
    // were found.
    ExpectEditor(fields.size() == 21, std::to_string(fields.size()) + " fields");
    for (QLineEdit* f : fields) ExpectEditor(f->isReadOnly(), f->objectName().toStdString() + " takes input");
    QStringList buttons;
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) buttons << b->objectName() + " " + b->text();
    // The object name is the control id. Comparing the full list rules out an OK button beside
    // Close.
    ExpectEditor(buttons == QStringList{"2 Close"}, "buttons " + buttons.join(", ").toStdString());
    bool told = false;
    for (QLabel* l : d.findChildren<QLabel*>()) told = told || l->text() == CSedidata::WhereSet;
    ExpectEditor(told, "no line says where the sizes are set");

    // A key typed into a field changes nothing.
    const int result = ExecWithSteps(d, {[](QWidget* w) {
                                       // The fall velocity of size 2, a field with a value other
                                       // than 0, so that an added digit would show as a changed
                                       // text.
                                       auto* fall = w->findChild<QLineEdit*>("1004");
                                       fall->setFocus();
                                       QTest::keyClicks(fall, "9");
                                       ExpectEditor(fall->text() == "0.05", "typed: " + fall->text().toStdString());
                                       Press(w, 2);
                                     }});
    // 2 is the id of Close; it is neither QDialog's Accepted (1) nor Rejected (0).
    ExpectEditor(result == 2, "result " + std::to_string(result));
    ExpectEditor(NoSizes == 2 && Diameter[1] == 0.002 && FallVelocity[2] == 0.05 && SizeInflowConc[1] == 0.1,
           "the model changed");
  });
}

// With "Interpol1-7" only the first and the seventh value are used: the
// five between them may stand in any order, the seventh must lie above the
// first.
TEST(EditorDialogs, ContourSpreadNeedsARisingRange) {
  ExpectCleanChild([] {
    ChildAlarm(60);
    MakeApplication();
    // A positive count means user values, the state in which the rising order of all seven would
    // be checked if the spread box were not ticked.
    NoContours = 7;
    for (int n = 0; n < 7; ++n) ContourValues[n] = n;
    Ccont_val d;
    QString message;
    // Value 2 becomes 9, above value 3, which is 2; the spread lets that pass. Value 7 becomes -1,
    // below value 1, which is 0, and this is what gets refused. After the box is closed, 12 is
    // above 0 and OK goes through.
    const int result = ExecWithSteps(d, {[](QWidget* w) {
                                           Press(w, 32966);
                                           Type(w, 1009, "9");
                                           Type(w, 1011, "-1");
                                           Press(w, 1);
                                         },
                                         [&](QWidget* box) {
                                           message = BoxMessage(box);
                                           static_cast<QMessageBox*>(box)->accept();
                                         },
                                         [](QWidget* w) {
                                           // A refusal puts the focus on the field it is about,
                                           // here value 7, so the user can type at once.
                                           ExpectEditor(w->focusWidget() == w->findChild<QWidget*>("1011"), "focus");
                                           Type(w, 1011, "12");
                                           Press(w, 1);
                                         }});
    ExpectEditor(message == "TELVO 2 for Windows: Contour value 7: Enter a number above 0 (value 1).",
           message.toStdString());
    // Value 2 is still the 9 that was typed: the dialog hands over the flag and the raw values and
    // does not spread them itself.
    ExpectEditor(result == 1 && d.interpolate == 1 && d.values[1] == 9 && d.values[6] == 12, "members after OK");
  });
}

// "Values" of a group whose record holds flags no box can show (an inflow
// of 2 switches the group off, a boundary kind of 5): they come back as
// they were when only the discharge is changed, and become 0 or 1 when the
// user clicks the box.
TEST(EditorDialogs, DischargeValuesKeepFlagsNoBoxCanShow) {
  ExpectCleanChild([] {
    ChildAlarm(60);
    MakeApplication();
    struct EditorDialogsCase {
      // How often each box is clicked, then what the record must hold afterwards.
      int inflowClicks, zeroGradientClicks;
      int inflow, zeroGradient;
    };
    // A box that starts partly ticked goes to ticked, unticked and back to partly ticked. One
    // click therefore gives 1 and two give 0, while three clicks bring the inflow back to its
    // original 2, the same as no click.
    const EditorDialogsCase cases[] = {{0, 0, 2, 5}, {1, 2, 1, 0}, {3, 1, 2, 1}};
    for (const EditorDialogsCase& c : cases) {
      ViewModes.dischargeGroup = 4;
      DischargeGroups[4] = DischargeGroup{};
      DischargeGroups[4].Discharge = 2000;
      DischargeGroups[4].LevelFrom = 1;
      DischargeGroups[4].LevelTo = 151;
      // Neither 2 nor 5 is 0 or 1, so both boxes open partly ticked.
      DischargeGroups[4].Inflow = 2;
      DischargeGroups[4].ZeroGradient = 5;
      CDischarg d;
      ExpectEditor(Shown(&d, 1006) == "[-]" && Shown(&d, 1007) == "[-]", "flags shown");
      // The clicks come before the discharge is typed, and one OK takes over everything.
      ExecWithSteps(d, {[&c](QWidget* w) {
                      for (int k = 0; k < c.inflowClicks; ++k) Press(w, 1006);
                      for (int k = 0; k < c.zeroGradientClicks; ++k) Press(w, 1007);
                      Type(w, 1011, "3");
                      Press(w, 1);
                    }});
      // Here the command's own routine copies the members into the model, which the dialog does
      // not do; it returns the number of the group stored.
      ExpectEditor(StoreDischargeDialog(d) == 4, "group not stored");
      const DischargeGroup& g = DischargeGroups[4];
      // The 3 m3/s typed is stored as 3 * 1000 = 3000 l/s.
      ExpectEditor(g.Discharge == 3000 && g.Inflow == c.inflow && g.ZeroGradient == c.zeroGradient,
             "clicks " + std::to_string(c.inflowClicks) + "/" + std::to_string(c.zeroGradientClicks) + ": inflow " +
                 std::to_string(g.Inflow) + ", zero gradient " + std::to_string(g.ZeroGradient));
    }
  });
}
