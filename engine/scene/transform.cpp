/*
 * Keeps an object's local position, rotation and scale, and derives its world values through the
 * chain of parents. Setters store local values and call Changed, which marks the cached matrices
 * of this transform and its descendants as out of date; getters rebuild them on demand. A screen
 * placement can stand in for the computed world matrix, and children then follow the placement.
 * Parent and child links live in the owning GameObject, so reparenting edits its lists and, when
 * needed, passes on a changed active state.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/scene/game_object.h"

namespace eng {

namespace {

// Maps an angle into the range from 0 up to but not including 360: 450 gives 90, and -90 gives 270
// because fmod keeps the sign of its first argument.
float NormaliseDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod of a value just below a multiple of 360 rounds up to 360 itself.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

glm::vec3 NanVector() {
  const float n = std::numeric_limits<float>::quiet_NaN();
  return {n, n, n};
}

}  // namespace

// ---- hierarchy ----

Transform* Transform::Parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

size_t Transform::ChildCount() const { return owner_->children_.size(); }

// at() throws when the index is out of range. Children being destroyed still count while they are
// in the list.
Transform& Transform::Child(size_t index) const { return owner_->children_.at(index)->transform_; }

// A transform counts as a child of itself. SetParent relies on this to refuse both itself and its
// descendants as the new parent, which would close a loop.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &ancestor) return true;
  return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& self = *owner_;
  if (parent) {
    if (parent->IsChildOf(*this)) return false;
    if (&parent->owner_->scene_ != &self.scene_) return false;
  }
  GameObject* newParent = parent ? parent->owner_ : nullptr;
  // Setting the same parent again counts as success and leaves the sibling order alone.
  if (newParent == self.parent_) return true;

  // World values and the active state depend on the parent, so they are read before the link
  // changes.
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  const bool wasActive = self.ActiveInHierarchy();

  // SiblingList follows the current parent, so the object must leave the old list before parent_
  // changes and join the new one after.
  auto& oldList = self.SiblingList();
  oldList.erase(std::remove(oldList.begin(), oldList.end(), &self), oldList.end());
  self.parent_ = newParent;
  self.SiblingList().push_back(&self);

  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
      const glm::vec3 ps = parent->LossyScale();
      // Divides per axis: world scale 2 under a parent scale of 4 gives a local scale of 0.5. An
      // axis where the parent's scale is 0 keeps the world scale, avoiding a division by zero.
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                     ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
    localEuler_ = QuatToEuler(localRotation_);
  }
  Changed();
  // Runs only when the move really flipped the state, so !wasActive is the new one.
  if (wasActive != self.ActiveInHierarchy() && !self.destroying_) Scene::PropagateActive(self, !wasActive);
  return true;
}

size_t Transform::SiblingIndex() const {
  const auto& list = owner_->SiblingList();
  return static_cast<size_t>(std::find(list.begin(), list.end(), owner_) - list.begin());
}

// The index applies to the list without this object. In A, B, C, moving A to 1 gives B, A, C.
// Indices past the end are clamped to the last place.
void Transform::SetSiblingIndex(size_t index) {
  auto& list = owner_->SiblingList();
  list.erase(std::find(list.begin(), list.end(), owner_));
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), owner_);
  // Order does not affect any matrix, so only the version changes and the caches stay valid.
  ++version_;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<size_t>::max()); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;  // tolerate "a//b" and a trailing slash
    const Transform* next = nullptr;
    for (GameObject* c : at->owner_->children_) {
      // A child being destroyed is passed over, so a replacement with the same name is found.
      if (!c->destroying_ && c->name_ == name) {
        next = &c->transform_;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

// ---- local values ----

void Transform::SetLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  Changed();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  // The angles are kept as given, so 450 is not folded to 90. SetLocalRotation, in contrast, works
  // them out from the quaternion.
  localEuler_ = degrees;
  localRotation_ = EulerToQuat(degrees);
  Changed();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  localRotation_ = glm::normalize(rotation);
  localEuler_ = QuatToEuler(localRotation_);
  Changed();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  Changed();
}

// Sets all three parts with a single Changed, so the version goes up by one and descendants are
// visited at most once.
void Transform::SetLocal(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
  localPosition_ = position;
  localEuler_ = eulerDegrees;
  localRotation_ = EulerToQuat(eulerDegrees);
  localScale_ = scale;
  Changed();
}

// ---- world values ----

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const glm::vec3& position) {
  const Transform* p = Parent();
  SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
  if (placed_)
    return glm::quat_cast(glm::mat3(glm::normalize(glm::vec3(placedWorld_[0])),
                                    glm::normalize(glm::vec3(placedWorld_[1])),
                                    glm::normalize(glm::vec3(placedWorld_[2]))));
  const Transform* p = Parent();
  return p ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
  const Transform* p = Parent();
  SetLocalRotation(p ? glm::inverse(p->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::LossyScale() const {
  if (placed_)
    return {glm::length(glm::vec3(placedWorld_[0])), glm::length(glm::vec3(placedWorld_[1])),
            glm::length(glm::vec3(placedWorld_[2]))};
  const Transform* p = Parent();
  // A product per axis that ignores skew. For a child turned by 90 degrees about z under a parent
  // scaled (2, 1, 1) it still gives (2, 1, 1), though in the matrix the stretch falls on the
  // child's y axis.
  return p ? p->LossyScale() * localScale_ : localScale_;
}

const glm::mat4& Transform::LocalMatrix() const {
  if (localDirty_) {
    // Applied right to left: scale, then rotation, then translation.
    local_ = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(glm::mat4(1.0f), localScale_);
    localDirty_ = false;
  }
  return local_;
}

const glm::mat4& Transform::LocalToWorld() const {
  if (placed_) return placedWorld_;
  if (worldDirty_) {
    const Transform* p = Parent();
    // Asking the parent first brings each outdated ancestor up to date, stopping at a placed one.
    world_ = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
  }
  return world_;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

// Where the transform would be without its own placement; a placement on an ancestor still counts.
glm::mat4 Transform::HierarchyToWorld() const {
  const Transform* p = Parent();
  return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

// While placed, world getters answer from this matrix, so changes to local values do not show in
// them until the placement is cleared.
void Transform::SetScreenPlacement(const glm::mat4& world) {
  if (placed_ && placedWorld_ == world) return;
  placed_ = true;
  placedWorld_ = world;
  // This transform's own cache is not read while placed; the children's are.
  for (GameObject* c : owner_->children_) c->transform_.Invalidate();
}

void Transform::ClearScreenPlacement() {
  if (!placed_) return;
  placed_ = false;
  // Invalidate stops at a transform already marked dirty, and this one may have been marked while
  // its children were rebuilt from the placement. Clearing the mark first makes the walk reach
  // them.
  worldDirty_ = false;
  Invalidate();
}

// ---- conversions ----

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const glm::mat4& m = LocalToWorld();
  // A zero scale has no inverse; NaN makes every comparison (hit tests) fail.
  if (glm::determinant(glm::mat3(m)) == 0.0f) return NanVector();
  return glm::vec3(glm::inverse(m) * glm::vec4(world, 1.0f));
}

// Applies rotation only, so the length stays the same. TransformVector applies scale as well, and
// neither adds the position.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::TransformVector(const glm::vec3& local) const { return glm::mat3(LocalToWorld()) * local; }

glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
  const glm::mat3 m(LocalToWorld());
  if (glm::determinant(m) == 0.0f) return NanVector();
  return glm::inverse(m) * world;
}

// ---- relative changes ----

void Transform::Translate(const glm::vec3& delta, Space space) {
  // In Self space delta is turned but not scaled: (1, 0, 0) moves one world unit even at scale 2.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat q = EulerToQuat(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * Rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldTarget - Position();
  // The squared distance is compared, so a target closer than about 1e-6 units leaves the rotation
  // as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  glm::vec3 up = worldUp;
  const glm::vec3 n = glm::normalize(dir);
  // Looking straight along up has no defined roll; pick another up.
  if (std::abs(glm::dot(n, glm::normalize(up))) > 0.9999f)
    up = std::abs(n.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  SetRotation(glm::quatLookAtLH(n, up));
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Turns about z first, then x, then y. QuatToEuler undoes exactly this order, so the two must
  // change together.
  return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
  // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can push the value slightly past 1, where asin would give NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0;
  float z = 0;
  // Both atan2 calls use terms multiplied by cos x, which vanish near 90 degrees. The result is
  // one of several equal triples: x of 100 with y and z at 0 comes back as 80, 180, 180.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {NormaliseDegrees(glm::degrees(x)), NormaliseDegrees(glm::degrees(y)), NormaliseDegrees(glm::degrees(z))};
}

// ---- invalidation ----

void Transform::Changed() {
  // Only a change of its own values makes the local matrix outdated or raises the version; a
  // moving ancestor reaches this transform through Invalidate alone.
  localDirty_ = true;
  ++version_;
  Invalidate();
}

void Transform::Invalidate() {
  // A dirty transform's descendants are dirty too, so the walk can stop here.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (GameObject* c : owner_->children_) c->transform_.Invalidate();
}

}  // namespace eng
