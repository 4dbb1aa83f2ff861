/*
 * Maps screen pixels and scene points to UI coordinates centred on the screen. The screen size is
 * read again at each call, so nothing stored goes stale when it changes.
 */
#include "engine/input/input.h"
#include "engine/scene/camera.h"
#include "refdata/tool_mgr.h"

namespace game {

float ToolMgr::curWindowScaleY() {
  const glm::ivec2 screen = eng::GetInput().ScreenSize();
  return windowScale[0] / static_cast<float>(screen.x) * static_cast<float>(screen.y);
}

Vector3 ToolMgr::ScreenToUI(const Vector3& screenPos) const {
  const glm::ivec2 screen = eng::GetInput().ScreenSize();
  const float height = curWindowScaleY();
  // On a 1080 x 1920 screen the UI height is about 1333.3, and pixel (540, 960) becomes (0, 0).
  return {screenPos.x * (windowScale[0] / static_cast<float>(screen.x)) - windowScale[0] * 0.5f,
          screenPos.y * (height / static_cast<float>(screen.y)) - height * 0.5f, 0.0f};
}

Vector3 ToolMgr::WorldPosToUI(const Vector3& pos, const eng::Camera* camera) const {
  if (!camera) return {};
  const glm::vec3 s = camera->WorldToScreenPoint({pos.x, pos.y, pos.z}, glm::vec2(eng::GetInput().ScreenSize()));
  return ScreenToUI({s.x, s.y, 0.0f});
}

}  // namespace game
