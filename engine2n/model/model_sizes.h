// Sizes, capacities and counts of the engine data model.
#pragma once

namespace telvo {

// Grid sizes ("G 1") and per-kind counts; their control-file defaults are set
// by the G and F readers.
inline int NoGridLinesI = 0;  // ni
inline int NoGridLinesJ = 0;  // nj
inline int NoGridLinesK = 0;  // nk
inline int NoSizes = 0;
inline int NoBedLayers = 0;
inline int NoWq = 0;

// Capacities ("F 65", "F 81"): at most capacity - 1 items exist.
inline int MaxCeller = 0;
inline int MaxFlater = 0;
inline int MaxPoints = 0;
inline int MaxNested = 0;
inline int MaxEdges = 0;
inline int MaxTimeiRows = 0;

// Counts of the cell list and its companions.
inline int NoCells = 0;
inline int NoSurfaces = 0;
inline int NoPoints = 0;
inline int NoBlocks = 0;
inline int NoColumns = 0;
inline int NoNestEntries = 0;
inline int NoConnSurfaces = 0;
inline int NoConnections = 0;
inline int NoMGLevels = 0;
inline int NoTimeiRows = 0;
// The counts as they were when the current cell list was built.
inline int NoCellsSaved = 0;
inline int NoSurfacesGrid = 0;
inline int NoBlocksGrid = 0;
inline int NoConnectionsGrid = 0;
inline int NoConnSurfacesGrid = 0;

}  // namespace telvo
