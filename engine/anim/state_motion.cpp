/*
 * Poses an object by how far one animator state has played. Apply turns the normalized time into a
 * blend factor k and mixes position, scale and alpha with it; when no active animator is in the
 * state, k stays 0 and the from values hold.
 */
#include "engine/anim/state_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_world.h"
#include "engine/anim/animator.h"

namespace eng {

StateMotion::~StateMotion() {
  if (registered_) GetAnimWorld().Remove(*this);
}

void StateMotion::OnEnable() {
  if (!registered_) GetAnimWorld().Add(*this);
  registered_ = true;
}

void StateMotion::OnDisable() {
  if (registered_) GetAnimWorld().Remove(*this);
  registered_ = false;
}

const Animator* StateMotion::FindAnimator() const {
  for (const GameObject* o = &Owner(); o; o = o->Parent())
    if (const Animator* a = o->GetComponent<Animator>()) return a;
  return nullptr;
}

void StateMotion::Apply() {
  const Animator* animator = FindAnimator();
  float k = 0.0f;
  if (animator && animator->IsActiveAndEnabled() && !state.empty() && animator->IsInState(state)) {
    float t = animator->NormalizedTime();
    if (!std::isfinite(t) || t < 0) t = 0;
    // Whole counts from 1 up read as the end of the state, not its start: 2.25 gives 0.25, but 2.0
    // gives 1.
    t = t >= 1.0f && t == std::floor(t) && t > 0 ? 1.0f : t - std::floor(t);
    // 0.25 gives 0.5, 0.5 gives 1 and 1 gives 0.
    if (pingPong) t = 1.0f - std::abs(2.0f * t - 1.0f);
    k = easeOut ? 1.0f - (1.0f - t) * (1.0f - t) : t;
  }
  Transform& tr = GetTransform();
  if (fromPos != toPos) {
    const glm::vec3 p = fromPos + (toPos - fromPos) * k;
    if (tr.LocalPosition() != p) tr.SetLocalPosition(p);
  }
  if (fromScale != toScale) {
    const glm::vec3 s = fromScale + (toScale - fromScale) * k;
    if (tr.LocalScale() != s) tr.SetLocalScale(s);
  }
  alpha_ = std::clamp(fromAlpha + (toAlpha - fromAlpha) * k, 0.0f, 1.0f);
}

}  // namespace eng
