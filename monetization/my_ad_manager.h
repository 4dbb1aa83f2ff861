#pragma once
// The game's one entry to advertising. Rewarded requests are refused at an
// action's daily cap, granted at once while ads are removed (Plus) or the
// no-ads period runs, and otherwise played through the platform manager;
// only a video watched to the end (code 0) rewards. Interstitials and the
// banner follow the purchased removal and the no-ads period.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "engine/core/enum_reflect.h"
#include "monetization/ad_keys.h"

namespace game {

// Purchased ad removal: Inter removes interstitials; Plus removes
// interstitials, the banner and rewarded videos (rewards come without one).
FACTORY_ENUM(RemoveADType, None = 0, Inter = 1, Plus = 2)

// The rewarded actions; a request carries the member's name ("Spin"), which
// is also the name of its daily counter.
FACTORY_ENUM(AdType, fly = 0, Offline = 1, Prestige = 2, Spin = 3, TipGift = 4, skip_unlock_time = 5, FreeUpgrade = 6,
             FreeFarmBuilding = 7, FreeDiamond = 8, FreeCeoUpgrade = 9, SPWorker = 10)

class MyAdManager : public Singleton<MyAdManager> {
 public:
  static constexpr std::string_view REMOVE_AD_KEY = keys::RemoveAdKey.name;
  // The offset panels keep above the banner while it shows.
  static constexpr float kBannerHeight = 80.0f;
  // The video result code of an advertisement that could not be loaded.
  static constexpr int kVideoNotLoaded = 2;

  int32_t m_isRemoveAD = 0;
  RemoveADType removeADType = RemoveADType::None;
  std::string AdName;
  bool isBannerReady = false;
  bool showBanner = false;
  std::function<void()> rewardDoneCallBack;
  // Windows: the one-line notice (MsgTipWindow.ShowTip) with a language key.
  std::function<void(std::string_view key)> showMsgTip;

  void Init();
  int32_t IsRemoveAD() const { return m_isRemoveAD; }
  void SetIsRemoveAD(int32_t value);
  bool IsRemoveRewardAD(std::string_view type) const;
  // A purchased removal; nothing lowers Plus.
  void RemoveAds(int32_t type);

  // Only a video watched to the end rewards (doneCallBack); a failed or
  // skipped one calls failedCallBack once per request and grants nothing.
  void ShowRewardAD(const std::string& adName, std::function<void()> doneCallBack,
                    std::function<void()> failedCallBack = {});
  void ShowInterstitialAD();
  void ShowBannerAD();
  void HideBannerAD();

  bool IsInterADReady() const { return true; }
  bool IsInterADTimeReady() const { return true; }
  bool IsRewardADReady() const { return true; }
  bool IsBannerADReady() const { return true; }
};

}  // namespace game
