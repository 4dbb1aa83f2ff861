#pragma once
// Ties a tween to the life of what it animates. A tween whose target has gone
// ends quietly: no further writes, no completion callback.
#include <memory>

namespace eng {

class GameObject;

class TweenLink {
 public:
  TweenLink() = default;
  // life expires when the target goes; object, when given, is also watched for
  // a destroy that was requested but has not happened yet.
  explicit TweenLink(std::weak_ptr<const void> life, const GameObject* object = nullptr)
      : life_(std::move(life)), object_(object), linked_(true) {}

  bool Linked() const { return linked_; }
  const GameObject* Object() const { return Alive() ? object_ : nullptr; }
  // An unlinked tween is always alive.
  bool Alive() const;

 private:
  std::weak_ptr<const void> life_;
  const GameObject* object_ = nullptr;
  bool linked_ = false;
};

}  // namespace eng
