#pragma once
// A single-instance scene component. Instance() finds the component in the
// active scene or makes a scene object named after the type to carry it. A
// second component of the same type destroys itself (and its object) when it
// wakes, leaving the first one in place.
//
// The instance is known from the moment it is added, not only from its
// Awake: inside a template build (a Scene::AwakeBatch) Awake waits for the
// batch's end, and Instance() must answer before that. A component that was
// adopted and freed before it ever woke (so no OnDestroy ran) is noticed by
// its life token and replaced on the next Instance().
#include "core/singleton.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/game_object.h"

namespace game {

template <class T>
class SingletonMonoBehavior : public eng::Component {
 public:
  static T& Instance() {
    if (!HasInstance()) {
      _Instance = nullptr;
      if (T* found = eng::Scene::Active().FindComponent<T>()) {
        Adopt(found);
      } else {
        eng::GameObject& go = eng::Scene::Active().CreateObject(eng::TypeName<T>());
        T& added = go.AddComponent<T>();
        if (!HasInstance()) Adopt(&added);
      }
    }
    return *_Instance;
  }
  static bool HasInstance() { return _Instance != nullptr && !_Life.expired(); }

  void Awake() override {
    if (!HasInstance()) {
      Adopt(static_cast<T*>(this));
    } else if (_Instance != this) {
      eng::LogWarning("has instance destory " + eng::TypeName<T>());
      Owner().Destroy();
      return;
    }
    OnAwake();
  }
  void OnDestroy() override {
    if (_Instance == this) Forget();
  }

 protected:
  // Runs once, on the instance that stays.
  virtual void OnAwake() {}

 private:
  static void Adopt(T* instance) {
    _Instance = instance;
    _Life = instance->Life();
    // ResetAll (tests, shutdown) removes the carrying object too.
    SingletonRegistry::Register(instance, [instance] {
      if (_Instance != instance) return;
      if (HasInstance()) instance->Owner().Destroy();
      Forget();
    });
  }
  static void Forget() {
    _Instance = nullptr;
    _Life.reset();
  }
  static inline T* _Instance = nullptr;
  static inline eng::WeakLife _Life;
};

}  // namespace game
