// A copy of the grid arrays and of the cell list, with the counts and tables
// that a build of the cell list changes, so that a build that is refused can
// leave everything as it was.  The desktop's 3D Grid takes one before it
// builds: a grid the geometry cannot compute on, or one that reaches an
// "F 65" capacity, then keeps the cells, the flow and the view it had.
//
// Every array the allocations make is registered here as it is made
// (RegisterModelArray), so the copy holds all of them, the fields included:
// no array a builder writes can be missed.  The copy costs as much memory as
// the arrays themselves.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace telvo {

// Where an array's elements are now: its data and its size in bytes (null and
// 0 while it is empty).
using ArrayWhere = std::function<std::pair<void*, std::size_t>()>;

// Registers the array at `object` once (a later call for the same object
// does nothing).
void RegisterModelArrayAt(const void* object, ArrayWhere where);

template <class A>
void RegisterModelArray(A& a) {
  RegisterModelArrayAt(&a, [&a] { return std::make_pair(static_cast<void*>(a.data()), a.bytes()); });
}

class GridSnapshot {
 public:
  GridSnapshot();
  ~GridSnapshot();
  GridSnapshot(const GridSnapshot&) = delete;
  GridSnapshot& operator=(const GridSnapshot&) = delete;

  // Copies everything; false, with nothing kept, when the memory for the
  // copy is lacking.
  bool Take();
  // Puts back what Take copied: every array that still has the data and the
  // size it had then, the counts, the block and connection tables and
  // whether there was a grid.  Nothing when Take failed or was not called.
  void Restore() const;

 private:
  struct Copy;
  std::unique_ptr<Copy> copy_;
};

}  // namespace telvo
