#include "monetization/banner_adapt_proxy.h"

#include "engine/ui/rect_transform.h"
#include "monetization/my_ad_manager.h"

namespace game {
namespace {

// The vertical edges' distances from the anchors (bottom up, top down from
// the top anchor's line as a signed offset).
void SetVerticalOffsets(eng::RectTransform& rt, float bottom, float top) {
  glm::vec2 size = rt.SizeDelta();
  glm::vec2 pos = rt.AnchoredPosition();
  size.y = top - bottom;
  pos.y = bottom + size.y * rt.Pivot().y;
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
}

}  // namespace

void BannerAdaptProxy::OnEnable() {
  Refresh();
  Send::RegisterMsg(SendType::OnBannerShow, BroadcastCallBack(this, &BannerAdaptProxy::OnShowBanner));
}

void BannerAdaptProxy::OnDisable() {
  Send::UnregisterMsg(SendType::OnBannerShow, BroadcastCallBack(this, &BannerAdaptProxy::OnShowBanner));
}

void BannerAdaptProxy::OnShowBanner(const Objs&) { Refresh(); }

void BannerAdaptProxy::Refresh() {
  auto* rt = Owner().GetComponent<eng::RectTransform>();
  if (!rt) return;
  SetVerticalOffsets(*rt, MyAdManager::Instance().showBanner ? MyAdManager::kBannerHeight : 0.0f, 0.0f);
}

}  // namespace game
