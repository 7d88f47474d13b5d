// Applies the solved pressure correction p' (`Cf` of equation 4): face mass
// fluxes, flow directions of "F 7" E, cell velocities, the column levels of
// the water-level variant and the pressure.
#pragma once

namespace telvo {

enum class FaceCorrectionRule {
  All,               // every face with two cells
  BelowSurface,      // "F 36" 11: faces with a cell above one of their cells
  BothActive,        // "F 157" 1
  BothActiveHeld,    // "F 157" 2: also both columns held on two sides
  AllDepthWeighted,  // "F 157" 6: scaled by the squared depth ratio
  None
};

FaceCorrectionRule ChooseFaceCorrectionRule();

// The whole correction over faces firstFace..lastFace and cells
// firstCell..lastCell: what a serial caller uses.  `iteration` equal to
// `InnerIterMax` writes the flow-direction warnings.
void CorrectPressureVelocity(int iteration, int firstFace, int lastFace, int firstCell, int lastCell);

// Its two parts for a parallel region: the range part once per chunk (each
// chunk writes only its own faces and cells), then the finish once over the
// whole cell range after the join (the surface cells of "F 36" 11 read the
// pressure of the cell below, which another chunk may hold).
void CorrectPressureVelocityRange(int iteration, int firstFace, int lastFace, int firstCell, int lastCell);
void CorrectPressureVelocityFinish(int firstCell, int lastCell);

}  // namespace telvo
