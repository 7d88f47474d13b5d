// The one-computation guard held by an interface command that changes the
// grid, the blocks, the tables, the cell list or the fields, or reads a file
// into them: no computation may start beside it, and it runs beside none.
#pragma once

namespace telvo {

// The text of every edit or read the interface refuses while the engine works.
inline constexpr char ComputationRunningText[] = "A computation is running; try again when it has finished";
// The text of a computation refused for want of a cell list.
inline constexpr char NoCellListText[] = "3D Grid not generated. Generate or read the grid before a computation";

// Takes the guard for the holder's lifetime.  When a computation (or the
// initial run) holds it, shows Cwarning with ComputationRunningText instead;
// the command then changes nothing.
class CommandGuard {
 public:
  CommandGuard();
  ~CommandGuard();
  CommandGuard(const CommandGuard&) = delete;
  CommandGuard& operator=(const CommandGuard&) = delete;

  bool Held() const { return held_; }

 private:
  bool held_;
};

}  // namespace telvo
