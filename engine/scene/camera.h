#pragma once
// A perspective camera: a component whose object's Transform gives its world
// position and Euler orientation (the Transform's convention: it looks along
// its +z, +y up, +x to the right of the picture).
//
// Screen coordinates are pixels with the origin at the bottom-left corner and
// y growing upwards; the screen's size is passed in by the caller (the screen
// service knows it). A projected point's z is its depth: the distance in
// world units in front of the camera's plane, negative behind the camera.
//
// fieldOfView is the vertical angle in degrees; the horizontal angle follows
// from the screen's aspect ratio.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"

namespace eng {

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What the camera shows behind the scene: one colour, or a vertical
// gradient from gradientTop at the top of the picture to gradientBottom at
// its bottom.
FACTORY_ENUM(CameraBackground, SolidColor = 0, Gradient = 1)

class Camera : public Component {
 public:
  static constexpr const char* kMainTag = "MainCamera";

  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  CameraBackground background = CameraBackground::SolidColor;
  glm::vec4 backgroundColor{0.53f, 0.78f, 0.93f, 1.0f};
  glm::vec4 gradientTop{0.53f, 0.78f, 0.93f, 1.0f};
  glm::vec4 gradientBottom{0.86f, 0.94f, 0.98f, 1.0f};

  // The first active, enabled camera of the scene tagged "MainCamera"
  // (depth-first order); nullptr when there is none.
  static Camera* Main(const Scene& scene);

  glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;
  // x and y from 0 to 1 across the view, z the depth.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
  // The point at depth screen.z in front of the camera that shows at screen.x, screen.y.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize) const;
  // From the near plane through the pixel, away from the camera.
  Ray ScreenPointToRay(const glm::vec2& screen, const glm::vec2& screenSize) const;

  // For the renderer, in OpenGL's clip convention (the view looks down -z).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  static float Aspect(const glm::vec2& screenSize);
};

// Registers "Camera" (fields fieldOfView, nearClip, farClip, background,
// backgroundColor, gradientTop, gradientBottom) for templates.
void RegisterCameraComponent();

}  // namespace eng
