/*
 * Gives the adapter operations defaults that need no advertising SDK, for the desktop and for a
 * derived adapter to fall back on. Interstitial, custom, share and shortcut requests call back
 * before they return, while showVideo goes through PostToMain and answers later. Work posted that
 * way is tied to alive_, which goes with the adapter and so turns waiting work into nothing. The
 * config addresses are RemoteConfig's base address followed by encoded names.
 */
#include "sdk/adapter_base.h"

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/net/url.h"
#include "sdk/platform_config.h"
#include "sdk/remote_config.h"

namespace game {
namespace {

// Codes other than 0 and 1 all get the load-failure text.
const char* VideoMessage(int code) {
  switch (code) {
    case 0:
      return "编辑器环境只打印log直接给奖励";
    case 1:
      return "观看完整视频才能获得奖励";
    default:
      return "尝试次数过多,激励视频广告加载失败";
  }
}

}  // namespace

// The int's value is never read; only the pointer's lifetime counts.
AdapterBase::AdapterBase() : alive_(std::make_shared<int>(0)) {}
AdapterBase::~AdapterBase() = default;

void AdapterBase::PostToMain(std::function<void()> work) {
  // The queued work holds a weak pointer, since a shared one would keep the token alive and the
  // test below would always pass.
  eng::GetDispatcher().Post([alive = std::weak_ptr<int>(alive_), work = std::move(work)] {
    if (alive.lock()) work();
  });
}

const PlatformConfig& AdapterBase::config() const { return PlatformConfig::Instance(); }

eng::Routine AdapterBase::init() {
  eng::LogInfo("编辑器环境 SDK 初始化");
  co_return;
}

// The names are settings and may hold spaces or Chinese: encoded, they
// stay one path segment each.
std::string AdapterBase::getCommonUrl() const {
  return RemoteConfig::ConfigUrl() + eng::PercentEncode("通用区域屏蔽.json");
}

std::string AdapterBase::getConfigUrl() const {
  return RemoteConfig::ConfigUrl() + eng::PercentEncode(config().ProjectPathName()) + "/" +
         eng::PercentEncode(config().PackageName + ".json");
}

std::string AdapterBase::getPrivacyUrl() const { return ""; }
std::string AdapterBase::getLaunchOptions() const { return launchOptions_; }

void AdapterBase::showVideo(AdCallback cb) {
  eng::LogInfo("编辑器环境只打印log,显示video");
  rewardedCallback = cb;
  // The code is fixed at the request, so a SetVideoResult made before the answer affects only
  // later videos. The callback travels with it, so a second request doesn't take over the first
  // one's answer.
  const int code = videoResult_;
  PostToMain([cb = std::move(cb), code] {
    if (cb) cb(code, VideoMessage(code));
  });
}

void AdapterBase::showBanner() { eng::LogInfo("显示banner"); }
void AdapterBase::hideBanner() { eng::LogInfo("隐藏baner"); }
bool AdapterBase::isBannerOpened() const { return true; }

void AdapterBase::showInterstitialAd(AdCallback cb) {
  eng::LogInfo("编辑器环境只打印log,显示Interstitial");
  if (cb) cb(0, "编辑器环境只打印log直接回调");
}

void AdapterBase::showCustomAd(glm::vec3, glm::vec2, AdCallback cb) {
  eng::LogInfo("编辑器环境只打印log,显示Custom");
  if (cb) cb(0, "编辑器环境只打印log直接回调");
}

void AdapterBase::share(std::function<void(bool)> cb, std::string_view) {
  eng::LogInfo("开始拉起分享了");
  if (cb) cb(true);
}

bool AdapterBase::hadShareAbility() const { return true; }
void AdapterBase::trackEvent(std::string_view, std::string_view param) {
  eng::LogInfo("发起了事件追踪" + std::string(param));
}

void AdapterBase::tryShortcutIndesktop(std::function<void(bool)> cb) {
  if (cb) cb(true);
  eng::LogInfo("尝试添加图标到桌面");
}

bool AdapterBase::hadRecordAbility() const { return false; }
void AdapterBase::startRecord() {}
void AdapterBase::endRecord() {}
bool AdapterBase::isRecording() const { return false; }
void AdapterBase::shareRecordVideo(std::function<void(bool)> cb) {
  if (cb) cb(true);
}
bool AdapterBase::needPrivacyAgreement() const { return true; }
void AdapterBase::vibrate(std::string_view) {}
void AdapterBase::triggerGC() { eng::LogInfo("触发了gc"); }

void AdapterBase::exitGame() {
  // Without a handler the call does nothing.
  if (exitHandler_) exitHandler_();
}

void AdapterBase::login(std::function<void(bool)>) {}
void AdapterBase::pause() {}
void AdapterBase::resume() {}
void AdapterBase::update() {}
void AdapterBase::showKeyboard(std::string_view) {}
void AdapterBase::hideKeyboard() {}
void AdapterBase::onApplicationQuit() {}
void AdapterBase::Step(double) {}
// The query (the privacy page's project id) stays out of the log.
void AdapterBase::openUrl(std::string_view url) {
  // With no '?' in the address find gives npos, and substr then takes the whole text.
  eng::LogInfo("open url: " + std::string(url.substr(0, url.find('?'))));
}

}  // namespace game
