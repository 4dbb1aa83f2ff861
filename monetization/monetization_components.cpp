/*
 * Makes the ad and purchase components known to the engine by name, along with the fields a
 * template may set.
 */
#include "monetization/monetization_components.h"

#include "engine/scene/component_registry.h"
#include "monetization/banner_adapt_proxy.h"
#include "monetization/iap_wait_window.h"
#include "monetization/not_ads_window.h"
#include "monetization/reward_plus_proxy.h"

namespace game {

void RegisterMonetizationComponents() {
  eng::RegisterComponent<BannerAdaptProxy>("BannerAdaptProxy");
  eng::RegisterComponent<RewardPlusProxy>("RewardPlusProxy").Field("adType", &RewardPlusProxy::adType);
  // The field names are case-sensitive text: "AdType" here, "adType" above, though both fill a
  // member called adType.
  eng::RegisterComponent<RewardPlusBtnProxy>("RewardPlusBtnProxy")
      .Field("AdType", &RewardPlusBtnProxy::adType)
      .Field("rewardX", &RewardPlusBtnProxy::rewardX);
  eng::RegisterComponent<IAPWaitWindow>("IAPWaitWindow");
  eng::RegisterComponent<NotAdsWindow>("NotAdsWindow");
}

}  // namespace game
