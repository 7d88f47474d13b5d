// Start values of a water-flow computation: the inflow turbulence and the
// residual references of the discharge groups and the wind, the working
// relaxation, the fields the first time the arrays are used, the start
// profiles of the constituents, the roughness of every cell and the
// reference columns of the water level.
#pragma once

#include <string>

#include "model/model_blocks.h"
#include "model/settings_tables.h"

namespace telvo {

// Every flow driver calls it right after `metric`.  The fields are given
// their start values only while `ArraysReady` is 0; it never sets the flag.
void InitializeFlow();

// The stop (-1) that `InitializeFlow` makes when a reference cell of "G 6"
// that the surface method needs lies in no column of the grid: its text, ""
// when the cells are found or not needed.  Changes nothing.
std::string ReferenceColumnRefusal();

// The roughness of every cell, as `InitializeFlow` sets it: "F 16" (or
// Strickler's from "W 1"), after the first start the columns' roughness of
// "F 90" 2 to 5, the map of "F 90" 1, the coarser grid levels.  A
// computation on a given flow, which has no flow start of its own, sets it
// here.
void SetCellRoughness(bool firstTime);

// The summed `Fareas` of the group's faces (faces outside the cell list
// count nothing).
double GroupFaceArea(const DischargeGroup& g);

// The working relaxation factors from "K 3": RelaxU and RelaxP replaced by
// 0.001 outside (0.001, 2), RelaxK and RelaxEps by 0.01 outside (0.01, 2).
void SetWorkingRelaxation();

// A vertical start profile of the n points from `top` on, listed from the
// top down, at the level z: linear between the two points around z; where no
// pair holds z (above the first point, below the last, a single point) the
// value of the nearest point.
double ProfileValue(const LevelValue* top, int n, double z);

}  // namespace telvo
