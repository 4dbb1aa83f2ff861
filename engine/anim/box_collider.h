#pragma once
// A box in its object's space (center and size, turned and scaled with the
// object). Only trigger boxes report anything: when another box starts or
// stops overlapping a trigger, both sides hear of it, through their
// onTriggerEnter / onTriggerExit callbacks and through every component of
// their objects that implements TriggerListener. As with the physics engines
// players know, a pair is only checked when at least one of the two has a
// Rigidbody on its object or a parent (a kinematic one will do), so two
// static boxes never report each other.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/scene/game_object.h"

namespace eng {

class BoxCollider;
class Rigidbody;

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
  virtual void OnTriggerExit(BoxCollider& /*other*/) {}
};

// A box in world space: centre, unit axes and half sizes along them.
struct WorldBox {
  glm::vec3 center{0};
  glm::vec3 axis[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::vec3 half{0.5f};
};

// Whether two boxes overlap (touching counts), by separating axes.
bool Overlaps(const WorldBox& a, const WorldBox& b);

class BoxCollider : public Component {
 public:
  glm::vec3 center{0};
  glm::vec3 size{1};
  bool isTrigger = false;
  std::function<void(BoxCollider& other)> onTriggerEnter;
  std::function<void(BoxCollider& other)> onTriggerExit;

  WorldBox Box() const;
  // The body that moves this box: on the object or its nearest parent.
  Rigidbody* AttachedBody() const;

  void OnEnable() override;
  void OnDisable() override;
  ~BoxCollider() override;

 private:
  bool registered_ = false;
};

}  // namespace eng
