// Every dialog's caption, controls and labels as the dialog tables give
// them: each control id is found with its kind and the label beside it, no
// other numbered control exists, and each line edit reads its kind (typing
// "x" is refused as an integer, refused as a number, or taken as text; a
// dialog that only shows values has read-only fields).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <memory>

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
#include "gui/dialogs/cwarning.h"
#include "gui/dialogs/cwaterpar.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Int, Real and Text are all editable line edits, so the widget alone cannot tell them apart:
// HasKind accepts the same field for all three, and only typing "x" into it separates them.
// ShownOnly is a line edit too, but a read-only one.
enum Kind { Int, Real, Text, Box, Static, ShownOnly };

// One expected control. The id is the widget's object name written in decimal, which is how every
// lookup here finds it.
struct Control {
  int id;
  Kind kind;
  const char* label;  // beside it (a check box's own text); nullptr: not checked
};

// What one dialog must show. The tests walk these rows, so a new numbered control in a dialog
// needs its own entry here or the comparison of numbered names fails.
struct DialogCase {
  const char* name;
  // A factory and not a dialog, because widgets need the QApplication first and because each test,
  // and each typed probe, starts from a newly built dialog.
  std::function<QDialog*()> make;
  const char* objectName;
  const char* caption;
  std::vector<Control> controls;
  // Checked one way only: a text listed here must be in the dialog, while a label that is not
  // listed is no failure.
  std::vector<const char*> texts;  // further static texts
  // Start of the set of numbered names a dialog may have. A dialog with a single button overrides
  // it, as Cwarning does with {"1"} and CSedidata with {"2"}.
  QSet<QString> buttons = {"1", "2"};  // OK and Cancel
};

template <class D>
std::function<QDialog*()> Make() {
  // The caller owns the new dialog; the tests put it in a unique_ptr at once.
  return [] { return new D; };
}

std::vector<Control> SedimentRows() {
  // Written out because the ids do not run on evenly: the second row ends at 1005 and the third
  // begins at 1009.
  const int ids[7][3] = {{1000, 1001, 1002}, {1003, 1004, 1005}, {1009, 1010, 1011}, {1012, 1013, 1014},
                         {1015, 1016, 1017}, {1018, 1019, 1020}, {1021, 1022, 1023}};
  const char* labels[7] = {"1", "2", "3", "4", "5", "6", "7"};
  std::vector<Control> controls;
  // The three fields of a row share the row's number as their label, so 1000, 1001 and 1002 are
  // all expected beside "1".
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 3; ++c) controls.push_back({ids[r][c], ShownOnly, labels[r]});
  return controls;
}

std::vector<Control> WaterflowControls() {
  std::vector<Control> controls;
  // Adds one control for each id, all with the same kind and label: the fields of one row of the
  // dialog.
  auto row = [&](std::initializer_list<int> ids, Kind kind, const char* label) {
    for (int id : ids) controls.push_back({id, kind, label});
  };
  row({1014, 1015, 1016, 1018, 1019, 1020}, Real, "Relaxation:");
  row({1021, 1022, 1023, 1024, 1025, 1026}, Int, "Iterations");
  row({1027, 1028, 1029, 1030, 1031, 1032}, Box, "Block-correction");
  // Five boxes where the rows above have six fields. The gap in the ids, 1036, is the time step
  // field added below.
  row({1033, 1034, 1035, 1037, 1038}, Box, "SOU");
  controls.insert(controls.end(), {{1036, Real, "Timestep (sec.)"},
                                   {1039, Int, "Inner Iterations:"},
                                   {1040, Int, "Total iterations"},
                                   {1041, Real, "Roughness (F 16)"},
                                   {1042, Box, "All outflow cell corr."},
                                   {1043, Real, "Rhie/Chow relaxation"},
                                   {1044, Box, "Wall laws on sides"},
                                   {1045, Box, "Block-correction method 2"}});
  return controls;
}

