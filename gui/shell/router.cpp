/*
 * Keeps one table of handlers per command map and looks ids up in a fixed order of maps. State and
 * Run both go through Owner and Find, so a menu item shows the state of the handler that would
 * run. Run calls the two hooks around that handler.
 */
#include "gui/shell/router.h"

namespace telvo {

namespace {
// The framework's search order.
constexpr CommandMap kSearchOrder[] = {CommandMap::View, CommandMap::Document, CommandMap::Frame,
                                       CommandMap::Application};
}  // namespace

void CommandRouter::Add(CommandMap map, int id, CommandHandler handler) {
  maps_[static_cast<int>(map)][id] = std::move(handler);
}

void CommandRouter::Remove(CommandMap map, int id) { maps_[static_cast<int>(map)].erase(id); }

std::optional<CommandMap> CommandRouter::Owner(int id) const {
  for (CommandMap m : kSearchOrder)
    if (maps_[static_cast<int>(m)].count(id)) return m;
  return std::nullopt;
}

// The pointer leads into the map's own entry: Add on the same map and id overwrites what it points
// to, Remove ends it.
const CommandHandler* CommandRouter::Find(int id) const {
  std::optional<CommandMap> m = Owner(id);
  return m ? &maps_[static_cast<int>(*m)].at(id) : nullptr;
}

std::optional<CommandState> CommandRouter::State(int id) const {
  const CommandHandler* h = Find(id);
  if (!h) return std::nullopt;
  CommandState s;
  if (h->update) h->update(s);
  return s;
}

bool CommandRouter::Run(int id) const {
  // An unknown or disabled id returns before either hook is called.
  std::optional<CommandState> s = State(id);
  if (!s || !s->enabled) return false;
  // A copy: the handler may replace its own registration while it runs.
  const std::function<void()> run = Find(id)->run;
  if (before_) before_();
  if (run) run();
  if (after_) after_();
  return true;
}

void CommandRouter::SetHooks(std::function<void()> before, std::function<void()> after) {
  before_ = std::move(before);
  after_ = std::move(after);
}

CommandRouter& Router() {
  // Built at the first call, so file-scope registrations find it whatever order the source files
  // are initialised in.
  static CommandRouter router;
  return router;
}

bool RegisterCommands(CommandMap map, std::initializer_list<std::pair<int, CommandHandler>> handlers) {
  for (const auto& [id, h] : handlers) Router().Add(map, id, h);
  return true;
}

}  // namespace telvo
