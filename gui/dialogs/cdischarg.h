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
// NoGridLinesK: "from" is 1 to NoGridLinesK, "to" from "from" up.  A "to"
// of NoGridLinesK or more takes every level up to the top cell, as the
// engine takes it; one typed above NoGridLinesK is stored as typed.  A
// stored "from" of 0 or less shows as 1, which takes the same cells, and is
// kept while the field shows 1; a stored "to" above the grid's levels (151,
// the control file's start value) shows as NoGridLinesK and is kept while
// the field shows that.  So is the
// record's discharge while its field is as shown: m3/s and back would not
// always give the litres per second it held.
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

  // The values to store into the record: what the fields show, or the
  // record's own values while the fields show them (see above).
  double StoredDischarge() const;  // litres per second
  int StoredLevelFrom() const;
  int StoredLevelTo() const;

 private:
  // The members from group g's record (0 to 9).
  void TakeRecord(int g);
  // TakeRecord and the members into the fields.
  void Load(int g);

  // The record's values as the dialog took them.
  double recordDischarge_ = 0;
  int recordLevelFrom_ = 0, recordLevelTo_ = 0;
  bool loading_ = false;
};

}  // namespace telvo
