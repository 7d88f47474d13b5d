// "Waterflow parameters" on a started engine: the dialog filled from the
// settings of `control`, the ranges of the control file's reader, the values
// no box can show kept through control.new, every setting stored at once
// after OK, nothing after Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>

#include "gui/dialogs/cwaterpar.h"
#include "gui/dialogs/title_width.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char kControl[] =
    "G 1 10 10 5 1\n"
    "K 3 0.7 0.7 0.7 0.3 0.7 0.7\n"
    "K 5 2 0 0 0 0 0\n"
    "K 6 1 1 1 1 1 1\n";

// Every setting the dialog edits.
struct WaterflowSettings {
  double relax[7];
  int iterations[7], mode[7], sou[7];
  double timeStep, roughness, rhieChow;
  int inner, total, allOutflow, wallLaws, block2;

  static WaterflowSettings Now() {
    WaterflowSettings s;
    for (int e = 0; e < 7; ++e) {
      s.relax[e] = Relax[e];
      s.iterations[e] = SolverIterations[e];
      s.mode[e] = SolverMode[e];
      s.sou[e] = SOUFlag[e];
    }
    s.timeStep = TimeStep;
    s.roughness = Roughness;
    s.rhieChow = RhieChowRelaxation;
    s.inner = InnerIterMax;
    s.total = iterGlobalMax;
    s.allOutflow = AllOutflowCorr;
    s.wallLaws = WallLawSides;
    s.block2 = BlockCorrection2;
    return s;
  }
  bool operator==(const WaterflowSettings&) const = default;
};

void ExpectWaterpar(bool ok, const std::string& what) {
  if (!ok) ChildFail(__FILE__, __LINE__, what);
}

void ExpectShown(QWidget* d, int id, const QString& text) {
  ExpectWaterpar(Shown(d, id) == text, std::to_string(id) + " shows " + Shown(d, id).toStdString());
}

void WriteCase(const TempDir& d) { WriteFile(d.file("control"), kControl); }

}  // namespace

TEST(WaterflowParameters, ShowsTheSettingsAndStoresThemAllAfterOk) {
  TempDir d;
  WriteCase(d);
  ExpectDesktopChild(d.path, [] {
    ExpectWaterpar(SolverMode[1] == 2 && Roughness == -2.0, "control read");
    const WaterflowSettings before = WaterflowSettings::Now();
    QString message;
    const int steps = RunModalSteps(
        [] { ExpectWaterpar(Router().Run(32928), "32928 did not run"); },
        {[&](QWidget* w) {
           ExpectWaterpar(w->windowTitle() == "Waterflow Calculation Parameters", "caption");
           // The "K 5" value 2 no box can show: partly ticked.
           const std::pair<int, QString> shown[] = {{1014, "0.7"}, {1018, "0.3"}, {1036, "1e-20"}, {1041, "-2"},
                                                    {1027, "[-]"}, {1028, "[ ]"}, {1033, "[x]"}};
           for (const auto& [id, text] : shown) ExpectShown(w, id, text);
           // The SOU row: a box for each equation but pressure.
           QSet<QString> sou;
           for (QCheckBox* box : w->findChildren<QCheckBox*>())
             if (LabelBeside(w, box->objectName().toInt()) == "SOU") sou.insert(box->objectName());
           ExpectWaterpar(sou == QSet<QString>({"1033", "1034", "1035", "1037", "1038"}), "SOU row");
           Type(w, 1024, "-5");
           Press(w, 1);
         },
         [&](QWidget* box) {
           message = BoxMessage(box);
           static_cast<QMessageBox*>(box)->accept();
         },
         [&](QWidget* w) {
           ExpectWaterpar(w->focusWidget() == w->findChild<QLineEdit*>("1024"), "focus on the pressure's iterations");
           ExpectWaterpar(WaterflowSettings::Now() == before, "a setting changed while the dialog was open");
           Type(w, 1024, "7");
           Type(w, 1014, "0.5");
           Press(w, 1);
         }});
    ExpectWaterpar(steps == 3, "steps run: " + std::to_string(steps));
    ExpectWaterpar(message == "TELVO 2 for Windows: Iterations (pressure): Enter an integer from 0 to 200.",
           message.toStdString());

    // The roughness not given (-2, from W 1) is kept as it is, and so is the
    // "K 5" value 2.
    WaterflowSettings want = before;
    want.iterations[4] = 7;
    want.relax[1] = 0.5;
    const WaterflowSettings after = WaterflowSettings::Now();
    ExpectWaterpar(after == want, "settings after OK");
    ExpectWaterpar(SOUFlag[4] == 1 && Relax[4] == 0.3, "pressure's SOU flag and relaxation");
  });
}

