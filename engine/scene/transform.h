#pragma once
// Where a game object sits: local position, Euler rotation in degrees and
// scale relative to its parent, plus the object's place among its siblings.
//
// Every GameObject owns exactly one Transform (obj.GetTransform(), or
// component.GetTransform()); it lives and dies with the object. The hierarchy
// itself (parent, ordered children) is kept by the GameObjects; the
// Transform reads and changes it.
//
// Conventions:
//  * +x right, +y up, +z forward. A point goes local -> world as
//    parentWorld * T * R * S.
//  * Euler angles are degrees, applied z first, then x, then y
//    (rotation = Ry * Rx * Rz). LocalEulerAngles() returns what was last set;
//    after a quaternion or world rotation is set it returns the decomposed
//    angles in [0, 360).
//  * The world matrix is cached and recomputed on demand after this transform
//    or any ancestor changes (or the parent changes).
//
// Watching for destruction: a tween or any other holder of a Transform* keeps
// MakeWeak(transform.Owner()) (engine/scene/game_object.h) or the raw life
// token from Owner().Life(); once the object is freed the weak handle answers
// nullptr. Owner().Destroying() is true from the destroy request until the
// end of the frame, when the object is freed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& Owner() const { return *owner_; }

  // ---- hierarchy ----
  Transform* Parent() const;
  size_t ChildCount() const;
  Transform& Child(size_t index) const;
  // Moves this object under parent (nullptr: to the scene's roots), as the
  // last child. With worldPositionStays the world position, rotation and
  // (as far as a non-uniform parent allows) scale are kept; otherwise the
  // local values are kept. Refuses (returns false) to make an object its own
  // ancestor or to cross scenes.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  // Index among the parent's children (or among the scene's roots).
  size_t SiblingIndex() const;
  // Clamped to the valid range.
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  // A descendant by slash-separated names ("Panel/Button/Label"), first match
  // at each step; inactive objects are found too. Empty path: this transform.
  Transform* Find(std::string_view path) const;

  // ---- local values ----
  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position);
  const glm::vec3& LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale);
  // One call for all three, invalidating once.
  void SetLocal(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale);

  // ---- world values ----
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // World scale, ignoring any skew a rotated non-uniform parent introduces.
  glm::vec3 LossyScale() const;

  const glm::mat4& LocalMatrix() const;
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;

  // ---- screen placement ----
  // A UI canvas that follows a point of the 3D scene is put on screen by the
  // UI layout. While placed, this transform's world matrix is the given one
  // (screen pixels), not the parent's times the local values; the local
  // values keep describing the followed point, and the children follow the
  // placement. Rotation() and LossyScale() answer from the placement.
  void SetScreenPlacement(const glm::mat4& world);
  void ClearScreenPlacement();
  bool HasScreenPlacement() const { return placed_; }
  // The world matrix of the parents and the local values, placed or not.
  glm::mat4 HierarchyToWorld() const;

  // ---- conversions ----
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  // Rotation only (unit directions stay unit).
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  // Rotation and scale, no translation.
  glm::vec3 TransformVector(const glm::vec3& local) const;
  glm::vec3 InverseTransformVector(const glm::vec3& world) const;

  glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
  glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
  glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }

  // ---- relative changes ----
  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  // Turns forward (+z) towards a world point, keeping worldUp as up.
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

  // Bumped on every change of this transform's local values or parent;
  // lets views (UI layout) notice that something moved.
  uint64_t Version() const { return version_; }

  // The rotation that the Euler angles (degrees, z-x-y order) describe, and
  // back (angles in [0, 360)).
  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& rotation);

 private:
  friend class GameObject;
  friend class Scene;
  void Changed();
  void Invalidate();

  GameObject* owner_;

  glm::vec3 localPosition_{0.0f};
  glm::vec3 localEuler_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};

  mutable glm::mat4 local_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool localDirty_ = false;
  mutable bool worldDirty_ = false;
  bool placed_ = false;
  glm::mat4 placedWorld_{1.0f};
  uint64_t version_ = 0;
};

}  // namespace eng
