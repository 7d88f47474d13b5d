// The side-discharge group choice ("Side discharge" > "Group no.") and the
// copy-back of the discharge dialog CDischarg into a group record, which the
// discharge editor's "Values" command uses as well.
#pragma once

namespace telvo {

class CDischarg;

// The groups that computations, files and plots use; record 0 is never
// written from the interface.
inline bool StorableDischargeGroup(int n) { return n >= 1 && n <= 9; }

// After OK: when the dialog names a group from 1 to 9, that group becomes
// the view's dischargeGroup and its record takes the discharge (m3/s, stored
// in l/s), the levels and the two flags (a flag the dialog could not show
// keeps its value); new levels give the group the faces its points take at
// them (MapGroupToItsLevels).  The status text says what the group holds
// now, or that it was kept as it was.  Returns the group, or 0 when nothing
// was stored.
int StoreDischargeDialog(const CDischarg& dialog);

// Group n chosen (1 to 9): it becomes dischargeGroup; a group without a
// discharge yet opens CDischarg for it.  Then, whatever button closed the
// dialog and also without one, the press adds side-discharge areas
// (EditMode 101).  Redraws.
void ChooseDischargeGroup(int n);

// The status text of a command that armed the side-discharge areas (101) or
// the surface-source cells (103): what a press in the DischargeEditor adds,
// to which group or source, with what that holds now ("Add areas: a press in
// the DischargeEditor adds the boundary column nearest to it to group 3 (1
// m3/s inflow, levels 1 to 11, 14 faces and 2 points)").  `command` names
// the command.
void SayAreaMode(const char* command);

}  // namespace telvo
