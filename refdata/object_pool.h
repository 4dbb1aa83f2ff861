#pragma once
// The scene's object pool. Pooled objects wait, hidden, under their parent
// of the moment or under the persistent root object "Pool".
//
// Get(folder, name, parent, reset) gives an active object named
// name + "(Clone)" under parent: a hidden pooled one of that name when there
// is one, else a new one from the template "<folder>/<name>" (nullptr, with
// the asset locator's failure line, when there is no such template). reset
// puts the object at its parent's origin with no rotation and scale 1; without
// it a reused object keeps the local values it had and a new one the
// template's.
//
// Recycle(object, flag) hides the object and files it under its name for the
// next Get; with flag set it also moves it under "Pool" (keeping its local
// values). An object recycled twice is filed once; a pooled object that is
// destroyed meanwhile is simply forgotten.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"
#include "engine/scene/game_object.h"

namespace game {

class ObjectPool : public Singleton<ObjectPool> {
 public:
  // Creates the pool's root object once.
  void Init();
  eng::GameObject* Root() const { return root_.Get(); }

  eng::GameObject* Get(std::string_view folder, std::string_view name, eng::Transform* parent, bool reset);
  void Recycle(eng::GameObject* object, bool flag);
  // Hidden objects waiting under a name ("Coin(Clone)").
  size_t PooledCount(std::string_view objectName);

 private:
  eng::GameObject* TakePooled(const std::string& objectName);
  std::vector<eng::WeakRef<eng::GameObject>>& Pooled(const std::string& objectName);

  eng::WeakRef<eng::GameObject> root_;
  std::string nameBuf_;
  std::unordered_map<std::string, std::vector<eng::WeakRef<eng::GameObject>>> pool_;
};

}  // namespace game
