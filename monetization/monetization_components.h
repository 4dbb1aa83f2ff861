#pragma once
namespace game {

// Registers the ad displays for templates: BannerAdaptProxy,
// RewardPlusProxy (field "adType") and RewardPlusBtnProxy (fields "AdType",
// "rewardX"). Safe to call more than once.
void RegisterMonetizationComponents();

}  // namespace game
