// Command routing of the desktop program.  Four command maps, searched in
// the order view, document, frame, application; the first map that holds an
// id handles it.  An id that no map holds shows greyed and does nothing, so
// a menu item stays greyed until the module that builds its command
// registers a handler.
//
// A module registers its handlers once, at file scope:
//   static const bool kRegistered = telvo::RegisterCommands(telvo::CommandMap::Document, {
//       {32771, {OnViewMap, UpdateReady}},
//   });
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace telvo {

enum class CommandMap { View, Document, Frame, Application };

// What a menu item shows: enabled, and checked when the handler says so.
struct CommandState {
  bool enabled = true;
  std::optional<bool> checked;
};

struct CommandHandler {
  std::function<void()> run;
  // Null: always enabled, never checked.  Asked when a menu opens and again
  // when the command is chosen, so a condition that fails in between stops it.
  std::function<void(CommandState&)> update;
};

class CommandRouter {
 public:
  // A later registration of the same id in the same map replaces the earlier.
  void Add(CommandMap map, int id, CommandHandler handler);
  void Remove(CommandMap map, int id);
  // The handler that answers the id, or null.
  const CommandHandler* Find(int id) const;
  // Which map answers the id (no value: none).
  std::optional<CommandMap> Owner(int id) const;
  // The item's state; no value when no map handles the id (greyed).
  std::optional<CommandState> State(int id) const;
  // Runs the id's handler when one exists and its state is enabled; true
  // when it ran.
  bool Run(int id) const;

  // Run around every handler that runs (the desktop's bookkeeping of the
  // edits not yet written); null: nothing.
  void SetHooks(std::function<void()> before, std::function<void()> after);

 private:
  std::map<int, CommandHandler> maps_[4];
  std::function<void()> before_, after_;
};

// The one router of the process.
CommandRouter& Router();

bool RegisterCommands(CommandMap map, std::initializer_list<std::pair<int, CommandHandler>> handlers);

}  // namespace telvo
