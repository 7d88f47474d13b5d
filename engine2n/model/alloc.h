// Allocation of the structured-grid arrays and of the cell-list arrays.
#pragma once

namespace telvo {

// 0 when the structured-grid arrays exist, -1 on failure (also when they
// would ask more than the available memory).
int AllocateStructuredArrays();
// Gives the structured-grid arrays back, for a new control file in the same
// process (the control file's fuzz target).
void ReleaseStructuredArrays();
// Bytes the structured-grid arrays hold now.
double StructuredArraysBytes();
// Bytes allocated (>= 0), or -1.0 on failure, also when the capacities of
// "F 65" with the structured arrays would ask more than the available memory
// (then nothing is made); a failed call gives back what it made, so it may be
// tried again.  Calls are serialised.
double AllocateUnstructuredArrays();
// What the callers of a first allocation use: 0 when the cell-list arrays
// exist already, else the result of AllocateUnstructuredArrays.  The test and
// the call are one step, so two first callers on two threads do not end the
// process (the later one finds the arrays made).
double AllocateUnstructuredArraysIfEmpty();
// The first allocation as the initial run, the cell-list builder and the grid
// reader make it: true when the cell-list arrays exist; otherwise the two
// allocation-error lines go to `boogie`, the status text becomes
// " Error in array allocation       " and the result is false.
bool EnsureUnstructuredArrays();
// True when the cell-list arrays exist and no allocation is under way; never
// waits (the interface asks it while the initial run may be allocating).
bool CellListArraysReady();
// The time-series tables alone (made by the allocation above as well), for a start made
// transient after a steady start-up; those that exist are kept.  False when
// memory runs out (what this call made is given back).
bool AllocateTimeiTables();
// The second-order arrays that are still missing (made by the allocation
// above as well: the six second-neighbour arrays, and with "F 137" the four extra
// rows), zero-filled.  Whoever sets a second-order flag after the start-up
// allocation calls it first.  True when they exist afterwards (or the
// cell-list arrays are not made yet, whose allocation then makes them);
// false when memory runs out (what this call made is given back).
bool AllocateSecondOrderArrays();

}  // namespace telvo
