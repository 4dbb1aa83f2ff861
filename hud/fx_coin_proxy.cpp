/*
 * Flies a pooled icon across its parent panel in two tweened legs. Spawn converts both screen
 * points to panel positions, resets what an earlier use left behind and starts the burst; its
 * completion calls FlyToTarget, whose own completion calls Arrive, which returns the object to the
 * pool. Both legs share one tween handle, so starting a leg stops the one before.
 */
#include "hud/fx_coin_proxy.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/motion/component_tweens.h"
#include "engine/ui/rect_transform.h"
#include "refdata/object_pool.h"
#include "ui/util_ui.h"

namespace game {

void FxCoinProxy::Awake() { imgCoin = Util::GetChildControl<eng::Image>(&Owner(), "imgIcon"); }

// The completion callbacks capture a bare this, so the tween must not outlive the component.
void FxCoinProxy::OnDestroy() { tweener.Kill(); }

void FxCoinProxy::SetIcon(std::string_view spriteName) { Util::SetSprite(imgCoin, spriteName, "UI"); }

glm::vec2 FxCoinProxy::ToPanel(const glm::vec2& screen) const {
  const eng::Transform* parent = GetTransform().Parent();
  if (!parent) return screen;
  const glm::vec4 local = parent->WorldToLocal() * glm::vec4(screen, 0.0f, 1.0f);
  const auto* rect = parent->Owner().GetComponent<eng::RectTransform>();
  const glm::vec2 centre = rect ? rect->LocalRect().Center() : glm::vec2(0.0f);
  // Spawn anchors the icon at the panel's middle, so positions count from there: local (700, 300)
  // with a rect centre of (500, 300) becomes (200, 0).
  return glm::vec2(local) - centre;
}

void FxCoinProxy::Spawn(const glm::vec2& startScreen, const glm::vec2& targetScreen, float radius, float scale) {
  auto* rect = Owner().GetComponent<eng::RectTransform>();
  if (!rect) return;
  rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
  GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  GetTransform().SetLocalScale(glm::vec3(std::isfinite(scale) ? scale : 1.0f));
  spawnPos = ToPanel(startScreen);
  targetPos = ToPanel(targetScreen);
  rect->SetAnchoredPosition(spawnPos);
  canCollect = false;
  // A burst point straight above the start, turned about it by a whole angle.
  const float angle = static_cast<float>(eng::GetViewRandom().RangeInclusive(0, 359)) * 3.14159265f / 180.0f;
  const float r = (std::isfinite(radius) ? radius : 0.0f) * kUnitPixels;
  flyPos = spawnPos + glm::vec2(-std::sin(angle), std::cos(angle)) * r;
  // Half a second per unit: a radius of 2 puts the point 200 pixels away and the burst lasts 1
  // second.
  const float burst = glm::length(flyPos - spawnPos) / kUnitPixels * 0.5f;
  tweener.Kill();
  tweener = eng::DoAnchorPos(*rect, flyPos, burst).OnComplete([this] { FlyToTarget(); });
}

void FxCoinProxy::FlyToTarget() {
  auto* rect = Owner().GetComponent<eng::RectTransform>();
  if (!rect) return;
  canCollect = true;
  tweener.Kill();
  // Measured from the current position, so a restart covers just the rest of the way: 1000 pixels
  // are 10 units, or 2 seconds at speed 5.
  const float distance = glm::length(targetPos - rect->AnchoredPosition()) / kUnitPixels;
  const float duration = speed > 0 ? distance / speed : 0.0f;
  tweener = eng::DoAnchorPos(*rect, targetPos, duration).OnComplete([this] { Arrive(); });
}

void FxCoinProxy::OnPointerDown(const eng::PointerEventData&) {
  if (canCollect) FlyToTarget();
}

void FxCoinProxy::Arrive() {
  canCollect = false;
  ObjectPool::Instance().Recycle(&Owner(), false);
}

}  // namespace game
