// A surface source (136, "Surface source data"): the water-quality
// component and its inflow in kg/s, 0 to 1e10.  It shows the record it
// edits, the view state's surfaceSource, named in a line above the fields
// with its cell count, so that OK stores what the user sees: a value not
// typed keeps what the record held.  A record outside the table shows 0
// and 0.
#pragma once

#include <QByteArray>

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CSurfDis : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CSurfDis(QWidget* parent = nullptr);

  int component = 0;
  double discharge = 0;  // kg/s
  // "Surface source no. r, n cells": the record the dialog edits.
  QByteArray source;
};

}  // namespace telvo
