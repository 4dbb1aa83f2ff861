/*
 * Turns a box component into a world-space box and tests two such boxes for overlap. The world
 * calls Box and AttachedBody afresh in its trigger pass, so nothing is cached here and changes to
 * size, center or parent count from the next step.
 */
#include "engine/anim/box_collider.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/anim_world.h"
#include "engine/anim/rigidbody.h"

namespace eng {

BoxCollider::~BoxCollider() {
  // The world keeps a raw pointer, so a box that is still registered must take itself out.
  if (registered_) GetAnimWorld().Remove(*this);
}

void BoxCollider::OnEnable() {
  if (!registered_) GetAnimWorld().Add(*this);
  registered_ = true;
}

void BoxCollider::OnDisable() {
  if (registered_) GetAnimWorld().Remove(*this);
  registered_ = false;
}

Rigidbody* BoxCollider::AttachedBody() const { return Owner().GetComponentInParent<Rigidbody>(); }

WorldBox BoxCollider::Box() const {
  const Transform& t = GetTransform();
  const glm::mat4& m = t.LocalToWorld();
  WorldBox box;
  box.center = glm::vec3(m * glm::vec4(center, 1));
  // Each matrix column is a local axis stretched by its scale. A size of 2 with scale 3 gives a
  // half size of 3; an axis scaled to 0 falls back to a unit axis with half size 0, which avoids a
  // division by zero.
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 column(m[i]);
    const float length = glm::length(column);
    box.axis[i] = length > 0 ? column / length : glm::vec3(i == 0, i == 1, i == 2);
    box.half[i] = std::abs(size[i]) * 0.5f * length;
  }
  return box;
}

namespace {

// The half length of a box's shadow on an axis.
float Radius(const WorldBox& b, const glm::vec3& axis) {
  return b.half.x * std::abs(glm::dot(b.axis[0], axis)) + b.half.y * std::abs(glm::dot(b.axis[1], axis)) +
         b.half.z * std::abs(glm::dot(b.axis[2], axis));
}

bool Separates(const WorldBox& a, const WorldBox& b, const glm::vec3& axis) {
  const float len2 = glm::dot(axis, axis);
  if (len2 < 1e-10f) return false;  // parallel edges give no axis
  const glm::vec3 n = axis / std::sqrt(len2);
  // Strictly greater, so touching boxes do not count as separated: centers 2 apart with radii 1
  // and 1 still overlap.
  return std::abs(glm::dot(b.center - a.center, n)) > Radius(a, n) + Radius(b, n);
}

}  // namespace

bool Overlaps(const WorldBox& a, const WorldBox& b) {
  for (int i = 0; i < 3; ++i)
    if (Separates(a, b, a.axis[i]) || Separates(a, b, b.axis[i])) return false;
  // Face axes alone miss boxes that pass each other edge to edge, so the nine cross products of
  // their edges are tried as well.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (Separates(a, b, glm::cross(a.axis[i], b.axis[j]))) return false;
  return true;
}

}  // namespace eng
