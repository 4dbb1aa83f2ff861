/*
 * Holds the listener list of a UI event and runs it, in the order of adding, when a button that
 * its own flags and the canvas groups above it allow is clicked.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace eng {

ListenerId UiEvent::AddListener(std::function<void()> callback, const void* owner) {
  const ListenerId id = next_++;
  listeners_.push_back({id, owner, std::move(callback)});
  return id;
}

bool UiEvent::RemoveListener(ListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; });
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

size_t UiEvent::RemoveListeners(const void* owner) {
  const size_t before = listeners_.size();
  std::erase_if(listeners_, [&](const Listener& l) { return l.owner == owner; });
  return before - listeners_.size();
}

bool UiEvent::Has(ListenerId id) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; });
}

// Walks a copy, so callbacks may add or remove listeners: one added now waits for the next call,
// one removed is skipped by Has. Life is checked first, since a callback may destroy the object
// that holds this list.
void UiEvent::Invoke(const WeakLife& life) {
  const std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot) {
    if (life.expired()) return;
    if (!Has(l.id) || !l.callback) continue;
    l.callback();
  }
}

bool GroupsAllowInteraction(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->Parent()) {
    if (const CanvasGroup* g = o->GetComponent<CanvasGroup>()) {
      // A disabled group neither blocks nor cuts the walk short.
      if (g->Enabled() && !g->interactable) return false;
      if (g->Enabled() && g->ignoreParentGroups) break;
    }
  }
  return true;
}

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(Owner()); }

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke(Life());
}

}  // namespace eng
