// The discharges of the groups in the pressure-correction source: each group
// adds its inflow to, or takes its outflow from, the cells behind its faces.
#pragma once

namespace telvo {

enum class GroupMassRule {
  FreeOutflow,      // A: the outgoing momentum of each face
  StageOutflow,     // B: the discharge corrected by a stage relation
  Logarithmic,      // C: a log profile over the height above the bed
  Periodic,         // D: the periodic profile
  InflowFile,       // E: the profile of the `inflow` file (group 1)
  ByArea,           // F: in proportion to the face areas
  ZeroGradient,     // G: by outgoing momentum and by area
  None
};

// The rule of group g (with faces) whose discharge is q (kg/s).
GroupMassRule ChooseGroupMassRule(int g, double q);

// Grid level 1: every group with faces by its rule; q[1..9] in kg/s.
void AddGroupMassSources(const double* q);

// The water (kg/s) that the groups with faces bring in and take out by their
// rules for the discharges q[1..9], as AddGroupMassSources adds it; false
// when a group takes what the flow gives it (a free or stage outflow), so
// the totals are not known before the flow is.
bool GroupMassTotals(const double* q, double& in, double& out);

// A coarser grid level (`CurrentLevel` 2 or more): the faces' cells are
// carried down `CurrentLevel` - 1 levels by `Cchildren`; area shares, or the
// zero-gradient share of an outflow group.
void AddCoarseGroupMassSources(const double* q);

}  // namespace telvo
