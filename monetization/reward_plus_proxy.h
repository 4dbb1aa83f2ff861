#pragma once
// The free-reward counter displays. They sit here, beside the ad manager,
// because what they show depends on the purchased ad removal as well as on
// the counters and the no-ads period of NotAdsMgr.
#include <glm/glm.hpp>
#include <string>

#include "core/send.h"
#include "engine/scene/game_object.h"
#include "monetization/my_ad_manager.h"

namespace eng {
class Text;
}

namespace game {

// On a text element: "Number of free 7/10" or "Number of ads 7/10".
class RewardPlusProxy : public eng::Component {
 public:
  AdType adType = AdType::Spin;
  eng::Text* txtPlus = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();

 private:
  void OnRewadPlusCountChange(const Objs& objs);
};

// On a rewarded-action button with the children "imgAd" (the advertisement
// mark), "txt" (the label) and "txtTime" (the countdown to the next day):
// the advertisement look, the free look (label moved to rewardX), or the
// countdown once the action is capped for today.
class RewardPlusBtnProxy : public eng::Component {
 public:
  eng::GameObject* imgAD = nullptr;
  eng::Text* txtDes = nullptr;
  eng::Text* txtTime = nullptr;
  AdType adType = AdType::Spin;
  glm::vec2 originPos{0.0f};
  float rewardX = 0.0f;
  bool firstSkip = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void SetSkip(bool skip) { firstSkip = skip; }
  void Refresh(const std::string& text);

 private:
  void OnRewadPlusCountChange(const Objs& objs);
  void OnRefreshRewardPlus(const Objs& objs);
  void PlaceLabel(glm::vec2 position);
};

}  // namespace game
