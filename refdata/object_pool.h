#pragma once
// The scene's object pool. Pooled objects wait, hidden, under the persistent
// root object "Pool".
#include "core/singleton.h"
#include "engine/scene/game_object.h"

namespace game {

class ObjectPool : public Singleton<ObjectPool> {
 public:
  // Creates the pool's root object once.
  void Init();
  eng::GameObject* Root() const { return root_; }

 private:
  eng::GameObject* root_ = nullptr;
};

}  // namespace game
