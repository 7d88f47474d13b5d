// The grid update after a routine has moved levels of the grid points: the
// previous state kept, the cell list rebuilt on the new levels, its
// geometry, the fields and the face fluxes recomputed, the coarse levels
// rebuilt, and the flow driver told.  The routines that move levels differ
// in a few points; those are the parameters.
#pragma once

namespace telvo {

// When the cell list is rebuilt at all.
enum class RebuildWhen {
  Always,
  WaterFlowOnly,    // not during a transient sediment computation ("F 37" 0)
  WaterFlowOrF166,  // "F 37" 0, or "F 166" 1
};

// Which cells copy the fields into the previous-state arrays first.
enum class KeepOldFields {
  None,
  CellRange,  // CellFirst..CellLast
  AllCells,   // 1..NoCells, when there are cells
};

// What follows the rebuild of the cell list.
enum class RebuildLevels {
  None,
  Multigrid,        // "F 168" >= 1 and the last block of Type 0: the multigrid levels, at the end
  MultiLevelCells,  // "F 152" > 0: the grid-level cells, right after the cell list
};

// What the new cells' 1/ap of the momentum equation (`CinvAp`) is: 0, so
// that the first face fluxes on the new grid carry no pressure-weighted
// part, or carried over with the other fields.
enum class CinvApAfter {
  ZeroAllCells,   // 1..NoCells
  ZeroCellRange,  // CellFirst..CellLast
  Carried,
};

struct LevelChangeRebuild {
  RebuildWhen when;
  KeepOldFields keep;
  bool keepOld2;     // CUold2.. <- Cvelx_old.. before the copy, when they exist
  RebuildLevels levels;
  CinvApAfter cinvAp;
  const char* titleBefore;  // debug result before the update ("P 15"), or null
  const char* titleAfter;   // debug result after the rebuild, or null
  // The bed changes' wall-clock stamps of the "F 1" P profile: 0 none; else
  // `OmpTime` 42 after the cell list, 43 after its levels, 48 after the
  // geometry and this slot after the fields.
  int fieldsStamp = 0;
};

enum class RebuildResult { Skipped, Rebuilt, Failed };

// Sets `GridChanged` = 1 in every case.  A rebuild of the cell list that
// fails stops before the geometry: " Error in grid generation, see boogie "
// in the status text and `ErrorFlag` 1 (Failed); the caller returns.
RebuildResult RebuildAfterLevelChange(const LevelChangeRebuild& how);

// The debug result files: due when "P 15" is not 0 and below `Iter`.
bool DebugDumpDue();

}  // namespace telvo
