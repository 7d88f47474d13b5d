// The view's editing commands; the table at the end gives each id its
// handler and the condition that enables it.
#include "gui/commands/edit_commands.h"

#include <QByteArray>
#include <cstdio>
#include <functional>
#include <string>

#include "grid/block_generators.h"
#include "grid/sector_grid.h"
#include "grid/surface_points.h"
#include "gui/commands/block_limits.h"
#include "gui/commands/command_guard.h"
#include "gui/commands/document_commands.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/cattract.h"
#include "gui/dialogs/ccont_val.h"
#include "gui/dialogs/ccoordinate.h"
#include "gui/dialogs/cdialog_sector.h"
#include "gui/dialogs/cgridline.h"
#include "gui/dialogs/clevel.h"
#include "gui/dialogs/csedidata.h"
#include "gui/dialogs/cwarning.h"
#include "gui/editors/mouse_editing.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "gui/view/mode_captions.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// ------------------------------------------------------------- blocks --

constexpr char kNoBlockToResize[] = "No block to resize: Size block makes the first block of the grid";

// One of the five Size and Resize commands.
struct BlockCommand {
  bool appends;  // Size: a new last block; Resize: the last block again
  int nestLevel;
  int marks;     // Mark1 and Mark3
  int (*inner)();  // the generation of the inner points after the boundary
};

constexpr BlockCommand kSizeBlock{true, 0, 1, SmoothBlockGrid};
constexpr BlockCommand kResizeBlock{false, 0, 1, TransfiniteI};
constexpr BlockCommand kSizeNested{true, 1, 0, SmoothBlockGrid};
constexpr BlockCommand kResizeNested{false, 1, 0, SmoothBlockGrid};
constexpr BlockCommand kSizeNested2{true, 2, 0, SmoothBlockGrid};

// "Block 2 made: 6 by 4 grid lines (i 2 to 6, j 8 to 11) on the four corners".
void SayBlockLaid(const BlockCommand& command, int b) {
  const char* kind = command.nestLevel == 0 ? "Block" : command.nestLevel == 1 ? "Nested block" : "Nested block level 2";
  SetMessageText("%s %d %s: %s on the four corners", kind, b, command.appends ? "made" : "resized",
                 BlockGridLines(Blocks[b]).c_str());
}

// Grid lines NI by NJ for block b: i from 2, j side by side after block
// b - 1, each block on its own grid lines.
void WriteBlockRecord(const BlockCommand& command, int b, int ni, int jFirst, int jLast) {
  BlockRecord& r = Blocks[b];
  r.IFirst = 2;
  r.ILast = ni;
  r.JFirst = jFirst;
  r.JLast = jLast;
  r.NoLevels = NoGridLinesK;
  r.FixedLevels = 1;
  r.Visible = 1;
  r.Mark2 = 0;
  r.BlockDepth = r.BlockLevel = 0;
  r.NestLevel = command.nestLevel;
  r.Mark1 = r.Mark3 = command.marks;
}

// The clicked corners become the block's corner grid points, counter-
// clockwise from its first corner.
void PlaceCorners(const BlockRecord& r) {
  const int i[4] = {r.IFirst - 1, r.IFirst - 1, r.ILast, r.ILast};
  const int j[4] = {r.JFirst - 1, r.JLast, r.JLast, r.JFirst - 1};
  for (int k = 0; k < 4; ++k) {
    GridX[i[k]][j[k]] = ViewState.blockCorners[k][0];
    GridY[i[k]][j[k]] = ViewState.blockCorners[k][1];
  }
}

// The Size and Resize commands lay the block on the four corners last
// clicked.  Without them every grid point of the block would fall on one
// point: a block of no size, whose cells have no volume.  The refusal asks
// for the corners.
bool RefuseWithoutCorners() {
  if (BlockCornersGiven()) return false;
  EditMode = 10;
  ShowWarning("No block corners given: click the four corners of the block, counter-clockwise, then choose the "
              "command again");
  Redraw();
  return true;
}

