#pragma once
// On a panel that the bottom banner must not cover: while enabled, keeps the
// panel's bottom edge kBannerHeight above its anchors when the game shows the
// banner, and on them otherwise (the top edge always on its anchors).
#include "core/send.h"
#include "engine/scene/game_object.h"

namespace game {

class BannerAdaptProxy : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();

 private:
  void OnShowBanner(const Objs& objs);
};

}  // namespace game
