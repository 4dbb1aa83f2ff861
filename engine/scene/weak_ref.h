#pragma once
// A non-owning reference that knows when its target has gone. Every game
// object and component carries a life token; a WeakRef holds a weak copy of it
// next to the raw pointer, so Get() returns nullptr once the target is freed.
// Objects whose destroy was asked for but has not happened yet (the end of the
// frame) are still alive here: check GameObject::Destroying() for those.
#include <memory>

namespace eng {

using LifeToken = std::shared_ptr<const void>;
using WeakLife = std::weak_ptr<const void>;

// The token an object or component owns; expires when it is freed.
inline LifeToken MakeLifeToken() { return std::make_shared<char>(0); }

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target, WeakLife life) : target_(target), life_(std::move(life)) {}

  T* Get() const { return life_.expired() ? nullptr : target_; }
  bool Alive() const { return !life_.expired() && target_ != nullptr; }
  explicit operator bool() const { return Alive(); }
  T* operator->() const { return Get(); }
  const WeakLife& Life() const { return life_; }
  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  T* target_ = nullptr;
  WeakLife life_;
};

}  // namespace eng
