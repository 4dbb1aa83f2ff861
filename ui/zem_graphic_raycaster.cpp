/*
 * Finds which graphics of this component's canvas lie under a screen point by walking the UI
 * system's draw list. Raycast picks out the canvas's own entries, Hit tests one entry's state and
 * rectangle, and InsideClips checks the clip rectangles it refers to.
 */
#include "ui/zem_graphic_raycaster.h"

#include "engine/ui/canvas.h"

namespace game {

namespace {

bool InsideClips(const eng::UiSystem& ui, const eng::DrawItem& item, const glm::vec2& p) {
  // An item with clipCount 0 skips the loop and passes.
  for (uint32_t i = 0; i < item.clipCount; ++i)
    if (!ui.Clips()[item.clipBegin + i]->ContainsWorldPoint(p)) return false;
  return true;
}

bool Hit(const eng::UiSystem& ui, const eng::DrawItem& item, const glm::vec2& p) {
  // The expiry test has to come first, because the tests after it read through item.graphic.
  if (item.life.expired() || !item.rect) return false;
  if (!item.graphic->raycastTarget || item.groupAlpha <= 0.0f || !item.blocksRaycasts) return false;
  if (!item.graphic->IsActiveAndEnabled() || item.graphic->Owner().Destroying()) return false;
  return item.rect->ContainsWorldPoint(p) && InsideClips(ui, item, p) && eng::RaycastFiltersAccept(*item.graphic, p);
}

}  // namespace

eng::Camera* ZemGraphicRaycaster::TargetCamera() {
  // Kept once found; looked for again while there is none (or it has gone),
  // so a raycaster made before the scene's camera still finds it.
  if (eng::Camera* cam = camera_.Get()) return cam;
  if (eng::Camera* cam = eng::Camera::Main(Owner().GetScene())) camera_ = eng::MakeWeak(*cam);
  return camera_.Get();
}

void ZemGraphicRaycaster::Raycast(const glm::vec2& screenPoint, std::vector<UiRaycastHit>& resultAppendList,
                                  const eng::UiSystem& ui) {
  TargetCamera();
  const glm::vec2 screen = ui.ScreenSize();
  // The far edges count as inside: at width 1080, x = 1080 passes and 1080.5 is rejected.
  if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x > screen.x || screenPoint.y > screen.y) return;
  const eng::Canvas* canvas = Owner().GetComponent<eng::Canvas>();
  if (!canvas) return;
  const auto& items = ui.DrawList();
  for (size_t i = 0; i < items.size(); ++i) {
    const eng::DrawItem& item = items[i];
    // The index runs over the whole draw list, so depths may have gaps: hits at entries 4 and 7
    // get depths 4 and 7.
    if (item.canvas != canvas || !Hit(ui, item, screenPoint)) continue;
    resultAppendList.push_back({item.graphic, static_cast<int32_t>(i), 0, canvas->sortingOrder, screenPoint});
  }
}

}  // namespace game
