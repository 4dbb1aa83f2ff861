#pragma once
// A single-instance scene component. Instance() finds the component in the
// active scene or makes a scene object named after the type to carry it. A
// second component of the same type destroys itself (and its object) when it
// wakes, leaving the first one in place.
#include "core/singleton.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/game_object.h"

namespace game {

template <class T>
class SingletonMonoBehavior : public eng::Component {
 public:
  static T& Instance() {
    if (_Instance == nullptr) {
      if (T* found = eng::Scene::Active().FindComponent<T>()) {
        Adopt(found);
      } else {
        eng::GameObject& go = eng::Scene::Active().CreateObject(eng::TypeName<T>());
        go.AddComponent<T>();
      }
    }
    return *_Instance;
  }
  static bool HasInstance() { return _Instance != nullptr; }

  void Awake() override {
    if (_Instance == nullptr) {
      Adopt(static_cast<T*>(this));
    } else if (_Instance != this) {
      eng::LogWarning("has instance destory " + eng::TypeName<T>());
      Owner().Destroy();
      return;
    }
    OnAwake();
  }
  void OnDestroy() override {
    if (_Instance == this) _Instance = nullptr;
  }

 protected:
  // Runs once, on the instance that stays.
  virtual void OnAwake() {}

 private:
  static void Adopt(T* instance) {
    _Instance = instance;
    // ResetAll (tests, shutdown) removes the carrying object too.
    SingletonRegistry::Register(instance, [instance] {
      if (_Instance == instance) instance->Owner().Destroy();
    });
  }
  static inline T* _Instance = nullptr;
};

}  // namespace game
