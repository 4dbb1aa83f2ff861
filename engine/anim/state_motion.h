#pragma once
// The visible side of an animator's state: while the Animator on this object
// (or the nearest one above it) plays `state`, the object is posed between
// the from and to values by the fraction of the state played — a coin text
// that rises and fades, a button that pulses, a machine that bounces. A
// looping state repeats the pose each length; pingPong goes there and back
// within one length. In any other state the object rests at the from values.
//
// Only the parts whose from and to differ are written: a motion that only
// scales never fights the layout (or a tween) over the position. Alpha() is
// read by the renderer for the object's shape, sprite or 3D text.
//
// Motions are stepped by the anim world right after the animators.
#include <glm/vec3.hpp>
#include <string>

#include "engine/scene/game_object.h"

namespace eng {

class Animator;

class StateMotion : public Component {
 public:
  std::string state;
  glm::vec3 fromPos{0.0f}, toPos{0.0f};
  glm::vec3 fromScale{1.0f}, toScale{1.0f};
  float fromAlpha = 1.0f, toAlpha = 1.0f;
  bool easeOut = true;  // fast start, gentle end; else linear
  bool pingPong = false;

  float Alpha() const { return alpha_; }
  // Poses the object for the animator's current state (the world calls it).
  void Apply();

  void OnEnable() override;
  void OnDisable() override;
  ~StateMotion() override;

 private:
  const Animator* FindAnimator() const;

  float alpha_ = 1.0f;
  bool registered_ = false;
};

}  // namespace eng
