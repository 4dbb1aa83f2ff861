/*
 * Runs the ad layer's start-up and its per-frame work. waitAgreement holds initSDK back until the
 * terms are accepted; initSDK then readies the adapter, awaits the remote configuration, takes
 * over its ad settings and sets running. While running is set, Tick and addClickTimes match the
 * running time and the click count against the two placement tables and hand due strategies to
 * showAd.
 */
#include "sdk/platform_manager.h"

#include <fmt/format.h>

#include <cmath>

#include "core/co_delegator.h"
#include "core/local_save.h"
#include "core/settings_mgr.h"
#include "core/time_mgr.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "sdk/json_value.h"
#include "sdk/remote_config.h"
#include "sdk/sdk_keys.h"
#include "sdk/video_box.h"

namespace game {

eng::Routine PlatformManager::waitAgreement() {
  while (LocalSave::Get(keys::AgreeUserAgreement) == 0) co_await eng::NextFrame{};
  co_await eng::WaitSeconds{0.5};
  eng::Routine sdk = initSDK();
  co_await std::move(sdk);
}

eng::Routine PlatformManager::initSDK() {
  eng::Routine init = adapter->init();
  co_await std::move(init);
  eng::Routine config = RemoteConfig::Instance().initConfig(*adapter);
  co_await std::move(config);
  // Must come before resume, which sets running: timed and click placements then start with the
  // selected mode's tables.
  ApplyAdConfig();
  resume();
  CoDelegator::Start(HomeAd(), "home");
}

void PlatformManager::ApplyAdConfig() {
  RemoteConfig& remote = RemoteConfig::Instance();
  customAdInterval = remote.getAdConfig<int32_t>("CustomAdInterval", customAdInterval);
  openBanner = remote.getAdConfig<bool>("OpenBanner", false);
  ReadPlacements("Interval", intervalDict);
  ReadPlacements("Click", clickDict);
}

eng::Routine PlatformManager::HomeAd() {
  co_await eng::WaitSeconds{3.0};
  showAd("home");
}

// [number, strategy text] pairs of the selected mode. Numbers must be above
// 0 (they divide the running time and the click count); a repeated number
// keeps its last text.
void PlatformManager::ReadPlacements(const char* key, std::map<int32_t, std::string>& out) {
  // Cleared first, so a malformed list leaves no placements from an earlier configuration.
  out.clear();
  const nlohmann::json list = RemoteConfig::Instance().getAdConfig<nlohmann::json>(key, nlohmann::json::array());
  if (!list.is_array()) {
    eng::LogWarning(fmt::format("conf {} is not a list, no {} placements", key, key));
    return;
  }
  for (const auto& entry : list) {
    // Both stay empty unless the entry is an array of at least two elements, so the check below
    // catches wrong shapes and failed conversions alike.
    std::optional<int32_t> number;
    std::optional<std::string> text;
    if (entry.is_array() && entry.size() >= 2) {
      number = JsonToInt(entry[0]);
      text = JsonToText(entry[1]);
    }
    if (!number || *number <= 0 || !text) {
      eng::LogWarning(fmt::format("conf {} entry {} is not [number above 0, text], skipped", key, entry.dump()));
      continue;
    }
    if (out.count(*number)) eng::LogWarning(fmt::format("conf {} repeats {}, the last text is used", key, *number));
    out[*number] = *text;
  }
}

void PlatformManager::showVideo(AdCallback callback) {
  ++videoCount;
  RemoteConfig& remote = RemoteConfig::Instance();
  // Equality makes this fire once: with the default 3, on the third call. Requests are counted,
  // not finished videos.
  if (videoCount == remote.getConfig<int32_t>("TrackVideoCount", 3))
    CoDelegator::Start(remote.trackUCEvent(67), "trackUCEvent");
  adapter->showVideo(std::move(callback));
}

void PlatformManager::showBanner(bool force) {
  if (force || isBannerOpened()) adapter->showBanner();
}

void PlatformManager::hideBanner() { adapter->hideBanner(); }

bool PlatformManager::isBannerOpened() const { return openBanner && adapter->isBannerOpened(); }

void PlatformManager::showInterstitialAd(AdCallback callback) { adapter->showInterstitialAd(std::move(callback)); }

void PlatformManager::showCustomAd(glm::vec3 position, glm::vec2 size, AdCallback callback) {
  const int64_t now = TimeMgr::GetTimeStamp(false);
  // Whole seconds, rounded down: with an interval of 2, a call after 1999 ms counts as 1 and is
  // refused with 1 second left.
  const int64_t elapsed = (now - customAdLastTime) / 1000;
  if (elapsed >= customAdInterval) {
    customAdLastTime = now;
    adapter->showCustomAd(position, size, std::move(callback));
    return;
  }
  if (callback) callback(1, fmt::format("广告冷却中,剩余冷却时间:{}秒", customAdInterval - elapsed));
}

void PlatformManager::addClickTimes() {
  ++clickTimes;
  eng::LogInfo(fmt::format("点击次数:{}", clickTimes));
  // Clicks made while paused still count towards the multiples but start nothing.
  if (!running) return;
  // With keys 5 and 6, click 30 starts both, the smaller key first.
  for (const auto& [count, text] : clickDict)
    if (count != 0 && clickTimes % count == 0) showAd(fmt::format("{}次点击广告", count), SplitStrategy(text));
}

void PlatformManager::pause() {
  running = false;
  adapter->pause();
}

void PlatformManager::resume() {
  running = true;
  adapter->resume();
}

void PlatformManager::vibrateShort() {
  // The player's vibration switch (settings window).
  if (!SettingsMgr::Instance().OpenVibrate()) return;
  const int64_t now = TimeMgr::GetTimeStamp(false);
  // Ignored calls leave the timestamp alone, so rapid taps still vibrate each time more than 100
  // ms have passed.
  if (now - _nearestVibrateTimestampMillisecond <= 100) return;
  _nearestVibrateTimestampMillisecond = now;
  adapter->vibrate("light");
}

void PlatformManager::Tick(const eng::Time& frame) {
  log_.Collect();
  for (const auto& box : boxList)
    if (VideoBox* b = box.Get()) b->Step(static_cast<float>(frame.Delta()));
  // Placed ahead of the running check, so the adapter keeps stepping while placements are paused.
  adapter->Step(frame.UnscaledDelta());
  if (!running) return;
  const double old = time;
  time += frame.Delta();
  // The remainder grows within an interval and falls when a multiple is passed: for 30, going from
  // 59.99 to 60.01 turns 29.99 into 0.01, so the placement is due.
  for (const auto& [seconds, text] : intervalDict)
    if (std::fmod(old, seconds) > std::fmod(time, seconds))
      showAd(fmt::format("{}秒间隔广告", seconds), SplitStrategy(text));
  if (eng::GetInput().BackPressed()) adapter->exitGame();
  adapter->update();
}

}  // namespace game