void OnBlockCommand(const BlockCommand& command) {
  // There is no last block to resize: said, as the Size commands say why
  // they refuse.
  if (!command.appends && NoBlocks < 1) {
    ShowWarning(kNoBlockToResize);
    return;
  }
  CommandGuard guard;
  if (!guard.Held()) return;
  if (command.appends ? RefuseTooManyBlocks() : NoBlocks > MaxBlocks) return;
  if (RefuseWithoutCorners()) return;
  ViewModes.gridlineBlock = command.appends ? NoBlocks + 1 : NoBlocks;
  Cgridline dialog;
  if (dialog.exec() != 1) return;
  // Offered again at the next opening, also when refused below.
  ViewModes.typedLinesI = dialog.linesI;
  ViewModes.typedLinesJ = dialog.linesJ;
  const int b = command.appends ? NoBlocks + 1 : NoBlocks;
  const int jFirst = b == 1 ? 2 : Blocks[b - 1].JLast + 2;
  const int jLast = b == 1 ? dialog.linesJ : Blocks[b - 1].JLast + dialog.linesJ;
  // The grid arrays keep two lines beyond every block.
  ViewModes.linesRefused = 1;
  if (jFirst < 2 || RefuseBlockBeyondGrid(dialog.linesI, jLast)) return;
  ViewModes.linesRefused = 0;
  NoBlocks = b;
  CurrentBlock = b;
  WriteBlockRecord(command, b, dialog.linesI, jFirst, jLast);
  PlaceCorners(Blocks[b]);
  GenerateBoundary();
  command.inner();
  EditMode = 0;
  CurrentBlock = 0;
  SayBlockLaid(command, b);
  Redraw();
}

void OnConnectPointsMode() {
  ViewModes.connectMode = ViewModes.connectMode == 0 ? 1 : 0;
  CurrentBlock = 0;
  if (ViewModes.connectMode == 1)
    SetMessageText("Connect points mode: in the GridEditor a release after a pick ties the picked grid point to the "
                   "grid points under it");
  else
    SetMessageText("Connect points mode ended: in the GridEditor a drag moves the picked grid point");
  Redraw();
}

// The mode waits for the four corners; the editor names the mode and shows
// the corners as they come.
void OnAddBlock() {
  EditMode = 10;
  SetMessageText("Add block: click corner 1 of 4 of the new block in the GridEditor (counter-clockwise)");
  Redraw();
}

// The points stay where the connection put them; only the tie goes.
void OnDeleteLastConnection() {
  CommandGuard guard;
  if (!guard.Held()) return;
  if (NoConnections <= 0 || NoConnections > MaxConnections) {
    SetMessageText("No connection to delete: nothing deleted");
    return;
  }
  const Connection& c = Connections[--NoConnections];
  SetMessageText("Connection %d deleted: %s is no longer tied to %s (neither point moves); %d left", NoConnections + 1,
                 IndexPairName(c.i1, c.j1).c_str(), IndexPairName(c.i2, c.j2).c_str(), NoConnections);
  Redraw();
}

// ------------------------------------------------- points and attractions --

// The command arms NoMovePoints from the plain pick and ends any other mode:
// the status line says which it did.
void OnNoMovePointsMode() {
  const int before = EditMode;
  EditMode = EditMode == 0 ? 1 : 0;
  if (EditMode == 1)
    SetMessageText("NoMovePoints mode: a press in the GridEditor makes the grid point under it a NoMovePoint");
  else if (before == 1)
    SetMessageText("NoMovePoints mode ended: a press in the GridEditor picks a grid point");
  else
    SetMessageText("Set NoMovePoints mode ended the %s mode: choose it again to set NoMovePoints",
                   EditModeName(before));
  Redraw();
}

void OnDeleteNoMovePoint() {
  CommandGuard guard;
  if (!guard.Held()) return;
  if (NoMovePointCount <= 0 || NoMovePointCount >= MaxMovePoints) {
    SetMessageText("No NoMovePoint to delete: nothing deleted");
  } else {
    const int k = NoMovePointCount--;
    SetMessageText("NoMovePoint %d deleted: grid point %s; %d left", k,
                   IndexPairName(NoMovePointI[k], NoMovePointJ[k]).c_str(), NoMovePointCount);
  }
  Redraw();
}

// The picked point's x, y and bed level are all held by the arrays.
bool PickedPointHeld() {
  const int i = ViewModes.pickI, j = ViewModes.pickJ;
  return i > 0 && GridPointInArrays(i, j) && i < GridY.dim(0) && j < GridY.dim(1) && !GridZ.empty() &&
         i < GridZ.dim(0) && j < GridZ.dim(1) && GridZ.dim(2) > 1;
}