// Labels are compared exactly, so the trailing blank in "x coordinate " counts. A nullptr label
// leaves only the existence and kind of the control to be checked. The order of the controls does
// not matter, since each is found by its id.
std::vector<DialogCase> Dialogs() {
  return {
      {"Cwaterpar", Make<Cwaterpar>(), "137", "Waterflow Calculation Parameters", WaterflowControls(),
       {"Equation:", "x-velocity", "y-velocity", "z-velocity", "pressure", "turb. kin. energy", "epsilon"}},
      {"Cwarning", Make<Cwarning>(), "", "Warning/error message for TELVO 2", {{1002, Static, nullptr}}, {}, {"1"}},
      {"CAttract",
       Make<CAttract>(),
       "102",
       "Define attraction functions for elliptic generation",
       {{1008, Int, "Cross-section no."},
        {1009, Int, "Long. section no."},
        {1013, Static, "No."},
        {1011, Real, "Attraction coefficient 1 (proportional)"},
        {1012, Real, "Attraction coefficient 2 (square)"},
        {1014, Static, nullptr},
        {1015, Static, nullptr}},
       {}},
      {"Ccont_val",
       Make<Ccont_val>(),
       "140",
       "Contour line values",
       {{1048, Box, "Automatic"},
        {1010, Real, "1"},
        {1009, Real, "2"},
        {1008, Real, "3"},
        {1007, Real, "4"},
        {1006, Real, "5"},
        {1005, Real, "6"},
        {1011, Real, "7"},
        {32966, Box, "Interpol1-7"}},
       {}},
      {"CCoordinate",
       Make<CCoordinate>(),
       "103",
       "Give coordinates for point",
       {{1000, Real, "x coordinate "}, {1002, Real, "y coordinate "}, {1003, Real, "z coordinate"},
        {1007, Static, "Point"}},
       {}},
      {"CDialogSector",
       Make<CDialogSector>(),
       "141",
       "Give circle radius",
       {{1050, Text, "Circle radius (m)"}, {1049, Box, "Fixed points"}, {1051, Static, nullptr}},
       {}},
      {"CDischarg",
       Make<CDischarg>(),
       "135",
       "Discharge data",
       {{1011, Real, "Discharge (m3/s)"},
        {1008, Int, "Group number"},
        {1009, Int, "Vertical level from"},
        {1010, Int, "to"},
        {1006, Box, "Inflow"},
        {1007, Box, "Zero gradient"}},
       {}},
      {"Cgridline",
       Make<Cgridline>(),
       "132",
       "Grid size input",
       {{1003, Static, "Block number:"}, {1000, Int, "Lines in I-direction"}, {1001, Int, "Lines in J-direction"}},
       {}},
      {"CLevel", Make<CLevel>(), "134", "Input levels", {{1005, Real, nullptr}},
       {"Give the level of the new points (meters)"}},
      {"CRough", Make<CRough>(), "139", "Give roughness in cm", {{1046, Real, nullptr}}, {}},
      // A view: its one button is Close.
      // Each header over its own column; the I values, which nothing uses,
      // called what they are.
      {"CSedidata", Make<CSedidata>(), "105", "Sediment data", SedimentRows(),
       {"Number", "Size", "Fall velocity", "I value (not used)", CSedidata::WhereSet}, {"2"}},
      {"CSurfDis",
       Make<CSurfDis>(),
       "136",
       "Surface source data",
       {{1013, Int, "Component number:"}, {1012, Real, "Inflow discharge (kg/s)"}},
       {}},
  };
}

// Every failure reports this same source line, so the text passed in has to name the dialog and
// the control.
void ExpectIds(bool ok, const std::string& what) {
  if (!ok) ChildFail(__FILE__, __LINE__, what);
}

// A null widget or one of another class fails the cast and gives false.
bool HasKind(QWidget* w, Kind kind) {
  switch (kind) {
    case Int:
    case Real:
    case Text:
    case ShownOnly: {
      auto* edit = qobject_cast<QLineEdit*>(w);
      // Works in both directions: an editable field fails as ShownOnly, and a read-only one fails
      // as Int, Real or Text.
      return edit && edit->isReadOnly() == (kind == ShownOnly);
    }
    case Box:
      return qobject_cast<QCheckBox*>(w) != nullptr;
    case Static:
      return qobject_cast<QLabel*>(w) != nullptr;
  }
  return false;
}

// A check box carries its own text; one without text, and any other control, is judged by the
// label beside it.
QString LabelOf(const QDialog* d, int id) {
  auto* box = d->findChild<QCheckBox*>(QString::number(id));
  return box && !box->text().isEmpty() ? box->text() : LabelBeside(d, id);
}

// What OK says of "x" in a line edit: the message when it is this field
// that is refused, else "".
QString RefusalOfX(const DialogCase& c, int id) {
  // A new dialog for each probe, so an "x" typed into one field cannot be what is refused when the
  // next is tried.
  std::unique_ptr<QDialog> d(c.make());
  QString message;
  QWidget* field = d->findChild<QWidget*>(QString::number(id));
  // The steps answer the modal windows in turn: the dialog gets "x" and OK, the message box is
  // read and closed, then the dialog, still open after a refusal, is checked and cancelled. If no
  // box opens, the message stays empty.
  RunModalSteps([&] { d->exec(); }, {[&](QWidget* w) {
                                       Type(w, id, "x");
                                       Press(w, 1);
                                     },
                                     [&](QWidget* box) {
                                       message = static_cast<QMessageBox*>(box)->text();
                                       static_cast<QMessageBox*>(box)->accept();
                                     },
                                     [&](QWidget* w) {
                                       // After a refusal the focus is on the field refused. If
                                       // that is not the probed one, the message concerns another
                                       // field and is dropped.
                                       if (w->focusWidget() != field) message.clear();
                                       Press(w, 2);
                                     }});
  return message;
}

