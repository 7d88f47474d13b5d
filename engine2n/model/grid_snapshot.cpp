/*
 * Saves and restores the grid state in memory. Arrays enter a process-wide registry, each with a
 * callback that tells where its elements are at the moment of asking. Take copies their bytes
 * together with the counts and tables; Restore asks the callbacks again and writes back only into
 * storage that still matches, then resets the counts and the grid note. A mutex guards the
 * registry, not the array contents or the counts.
 */
#include "model/grid_snapshot.h"

#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "model/cell_list_state.h"
#include "model/model.h"

namespace telvo {

namespace {

struct Registered {
  const void* object;
  ArrayWhere where;
};

// Allocations may run on the initial-run thread while the desktop asks.
std::mutex RegistryLock;
// A static inside the function is built on first use, so registration works even during static
// initialisation. Entries must keep their positions, because snapshots refer to them by index.
std::vector<Registered>& Registry() {
  static std::vector<Registered> arrays;
  return arrays;
}

// The counts and tables of the cell list beside its arrays.
struct Counts {
  int cells, surfaces, points, blocks, columns, nestEntries, connSurfaces, connections;
  int cellsSaved, surfacesGrid, blocksGrid, connectionsGrid, connSurfacesGrid;
  int cellFirst, cellLast, rebuilt;
  double maxDepth;
  BlockRecord blockTable[MaxBlockRecords];
  int blockCoupled[MaxBlockRecords];
  Connection connectionTable[MaxConnections];
  bool gridMade;
  std::string noCellsCause;
};

Counts CountsNow() {
  Counts c;
  c.cells = NoCells;
  c.surfaces = NoSurfaces;
  c.points = NoPoints;
  c.blocks = NoBlocks;
  c.columns = NoColumns;
  c.nestEntries = NoNestEntries;
  c.connSurfaces = NoConnSurfaces;
  c.connections = NoConnections;
  c.cellsSaved = NoCellsSaved;
  c.surfacesGrid = NoSurfacesGrid;
  c.blocksGrid = NoBlocksGrid;
  c.connectionsGrid = NoConnectionsGrid;
  c.connSurfacesGrid = NoConnSurfacesGrid;
  c.cellFirst = CellFirst;
  c.cellLast = CellLast;
  c.rebuilt = GridRebuiltFlag.load();
  c.maxDepth = MaxDepth;
  c.gridMade = GridMade();
  c.noCellsCause = NoCellsCause();
  std::memcpy(c.blockTable, Blocks, sizeof Blocks);
  std::memcpy(c.blockCoupled, BlockCoupled, sizeof BlockCoupled);
  std::memcpy(c.connectionTable, Connections, sizeof Connections);
  return c;
}

// Must mirror CountsNow: a field added to Counts needs a line in both, or a restore leaves it at
// the refused build's value.
void PutBack(const Counts& c) {
  NoCells = c.cells;
  NoSurfaces = c.surfaces;
  NoPoints = c.points;
  NoBlocks = c.blocks;
  NoColumns = c.columns;
  NoNestEntries = c.nestEntries;
  NoConnSurfaces = c.connSurfaces;
  NoConnections = c.connections;
  NoCellsSaved = c.cellsSaved;
  NoSurfacesGrid = c.surfacesGrid;
  NoBlocksGrid = c.blocksGrid;
  NoConnectionsGrid = c.connectionsGrid;
  NoConnSurfacesGrid = c.connSurfacesGrid;
  CellFirst = c.cellFirst;
  CellLast = c.cellLast;
  GridRebuiltFlag = c.rebuilt;
  MaxDepth = c.maxDepth;
  std::memcpy(Blocks, c.blockTable, sizeof Blocks);
  std::memcpy(BlockCoupled, c.blockCoupled, sizeof BlockCoupled);
  std::memcpy(Connections, c.connectionTable, sizeof Connections);
  // The cause goes back with the note, as a grid can be made and yet hold no cells.
  if (c.gridMade)
    NoteGridMade(c.noCellsCause);
  else
    NoteGridLost();
}

}  // namespace

void RegisterModelArrayAt(const void* object, ArrayWhere where) {
  std::lock_guard<std::mutex> g(RegistryLock);
  // Identity is the object's address, and the first callback stays. RegisterModelArray captures
  // the array by reference, so a registered array must outlive every later Take and Restore.
  for (const Registered& r : Registry())
    if (r.object == object) return;
  Registry().push_back({object, std::move(where)});
}

struct GridSnapshot::Copy {
  struct Array {
    std::size_t registered;  // the entry of the registry, which only grows
    void* data;
    std::vector<unsigned char> bytes;
  };
  std::vector<Array> arrays;
  Counts counts;
};

// Defaulted here, where Copy is a complete type, as unique_ptr needs that to delete it.
GridSnapshot::GridSnapshot() = default;
GridSnapshot::~GridSnapshot() = default;

bool GridSnapshot::Take() {
  // Dropping the old copy first frees its memory for the new one, and leaves nothing to restore if
  // this attempt fails.
  copy_.reset();
  try {
    auto copy = std::make_unique<Copy>();
    copy->counts = CountsNow();
    std::lock_guard<std::mutex> g(RegistryLock);
    copy->arrays.reserve(Registry().size());
    for (std::size_t n = 0; n < Registry().size(); ++n) {
      const auto [data, size] = Registry()[n].where();
      if (!data || size == 0) continue;
      const auto* from = static_cast<const unsigned char*>(data);
      copy->arrays.push_back({n, data, std::vector<unsigned char>(from, from + size)});
    }
    // Kept only once complete; a bad_alloc before this point destroys the partial copy.
    copy_ = std::move(copy);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void GridSnapshot::Restore() const {
  if (!copy_) return;
  {
    std::lock_guard<std::mutex> g(RegistryLock);
    for (const Copy::Array& a : copy_->arrays) {
      // An array given back and made again since holds another grid's
      // size: it is left as it is.
      const auto [data, size] = Registry()[a.registered].where();
      // Both tests are needed, since a new allocation can land on the old address with another
      // size.
      if (data == a.data && size == a.bytes.size()) std::memcpy(data, a.bytes.data(), size);
    }
  }
  PutBack(copy_->counts);
}

}  // namespace telvo