// The dialog's fields do not name the point they move: without a picked
// point it would take x, y and z only to drop them, so it asks for the
// point first.
constexpr char kPickAPoint[] =
    "Give coordinates: no grid point picked; click the point in the GridEditor (its caption shows \"Hit i j\"), "
    "then choose Give coordinates";

void OnGiveCoordinates() {
  CommandGuard guard;
  if (!guard.Held()) return;
  if (!PickedPointHeld()) {
    ShowWarning(kPickAPoint);
    return;
  }
  CCoordinate dialog;
  if (dialog.exec() == 1 && PickedPointHeld()) {
    const int i = ViewModes.pickI, j = ViewModes.pickJ;
    const bool same = GridX[i][j] == dialog.x && GridY[i][j] == dialog.y && GridZ[i][j][1] == dialog.z;
    GridX[i][j] = dialog.x;
    GridY[i][j] = dialog.y;
    GridZ[i][j][1] = dialog.z;
    SetMessageText(same ? "Grid point %s stays at (%.2f, %.2f) m, bed level %g m: nothing changed"
                        : "Grid point %s placed at (%.2f, %.2f) m, bed level %g m",
                   IndexPairName(i, j).c_str(), dialog.x, dialog.y, dialog.z);
  }
  Redraw();
}

// The dialog's fields name the grid lines an attraction acts on, whether
// or not a point was picked: the lines its kind needs must be grid lines
// (from 1; 0 is none).  Otherwise the status line says why nothing was
// stored.
bool AttractionLinesGiven(const CAttract& dialog, int kind) {
  const bool needsI = kind != AttractLongProfileJ, needsJ = kind != AttractCrossSectionI;
  const char* missing = nullptr;
  if (needsI && dialog.i < 1)
    missing = "a cross-section number";
  else if (needsJ && dialog.j < 1)
    missing = "a longitudinal line number";
  if (!missing) return true;
  SetMessageText("No attraction stored: it needs %s from 1 (a grid line)", missing);
  return false;
}

// OK overwrites the record of the lines given (the one the dialog showed
// when they are the picked point's), or appends one while the table has
// room.
void StoreAttraction(const CAttract& dialog, int kind) {
  int k = MatchingAttraction(dialog.i, dialog.j, kind);
  const char* done = "replaced";
  if (k == 0) {
    if (NoAttractions >= MaxAttractions) {
      ShowWarning("Error: Too many attractions, at most 199");
      return;
    }
    k = NoAttractions = NoAttractions < 0 ? 1 : NoAttractions + 1;
    done = "stored";
  } else {
    const Attraction& a = Attractions[k];
    if (a.coef1 == dialog.coef1 && a.coef2 == dialog.coef2) done = "kept as it was";
  }
  Attractions[k] = {dialog.i, dialog.j, kind, dialog.coef1, dialog.coef2};
  const std::string lines = kind == AttractCrossSectionI  ? "cross-section " + std::to_string(dialog.i)
                            : kind == AttractLongProfileJ ? "long. profile " + std::to_string(dialog.j)
                                                          : "point " + IndexPairName(dialog.i, dialog.j);
  SetMessageText("Attraction %d %s: %s, coefficients %g and %g", k, done, lines.c_str(), dialog.coef1, dialog.coef2);
}

void OnAttract(int kind) {
  CommandGuard guard;
  if (!guard.Held()) return;
  ViewModes.attractionType = kind;
  CAttract dialog;
  if (dialog.exec() == 1 && AttractionLinesGiven(dialog, kind)) StoreAttraction(dialog, kind);
  Redraw();
}

void OnSetSurfacePoint() {
  if (NoSurfacePoints >= MaxSurfacePoints) {
    ShowWarning("Error: Too many surface points, at most 98");
    return;
  }
  CLevel dialog;
  if (dialog.exec() == 1) {
    EditMode = 30;
    NoSurfacePoints = NoSurfacePoints < 0 ? 1 : NoSurfacePoints + 1;
    SurfacePoints[NoSurfacePoints].z = dialog.level;
    // Its place is the next press's.
    ViewModes.surfacePointWaiting = 1;
    SetMessageText("Surface point %d added at level %g m: click its place in the GridEditor", NoSurfacePoints,
                   dialog.level);
  }
  Redraw();
}

