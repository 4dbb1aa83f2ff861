#pragma once
// A list of listeners called in the order they were added. Invoke delivers
// to a snapshot of the list, skips a listener removed during the delivery,
// and stops when the owner of the event is destroyed by a listener.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/weak_ref.h"

namespace eng {

using ListenerId = uint64_t;

class UiEvent {
 public:
  // owner (optional) lets one call remove every listener of one receiver.
  ListenerId AddListener(std::function<void()> callback, const void* owner = nullptr);
  bool RemoveListener(ListenerId id);
  size_t RemoveListeners(const void* owner);
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  // life: the event's owner; delivery stops once it expires.
  void Invoke(const WeakLife& life);

 private:
  struct Listener {
    ListenerId id;
    const void* owner;
    std::function<void()> callback;
  };
  bool Has(ListenerId id) const;
  std::vector<Listener> listeners_;
  ListenerId next_ = 1;
};

}  // namespace eng
