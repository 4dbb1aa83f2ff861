/*
 * Converts points between world space, the 0 to 1 viewport and pixels, and builds the matrices the
 * renderer draws with. Each conversion reads the Transform and fieldOfView afresh, so nothing has
 * to be refreshed after a change. WorldToScreenPoint builds on WorldToViewportPoint, and
 * ScreenPointToRay on ScreenToWorldPoint. The two directions undo each other only while they use
 * the same half-angle tangent and aspect, so a change to one needs the same change in the other.
 */
#include "engine/scene/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component_registry.h"

namespace eng {

namespace {

// Depths closer than this to the camera plane would divide by nothing.
constexpr float kMinDepth = 1e-6f;

// Half the picture's height at depth 1: 60 degrees gives tan(30°), about 0.577.
float TanHalfFov(float degrees) { return std::tan(glm::radians(degrees) * 0.5f); }

}  // namespace

Camera* Camera::Main(const Scene& scene) {
  Camera* found = nullptr;
  // ForEach has no early exit, so once a camera is found the remaining visits return at once.
  scene.ForEach([&](GameObject& o) {
    if (found || o.Destroying() || o.Tag() != kMainTag) return;
    if (auto* c = o.GetComponent<Camera>(); c && c->IsActiveAndEnabled()) found = c;
  });
  return found;
}

float Camera::Aspect(const glm::vec2& screenSize) {
  // A screen without area counts as square, which keeps a zero out of the divisions by aspect.
  return screenSize.x > 0 && screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
  const Transform& t = GetTransform();
  const glm::vec3 c = glm::inverse(t.Rotation()) * (world - t.Position());
  // The clamp keeps the sign, so a point just behind the plane still projects as one behind it;
  // the returned z is the unclamped depth.
  const float depth = std::abs(c.z) < kMinDepth ? (c.z < 0 ? -kMinDepth : kMinDepth) : c.z;
  const float tanHalf = TanHalfFov(fieldOfView);
  // With 60 degrees, aspect 2 and depth 10, the view's edge lies 11.55 to the side and 5.77 up; a
  // point there gives 1 on both axes.
  const float ndcX = c.x / (depth * tanHalf * aspect);
  const float ndcY = c.y / (depth * tanHalf);
  return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, c.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
  const glm::vec3 v = WorldToViewportPoint(world, Aspect(screenSize));
  return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize) const {
  const float aspect = Aspect(screenSize);
  const float tanHalf = TanHalfFov(fieldOfView);
  // Pixel 0 maps to -1 and the full width to 1; an empty dimension falls back to the centre.
  const float ndcX = screenSize.x > 0 ? screen.x / screenSize.x * 2 - 1 : 0;
  const float ndcY = screenSize.y > 0 ? screen.y / screenSize.y * 2 - 1 : 0;
  const glm::vec3 c(ndcX * tanHalf * aspect * screen.z, ndcY * tanHalf * screen.z, screen.z);
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * c;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen, const glm::vec2& screenSize) const {
  // Both points show at the same pixel, one unit of depth apart. Off the centre they lie more than
  // one unit apart, hence the normalize.
  const glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClip}, screenSize);
  const glm::vec3 farPoint = ScreenToWorldPoint({screen, nearClip + 1}, screenSize);
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Built from position and rotation alone, so the Transform's scale never distorts the view.
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  // OpenGL's view looks down -z; ours looks along +z.
  return glm::scale(glm::mat4(1), {1, 1, -1}) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

void RegisterCameraComponent() {
  RegisterComponent<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("background", &Camera::background)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("gradientTop", &Camera::gradientTop)
      .Field("gradientBottom", &Camera::gradientBottom);
}

}  // namespace eng
