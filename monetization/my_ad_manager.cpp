#include "monetization/my_ad_manager.h"

#include <fmt/format.h>

#include <memory>

#include "core/local_save.h"
#include "core/send.h"
#include "engine/core/log.h"
#include "goals/not_ads_mgr.h"
#include "sdk/platform_manager.h"

namespace game {
namespace {

// A stored or purchased value outside the enumeration counts as no removal.
RemoveADType ToRemoveType(int32_t value) {
  auto type = static_cast<RemoveADType>(value);
  if (eng::IsDefined(type)) return type;
  eng::LogWarning(fmt::format("REMOVE_AD_KEY holds {}, read as None", value));
  return RemoveADType::None;
}

}  // namespace

void MyAdManager::Init() {
  m_isRemoveAD = LocalSave::Get(keys::RemoveAdKey);
  removeADType = ToRemoveType(m_isRemoveAD);
}

void MyAdManager::SetIsRemoveAD(int32_t value) {
  m_isRemoveAD = value;
  LocalSave::Set(keys::RemoveAdKey, value);
}

bool MyAdManager::IsRemoveRewardAD(std::string_view) const { return removeADType == RemoveADType::Plus; }

void MyAdManager::RemoveAds(int32_t type) {
  if (m_isRemoveAD == static_cast<int32_t>(RemoveADType::Plus)) return;
  if (!eng::IsDefined(static_cast<RemoveADType>(type))) {
    eng::LogWarning(fmt::format("RemoveAds({}) is not a removal, ignored", type));
    return;
  }
  SetIsRemoveAD(type);
  removeADType = static_cast<RemoveADType>(type);
  eng::LogInfo("Remove Inter AD Success!");
  HideBannerAD();
}

void MyAdManager::ShowRewardAD(const std::string& adName, std::function<void()> doneCallBack,
                               std::function<void()> failedCallBack) {
  NotAdsMgr& notAds = NotAdsMgr::Instance();
  if (notAds.IsMaxRewardPlusCount(adName)) {
    if (showMsgTip) showMsgTip("Waiting to refresh!");
    return;
  }
  if (!notAds.CanSkipAD() && removeADType != RemoveADType::Plus) {
    AdName = adName;
    // An ad network may report more than once for one request (failed
    // loads, then a late success): the reward is granted once.
    // A failure is told once per request (the caller's notice), and only
    // while nothing was granted.
    auto rewarded = std::make_shared<bool>(false);
    auto failed = std::make_shared<bool>(false);
    PlatformManager::Instance().showVideo(
        [adName, rewarded, failed, done = std::move(doneCallBack), fail = std::move(failedCallBack)](
            int code, const std::string&) {
          if (*rewarded) return;
          if (code != 0) {
            // No video could be loaded: the player is told once per request
            // however often the network reports it; a video closed early
            // tells nothing. The caller hears of either failure once.
            if (!*failed) {
              *failed = true;
              if (code == kVideoNotLoaded) {
                if (auto& tip = MyAdManager::Instance().showMsgTip) tip("No Ad Ready!");
              }
              if (fail) fail();
            }
            return;
          }
          *rewarded = true;
          if (done) done();
          // Watched rewards count towards the daily cap as well, or the caps
          // would bind only players who bought the no-ads period.
          NotAdsMgr::Instance().AddRewardPlusCount(adName, 1);
        });
    return;
  }
  eng::LogInfo("Skip RewardAD! IsRemoveAD_" + eng::ToString(removeADType));
  if (doneCallBack) doneCallBack();
  notAds.AddRewardPlusCount(adName, 1);
}

void MyAdManager::ShowInterstitialAD() {
  if (NotAdsMgr::Instance().CanSkipAD()) return;
  if (removeADType == RemoveADType::None) {
    PlatformManager::Instance().showAd("interstitial");
    return;
  }
  eng::LogInfo("【Skip Inter! IsRemoveAD_" + eng::ToString(removeADType));
}

void MyAdManager::ShowBannerAD() {
  if (NotAdsMgr::Instance().CanSkipAD() || removeADType == RemoveADType::Plus) return;
  isBannerReady = false;
  PlatformManager::Instance().showBanner(false);
  showBanner = true;
  Send::SendMsg(SendType::OnBannerShow, {true});
}

void MyAdManager::HideBannerAD() {
  PlatformManager::Instance().hideBanner();
  showBanner = false;
  Send::SendMsg(SendType::OnBannerShow, {false});
}

}  // namespace game
