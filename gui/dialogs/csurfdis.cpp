#include "gui/dialogs/csurfdis.h"

#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

CSurfDis::CSurfDis(QWidget* parent) : ExchangeDialog(136, "Surface source data", parent) {
  const int r = ViewModes.surfaceSource;
  if (r >= 0 && r < NoSurfSourceRecords) {
    const SurfSource& s = SurfSources[r];
    component = s.Component;
    discharge = s.Discharge;
    source = QString::asprintf("Surface source no. %d, %d cells", r, s.NoCells).toLatin1();
  } else {
    source = QString::asprintf("Surface source no. %d: no such record", r).toLatin1();
  }
  using K = FieldKind;
  SetFields({
      {-1, source.constData(), K::Static},
      {1013, "Component number:", K::Integer, &component},
      {1012, "Inflow discharge (kg/s)", K::Real, &discharge, FieldRange{0, 10000000000.0}},
  });
}

}  // namespace telvo