// Every number field takes the range of its data set's reader: what the
// engine would refuse in control.new is refused here, with the field's name.
TEST(WaterflowParameters, RefusesWhatTheReaderRefuses) {
  struct Case {
    int id;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {1024, "-5", "Iterations (pressure): Enter an integer from 0 to 200."},
      {1021, "700000000", "Iterations (x-velocity): Enter an integer from 0 to 200."},
      {1026, "201", "Iterations (epsilon): Enter an integer from 0 to 200."},
      {1039, "-1", "Inner Iterations: Enter an integer from 0 to 2147483647."},
      {1039, "3x", "Inner Iterations: Enter an integer."},
      {1040, "0", "Total iterations: Enter an integer from 1 to 100000000."},
      {1014, "5.5", "Relaxation (x-velocity): Enter a number from 0 to 5."},
      {1019, "5o.0", "Relaxation (turb. kin. energy): Enter a number."},
      {1036, "0", "Timestep (sec.): Enter a number from 1e-20 to 10000000."},
      {1041, "-3.5", "Roughness (F 16): Enter a number from -3 to 10."},
      {1041, "inf", "Roughness (F 16): Enter a number."},
      {1043, "nan", "Rhie/Chow relaxation: Enter a number."},
      {1043, "21", "Rhie/Chow relaxation: Enter a number from -1 to 20."},
  };
  TempDir d;
  WriteCase(d);
  ExpectDesktopChild(d.path, [&] {
    const WaterflowSettings before = WaterflowSettings::Now();
    for (const Case& c : cases) {
      const std::string name = std::string(c.typed) + ": ";
      QString message;
      RunModalSteps([] { Router().Run(32928); },
                    {[&](QWidget* w) {
                       Type(w, c.id, c.typed);
                       Press(w, 1);
                     },
                     [&](QWidget* box) {
                       message = BoxMessage(box);
                       auto* b = static_cast<QMessageBox*>(box);
                       ExpectWaterpar(b->width() >= TitleBarWidth(*b), name + "the box is narrower than its caption");
                       b->accept();
                     },
                     [&](QWidget* w) {
                       ExpectWaterpar(w->focusWidget() == w->findChild<QLineEdit*>(QString::number(c.id)), name + "focus");
                       Press(w, 2);
                     }});
      ExpectWaterpar(message == QString("TELVO 2 for Windows: ") + c.message, name + message.toStdString());
    }
    ExpectWaterpar(WaterflowSettings::Now() == before, "a setting changed");
  });
}

