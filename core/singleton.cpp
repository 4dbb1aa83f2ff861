/*
 * Keeps one process-wide list of destroy functions and empties it from the back.
 */
#include "core/singleton.h"

namespace game {

std::vector<SingletonRegistry::Entry>& SingletonRegistry::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

void SingletonRegistry::Register(void* instance, std::function<void()> destroy) {
  Entries().push_back({instance, std::move(destroy)});
}

void SingletonRegistry::ResetAll() {
  auto& entries = Entries();
  while (!entries.empty()) {
    Entry last = std::move(entries.back());
    // Removed before destroy runs, because a destructor may register a new instance and so change
    // this list.
    entries.pop_back();
    last.destroy();
  }
}

size_t SingletonRegistry::Count() { return Entries().size(); }

}  // namespace game
