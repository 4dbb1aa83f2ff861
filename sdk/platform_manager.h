#pragma once
// The platform layer between the game and the advertising SDK: the privacy
// gate at first start, the SDK's initialisation, the remote strategy, and
// from then on the named advertising moments ("placements") turned into
// sequences of concrete advertisements, on request, on timers and on click
// counts. Persistent; owns the one ad-network adapter and a screen overlay
// for the SDK's own dialogs.
//
// Strategy text: entries separated by ",", run left to right: "rewardedAd"
// (waits for the video), runs of "customAd" or of "interstitialAd" (started
// side by side, not waited for), "box" (the tap-the-box overlay, waited
// for). Anything else describes the placement and is skipped.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_mono.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/scene/weak_ref.h"
#include "sdk/adapter_base.h"
#include "sdk/platform_log.h"

namespace eng {
class ScrollRect;
}

namespace game {

class VideoBox;

class PlatformManager : public SingletonMonoBehavior<PlatformManager> {
 public:
  using Success = std::function<void()>;
  using Fail = std::function<void(const std::string& message)>;

  // Logical paths of the overlay's templates.
  static constexpr const char* kFirstStartTip = "sdk/FirstStartTip";
  static constexpr const char* kUserAgreement = "sdk/UserAgreement";
  static constexpr const char* kADTip = "sdk/ADTip";
  static constexpr const char* kLog = "sdk/Log";
  static constexpr const char* kPortraitBox = "sdk/PortraitBox";
  static constexpr const char* kLandscapeBox = "sdk/LandscapeBox";
  // The user agreement's text, under its template's root.
  static constexpr const char* kAgreementTextPath = "Scroll View/Viewport/Content/Content";
  // The log viewer's scrolling list, under its template's root.
  static constexpr const char* kLogScrollPath = "Scroll View";

  std::unique_ptr<AdapterBase> adapter = std::make_unique<AdapterBase>();
  int64_t _nearestVibrateTimestampMillisecond = 0;
  int64_t customAdLastTime = 0;
  int32_t customAdInterval = 1;
  bool openBanner = false;
  bool running = false;
  double time = 0;
  std::map<int32_t, std::string> intervalDict;
  int32_t clickTimes = 0;
  std::map<int32_t, std::string> clickDict;
  std::vector<eng::WeakRef<VideoBox>> boxList;
  int32_t currentBox = 0;
  int32_t videoCount = 0;
  // The log viewer and its list, made on the first opening.
  eng::WeakRef<eng::GameObject> logGo;
  eng::WeakRef<eng::ScrollRect> logScroll;

  // The adapter of this device (the phone maker's, or a test's).
  void SetAdapter(std::unique_ptr<AdapterBase> next) { adapter = std::move(next); }
  AdapterBase& Adapter() { return *adapter; }
  // The overlay all SDK dialogs go on.
  eng::GameObject* Overlay() const { return canvas_.Get(); }
  PlatformLog& Logs() { return log_; }
  const std::deque<std::string>& logList() const { return log_.Lines(); }

  // ---- start-up ----
  // Shows the privacy dialog when the terms are not yet accepted.
  void showFirstStartTip(eng::GameObject* layer = nullptr);
  // Waits for the agreement, then initialises the SDK.
  eng::Routine waitAgreement();
  eng::Routine initSDK();
  // Takes the selected mode's settings and its timed and click placements.
  void ApplyAdConfig();

  // ---- the privacy dialog's buttons ----
  void agreeAgreement();
  // Refusing leaves the game (the adapter's exit).
  void disagreeAgreement();
  void closeAgreementDialog();
  void ShowUserAgreement();
  void ShowPrivacyPolicy();
  bool AgreementDialogShown() const { return static_cast<bool>(dialog_); }

  // ---- placements ----
  void showAd(const std::string& scene, Success success = {}, Fail fail = {});
  void showAd(const std::string& scene, std::vector<std::string> adList, Success success = {}, Fail fail = {});
  void showVideo(AdCallback callback);
  void showBanner(bool force);
  void hideBanner();
  bool isBannerOpened() const;
  void showInterstitialAd(AdCallback callback);
  void showCustomAd(glm::vec3 position, glm::vec2 size, AdCallback callback);
  void addClickTimes();

  // ---- overlay ----
  void showTip(const std::string& msg);
  void openLogView();

  // ---- passed to the adapter ----
  void share(std::function<void(bool)> cb, std::string_view param) { adapter->share(std::move(cb), param); }
  bool hadShareAbility() const { return adapter->hadShareAbility(); }
  void tryShortcutIndesktop(std::function<void(bool)> cb) { adapter->tryShortcutIndesktop(std::move(cb)); }
  void trackEvent(std::string_view key, std::string_view param) { adapter->trackEvent(key, param); }
  bool hadRecordAbility() const { return adapter->hadRecordAbility(); }
  void startRecord() { adapter->startRecord(); }
  void endRecord() { adapter->endRecord(); }
  bool isRecording() const { return adapter->isRecording(); }
  void shareRecordVideo(std::function<void(bool)> cb) { adapter->shareRecordVideo(std::move(cb)); }
  bool needPrivacyAgreement() const { return adapter->needPrivacyAgreement(); }
  void exitGame() { adapter->exitGame(); }
  void triggerGC() { adapter->triggerGC(); }
  void login(std::function<void(bool)> cb) { adapter->login(std::move(cb)); }
  void showKeyboard(std::string_view field) { adapter->showKeyboard(field); }
  void hideKeyboard() { adapter->hideKeyboard(); }
  void pause();
  void resume();
  // At most one short vibration per 100 ms.
  void vibrateShort();

  // Once per frame: the log copy, the boxes, and while running the timed
  // placements, the back key and the adapter's own step.
  void Tick(const eng::Time& time);

  // Entries of a strategy text, empty ones dropped.
  static std::vector<std::string> SplitStrategy(const std::string& text);

 protected:
  void OnAwake() override;

 private:
  eng::Routine _showAd(std::vector<std::string> adList, Success success, Fail fail);
  eng::Routine _showMultiCustomAd(size_t count);
  eng::Routine _showMultiInterstitialAd(size_t count);
  eng::Routine HomeAd();
  eng::Routine RemoveAfter(eng::WeakRef<eng::GameObject> target, double seconds);
  void StartBox(std::function<void()> done);
  VideoBox* MakeBox(int32_t index);
  void ReadPlacements(const char* key, std::map<int32_t, std::string>& out);
  eng::GameObject* OnOverlay(const char* logical);

  eng::WeakRef<eng::GameObject> canvas_;
  eng::WeakRef<eng::GameObject> dialog_;
  PlatformLog log_;
};

}  // namespace game