// A box stands for 0 and 1; a setting that holds another value shows partly
// ticked and keeps its value through OK and File > Write control.new, unless
// the user clicks the box: ticked 1, cleared 0, partly ticked again the value.
TEST(WaterflowParameters, KeepsValuesNoBoxCanShowThroughControlNew) {
  TempDir d;
  WriteFile(d.file("control"),
            "G 1 10 10 5 1\n"
            "K 5 0 0 0 3 11 12\n"
            "F 70 3\n"
            "F 98 2\n");
  ExpectDesktopChild(d.path, [] {
    ExpectWaterpar(SolverMode[4] == 3 && WallLawSides == 3 && BlockCorrection2 == 2, "control read");
    RunModalSteps([] { Router().Run(32928); }, {[](QWidget* w) {
                    const std::pair<int, QString> shown[] = {{1027, "[ ]"}, {1030, "[-]"}, {1031, "[-]"},
                                                             {1032, "[-]"}, {1044, "[-]"}, {1045, "[-]"},
                                                             {1042, "[ ]"}};
                    for (const auto& [id, text] : shown) ExpectShown(w, id, text);
                    Type(w, 1041, "0.05");
                    Press(w, 1);
                  }});
    ExpectWaterpar(SolverMode[4] == 3 && SolverMode[5] == 11 && SolverMode[6] == 12 && WallLawSides == 3 &&
               BlockCorrection2 == 2 && Roughness == 0.05,
           "settings after OK");
    // The box that says what control.new holds is closed with OK.
    ExpectWaterpar(RunAnsweringModals([] { ExpectWaterpar(Router().Run(32824), "Write control.new did not run"); }).size() == 1,
           "Write control.new told nothing");
  });
  const std::string written = ReadFile(d.file("control.new"));
  for (const char* line : {"\nK 5 0 0 0 3 11 12 \n", "\nF 70 3 ", "\nF 98 2 ", "\nF 16 0.050000 "})
    EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
  ExpectReadInChild(written, [] {
    CHILD_EXPECT(SolverMode[4] == 3 && SolverMode[5] == 11 && SolverMode[6] == 12);
    CHILD_EXPECT(WallLawSides == 3 && BlockCorrection2 == 2 && AllOutflowCorr == 0);
  });

  // Clicked: 1044 once (ticked), 1030 twice (cleared), 1031 three times
  // (partly ticked again), 1042 once (the outflow correction on, "F 7 E").
  ExpectDesktopChild(d.path, [] {
    RunModalSteps([] { Router().Run(32928); }, {[](QWidget* w) {
                    const std::pair<int, int> clicks[] = {{1044, 1}, {1030, 2}, {1031, 3}, {1042, 1}};
                    for (const auto& [id, n] : clicks)
                      for (int k = 0; k < n; ++k) Press(w, id);
                    Press(w, 1);
                  }});
    ExpectWaterpar(WallLawSides == 1 && SolverMode[4] == 0 && SolverMode[5] == 11 && AllOutflowCorr == 1,
           "settings after the clicks");
    // The box that says what control.new holds is closed with OK.
    ExpectWaterpar(RunAnsweringModals([] { ExpectWaterpar(Router().Run(32824), "Write control.new did not run"); }).size() == 1,
           "Write control.new told nothing");
  });
  ExpectReadInChild(ReadFile(d.file("control.new")), [] {
    CHILD_EXPECT(WallLawSides == 1 && SolverMode[4] == 0 && SolverMode[5] == 11 && AllOutflowCorr == 1);
  });
}

// While a computation runs (or is paused) its outer iterations are counted
// to the number it started with: the field shows it and cannot change it;
// every other field is stored as usual.
TEST(WaterflowParameters, TotalIterationsFixedWhileComputing) {
  TempDir d;
  WriteCase(d);
  ExpectDesktopChild(d.path, [] {
    const int total = iterGlobalMax;
    ComputationRunning = 1;
    RunModalSteps([] { Router().Run(32928); }, {[](QWidget* w) {
                    auto* field = w->findChild<QLineEdit*>("1040");
                    ExpectWaterpar(field && !field->isEnabled(), "the field can be changed");
                    ExpectWaterpar(LabelBeside(w, 1040) == "Total iterations (fixed while computing)",
                           "label " + LabelBeside(w, 1040).toStdString());
                    Type(w, 1040, "7");
                    Type(w, 1039, "3");
                    Press(w, 1);
                  }});
    ComputationRunning = 0;
    ExpectWaterpar(iterGlobalMax == total && InnerIterMax == 3, "total " + std::to_string(iterGlobalMax));

    RunModalSteps([] { Router().Run(32928); }, {[](QWidget* w) {
                    ExpectWaterpar(w->findChild<QLineEdit*>("1040")->isEnabled(), "the field is fixed after the run");
                    Type(w, 1040, "7");
                    Press(w, 1);
                  }});
    ExpectWaterpar(iterGlobalMax == 7, "total after the run " + std::to_string(iterGlobalMax));
  });
}

