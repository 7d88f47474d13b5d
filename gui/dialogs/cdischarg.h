// A discharge group (135, "Discharge data"): the discharge in
// m3/s (the group record holds litres per second), the group number (1 to
// 9), the vertical levels and the "Inflow" and "Zero gradient" flags of the
// view state's dischargeGroup; before a group is chosen, of the first group
// in use, or of group 1.  A group number typed loads that group's
// values into the other fields, so OK stores into a group only the values
// shown for it.  A group without a discharge shows an empty discharge field,
// and OK refuses it until one is given.  A flag holding neither 0 nor 1
// shows partly ticked and is kept unless the user changes it.
//
// The levels are cell levels, the top cell of a column counting as level
// NoGridLinesK: "from" is 1 to NoGridLinesK, "to" from "from" to
// NoGridLinesK.  A stored "from" of 0 or less shows as 1, which takes the
// same cells; a stored "to" above the grid's levels (151, the control file's
// start value, takes every cell) shows as NoGridLinesK and is kept while the
// field shows that.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CDischarg : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CDischarg(QWidget* parent = nullptr);

  double discharge = 0;  // m3/s
  int group = 0;
  int levelFrom = 0, levelTo = 0;
  int inflow = 0, zeroGradient = 0;

  // The "to" level to store: what the field shows, or the record's own
  // value above the grid's levels while the field shows NoGridLinesK.
  int StoredLevelTo() const;

 private:
  // The members from group g's record (0 to 9).
  void TakeRecord(int g);
  // TakeRecord and the members into the fields.
  void Load(int g);

  int recordLevelTo_ = 0;
  bool loading_ = false;
};

}  // namespace telvo
