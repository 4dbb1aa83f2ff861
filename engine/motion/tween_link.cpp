/*
 * Tells whether a tween's target still exists; expiry is tested before object_ is dereferenced.
 */
#include "engine/motion/tween_link.h"

#include "engine/scene/game_object.h"

namespace eng {

bool TweenLink::Alive() const {
  if (!linked_) return true;
  if (life_.expired()) return false;
  return !object_ || !object_->Destroying();
}

}  // namespace eng
