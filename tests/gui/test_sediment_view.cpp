// View > Sediment parameters shows the sizes and says which inflow the
// sediment computation takes.  It showed the I data sets under "Inflow" and
// advised setting the inflow there, though nothing uses them (the trench
// takes its inflow from its M data sets), and its headers, one text over the
// whole table, stood over other columns than their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <string>

#include "gui/dialogs/csedidata.h"
#include "model/model.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The trench's sediment stage: one size, an I value and the inflow of the
// discharge groups on M data sets (kread marks a group and size without one
// by -1).
void FillTrench() {
  NoSizes = 1;
  Diameter[1] = 0.00016;
  FallVelocity[1] = 0.013;
  SizeInflowConc[1] = 0.25;
  for (auto& g : MIndex)
    for (int& x : g) x = -1;
  const double m[] = {6.496381e-04, 2.210267e-04};
  NoM = 0;
  for (int g = 1; g <= 2; ++g) {
    MValue[g][1] = m[g - 1];
    MIndex[g][1] = NoM++;
  }
  TimeiSedFlag = 0;
}

// The column of the grid cell that holds `w`.
int ColumnOf(QGridLayout* grid, QWidget* w) {
  int row, column, rows, columns;
  const int at = grid->indexOf(w);
  if (at < 0) return -1;
  grid->getItemPosition(at, &row, &column, &rows, &columns);
  return column;
}

struct InflowCase {
  const char* name;
  std::function<void()> fill;
  const char* told;
};

const InflowCase kInflows[] = {
    {"M data sets", FillTrench,
     "The computation takes the sediment inflow (concentration) from the M data sets:\n  group 1, size 1: "
     "0.0006496381\n  group 2, size 1: 0.0002210267"},
    {"timei",
     [] {
       FillTrench();
       TimeiSedFlag = 1;
     },
     "The computation takes the sediment inflow from the sediment columns of timei."},
    {"none",
     [] {
       FillTrench();
       NoM = 0;
     },
     "The computation has no sediment inflow: no M data set gives one."},
};

}  // namespace

// Each header stands over its own column, the I values are called what they
// are, and the dialog's last line is the inflow the computation takes.
TEST(SedimentView, HeadersOverTheirColumnsAndTheInflowUsed) {
  ExpectCleanChild([] {
    ChildAlarm(60);
    MakeApplication();
    for (const InflowCase& c : kInflows) {
      const std::string name = std::string(c.name) + ": ";
      c.fill();
      CSedidata d;
      auto* grid = d.findChild<QGridLayout*>();
      if (!grid) ChildFail(__FILE__, __LINE__, "no grid");
      // The fields of row 1 and the label of the row numbers.
      QLabel* number = nullptr;
      for (QLabel* l : d.findChildren<QLabel*>())
        if (l->text() == "1") number = l;
      QWidget* const columns[4] = {number, d.Control(1000), d.Control(1001), d.Control(1002)};
      const char* const headers[4] = {"Number", "Size", "Fall velocity", "I value (not used)"};
      for (int c = 0; c < 4; ++c) {
        QLabel* header = nullptr;
        for (QLabel* l : d.findChildren<QLabel*>())
          if (l->text() == headers[c]) header = l;
        if (!header || !columns[c] || ColumnOf(grid, header) != ColumnOf(grid, columns[c]))
          ChildFail(__FILE__, __LINE__, name + "header " + headers[c] + " not over its column");
      }
      if (Shown(&d, 1002) != "0.25") ChildFail(__FILE__, __LINE__, name + "I value " + Shown(&d, 1002).toStdString());
      bool told = false;
      for (QLabel* l : d.findChildren<QLabel*>()) told = told || l->text() == c.told;
      if (!told) ChildFail(__FILE__, __LINE__, name + "no line says: " + c.told);
    }
  });
}