void OnDeleteLastSurfacePoint() {
  const int n = NoSurfacePoints;
  if (n <= 0 || n > MaxSurfacePoints) {
    SetMessageText("No surface point to delete: nothing deleted");
  } else {
    const SurfacePoint& p = SurfacePoints[n];
    if (SurfacePointWaiting())
      SetMessageText("Surface point %d deleted (it had no place yet), level %g m; %d left", n, p.z, n - 1);
    else
      SetMessageText("Surface point %d deleted, at (%.2f, %.2f) m, level %g m; %d left", n, p.x, p.y, p.z, n - 1);
    --NoSurfacePoints;
  }
  ViewModes.surfacePointWaiting = 0;
  Redraw();
}

// ----------------------------------------------------------- generation --

void OnSurface() {
  CommandGuard guard;
  if (!guard.Held()) return;
  // A point without a place would set the surface at wherever its record
  // held before.
  if (SurfacePointWaiting()) {
    char text[TextBufferSize];
    std::snprintf(text, sizeof text,
                  "Surface: surface point %d has no place yet: click it in the GridEditor, or Delete last "
                  "Surfacepoint",
                  NoSurfacePoints);
    ShowWarning(text);
    return;
  }
  if (SurfaceFromPoints() != 0) {
    ShowStatusWarning();
    return;
  }
  SetMessageText("Surface: the water level set inside the triangles of the %d surface points", NoSurfacePoints);
  Redraw();
}

void OnSector() {
  ViewState.sectorRadius = 0;
  ViewModes.sectorFixedPoints = 0;
  {
    CommandGuard guard;
    if (guard.Held()) {
      CDialogSector dialog;
      if (dialog.exec() == 1) {
        ViewModes.sectorFixedPoints = dialog.fixedPoints == 1 ? 1 : 0;
        const QByteArray radius = dialog.radius.toLocal8Bit();
        if (SectorGrid(radius.constData(), ViewModes.sectorFixedPoints, ViewState.sectorRadius) != 0)
          ShowStatusWarning();
        else
          SetMessageText("Sector: the grid points between the last two NoMovePoints put on an arc of radius %g m",
                         ViewState.sectorRadius);
      }
    }
  }
  Redraw();
}

// -------------------------------------------------------------- display --

void OnBlackLines() {
  ViewModes.blackLines = ViewModes.blackLines == 1 ? 0 : 1;
  Redraw();
}

// The sizes are shown, not changed.
void OnSedimentParameters() {
  CSedidata dialog;
  dialog.exec();
}

void OnContourValues() {
  Ccont_val dialog;
  if (dialog.exec() == 1) dialog.Store();
  Redraw();
}

void UpdateConnectPointsMode(CommandState& state) { state.checked = ViewModes.connectMode != 0; }

CommandHandler Always(std::function<void()> run) { return {std::move(run), nullptr}; }
// The grid arrays must exist and no file read or build be under way.
CommandHandler WhenReady(std::function<void()> run) { return {std::move(run), UpdateWhenEngineReady}; }

const bool kEditCommands = RegisterCommands(
    CommandMap::View,
    {
        // Blocks.
        {32798, {OnConnectPointsMode, UpdateConnectPointsMode}},
        {32793, Always(OnAddBlock)},
        {32794, WhenReady([] { OnBlockCommand(kSizeBlock); })},
        {32795, WhenReady([] { OnBlockCommand(kResizeBlock); })},
        {32796, WhenReady([] { OnBlockCommand(kSizeNested); })},
        {32797, WhenReady([] { OnBlockCommand(kResizeNested); })},
        {33058, WhenReady([] { OnBlockCommand(kSizeNested2); })},
        {32799, Always(OnDeleteLastConnection)},
        // Define.
        {32776, Always(OnNoMovePointsMode)},
        {32908, Always(OnDeleteNoMovePoint)},
        {32801, WhenReady(OnGiveCoordinates)},
        {32886, Always([] { OnAttract(AttractLongProfileJ); })},
        {32885, Always([] { OnAttract(AttractCrossSectionI); })},
        {32909, Always([] { OnAttract(AttractPointI); })},
        {32933, Always([] { OnAttract(AttractPointJ); })},
        {32981, Always(OnSetSurfacePoint)},
        {32982, Always(OnDeleteLastSurfacePoint)},
        // Generate.
        {32983, WhenReady(OnSurface)},
        {32988, WhenReady(OnSector)},
        // View and Scale.
        {32934, Always(OnBlackLines)},
        {32929, Always(OnSedimentParameters)},
        {32951, Always(OnContourValues)},
    });

}  // namespace

}  // namespace telvo