TEST(WaterflowParameters, CancelChangesNothing) {
  TempDir d;
  WriteCase(d);
  ExpectDesktopChild(d.path, [] {
    const WaterflowSettings before = WaterflowSettings::Now();
    const int steps = RunModalSteps([] { Router().Run(32928); }, {[](QWidget* w) {
                                      Type(w, 1041, "0.05");
                                      Type(w, 1014, "0.5");
                                      Press(w, 1033);
                                      Press(w, 1027);
                                      Press(w, 2);
                                    }});
    ExpectWaterpar(steps == 1, "steps run");
    ExpectWaterpar(WaterflowSettings::Now() == before, "a setting changed");
    ExpectWaterpar(SolverMode[1] == 2, "SolverMode[1] kept");
  });
}

// Enabled once the control file has been read, at menu time and when run.
TEST(WaterflowParameters, WaitsForTheControlFile) {
  ExpectDesktopChild([] {
    ExpectWaterpar(Router().State(32928) && Router().State(32928)->enabled, "enabled after the initial run");
    InitDoneFlag = 0;
    ExpectWaterpar(!Router().State(32928)->enabled, "enabled before the control file is read");
    ExpectWaterpar(RunModalSteps([] { ExpectWaterpar(!Router().Run(32928), "ran"); }, {}) == 0, "a dialog opened");
    InitDoneFlag = 1;
  });
}

// Every equation's name stands over its own column of fields: the text that
// shows it takes one cell of the grid, in the column of the equation's fields,
// and its middle lies within the column's relaxation field; "Equation:" stands
// over the row labels.  (A header line spanning the grid may happen to line up
// in one font and not in another.)
TEST(WaterflowParameters, EachHeaderStandsOverItsColumn) {
  ExpectCleanChild([] {
    MakeApplication();
    Cwaterpar dialog;
    dialog.show();
    QGridLayout* grid = dialog.findChild<QGridLayout*>();
    struct Cell {
      int column = -1, span = 0, middle = -1;
    };
    // Where `word` is shown: its label's grid cell and the word's middle in
    // dialog pixels.
    auto shown = [&](const QString& word) {
      Cell cell;
      for (QLabel* l : dialog.findChildren<QLabel*>()) {
        const int at = l->text().indexOf(word);
        if (at < 0 || l->text() == "Relaxation:") continue;
        int row, rowSpan;
        grid->getItemPosition(grid->indexOf(l), &row, &cell.column, &rowSpan, &cell.span);
        const QFontMetrics fm(l->font());
        const int left = l->mapTo(&dialog, l->contentsRect().topLeft()).x();
        cell.middle = left + fm.horizontalAdvance(l->text().left(at)) + fm.horizontalAdvance(word) / 2;
        break;
      }
      return cell;
    };
    auto field = [&](int id) {
      QWidget* w = dialog.findChild<QWidget*>(QString::number(id));
      int row = -1, column = -1, rowSpan, columnSpan;
      if (w) grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
      return std::pair{column, w ? QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()) : QRect()};
    };
    const std::pair<const char*, int> columns[] = {{"x-velocity", 1014}, {"y-velocity", 1015},
                                                   {"z-velocity", 1016}, {"pressure", 1018},
                                                   {"turb. kin. energy", 1019}, {"epsilon", 1020}};
    for (const auto& [word, id] : columns) {
      const Cell c = shown(word);
      const auto [column, f] = field(id);
      ExpectWaterpar(c.column == column && c.span == 1,
             std::string(word) + " in grid column " + std::to_string(c.column) + " spanning " +
                 std::to_string(c.span) + ", its fields in column " + std::to_string(column));
      ExpectWaterpar(c.middle >= f.left() && c.middle <= f.right(),
             std::string(word) + " at " + std::to_string(c.middle) + ", its column " + std::to_string(f.left()) +
                 ".." + std::to_string(f.right()));
    }
    const Cell equation = shown("Equation:");
    ExpectWaterpar(equation.column == 0 && equation.span == 1 && equation.middle < field(1014).second.left(),
           "Equation: over the row labels");
  });
}