// Settings under which every field the probe does not type in is sound.
void SoundModel() {
  Roughness = 0.05;
  TimeStep = 1e-20;
  iterGlobalMax = 10;
  ViewModes.dischargeGroup = 1;
  // Held in litres per second: 1000 is 1 m3/s in the dialog's field.
  DischargeGroups[1].Discharge = 1000;
}

}  // namespace

TEST(DialogIds, EveryDialogHasItsCaptionControlsAndLabels) {
  ExpectCleanChild([] {
    ChildAlarm(60);
    MakeApplication();
    SoundModel();
    for (const DialogCase& c : Dialogs()) {
      const std::string name = std::string(c.name) + ": ";
      std::unique_ptr<QDialog> d(c.make());
      ExpectIds(d->windowTitle() == c.caption, name + "caption " + d->windowTitle().toStdString());
      ExpectIds(d->objectName() == c.objectName, name + "object name " + d->objectName().toStdString());

      // Collects the buttons and then each listed id. For Cwarning it ends as {"1", "1002"}.
      QSet<QString> want = c.buttons;
      for (const Control& k : c.controls) {
        const std::string id = std::to_string(k.id);
        want.insert(QString::number(k.id));
        QWidget* w = d->findChild<QWidget*>(QString::number(k.id));
        ExpectIds(w && HasKind(w, k.kind), name + id + " missing or of another kind");
        if (k.label) ExpectIds(LabelOf(d.get(), k.id) == k.label, name + id + " label " + LabelOf(d.get(), k.id).toStdString());
      }
      // Gathers the names actually present. Only names that read as an integer count, so unnamed
      // widgets and those with a name in words are left out.
      QSet<QString> numbered;
      for (QWidget* w : d->findChildren<QWidget*>()) {
        bool isNumber = false;
        w->objectName().toInt(&isNumber);
        if (isNumber) numbered.insert(w->objectName());
      }
      // Comparing whole sets catches a missing control and an unexpected one alike; the failure
      // text lists what was found.
      ExpectIds(numbered == want, name + "numbered controls " + QStringList(numbered.values()).join(",").toStdString());

      QSet<QString> texts;
      for (QLabel* l : d->findChildren<QLabel*>()) texts.insert(l->text());
      for (const char* t : c.texts) ExpectIds(texts.contains(t), name + "no text " + t);
    }
  });
}

// Each dialog is wide enough for its whole caption in a title bar: the
// caption in bold with room for the icon and the buttons (the roughness
// unit, for one, is said only in a caption).
TEST(DialogIds, CaptionsShowWhole) {
  ExpectCleanChild([] {
    ChildAlarm(60);
    MakeApplication();
    SoundModel();
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const DialogCase& c : Dialogs()) {
      std::unique_ptr<QDialog> d(c.make());
      // The dialog must be shown before its width is read, because a widget that was never shown
      // may not have its final size yet.
      d->show();
      // The 100 pixels are the room for icon and buttons: a caption 300 pixels wide in bold needs
      // a dialog of at least 400.
      const int need = QFontMetrics(bold).horizontalAdvance(d->windowTitle()) + 100;
      ExpectIds(d->width() >= need, std::string(c.name) + ": " + std::to_string(d->width()) + " pixels wide, " +
                                     std::to_string(need) + " needed");
      d->hide();
    }
  });
}

TEST(DialogIds, EachLineEditReadsItsKind) {
  ExpectCleanChild([] {
    ChildAlarm(120);
    MakeApplication();
    SoundModel();
    for (const DialogCase& c : Dialogs())
      for (const Control& k : c.controls) {
        // Check boxes, static texts and read-only fields take no typing, so they are passed over.
        if (k.kind != Int && k.kind != Real && k.kind != Text) continue;
        // The refusal begins with the field's name.
        const QString want = k.kind == Int ? ": Enter an integer." : k.kind == Real ? ": Enter a number." : "";
        const QString got = RefusalOfX(c, k.id);
        // A Text field must give no refusal. For the others the message must end with the expected
        // words and be longer than them, so that a field name stands in front: ": Enter a number."
        // has 17 characters, and a message of just those 17 fails.
        ExpectIds(want.isEmpty() ? got.isEmpty() : got.endsWith(want) && got.size() > want.size(),
               std::string(c.name) + " " + std::to_string(k.id) + ": " + got.toStdString());
      }
  });
}
