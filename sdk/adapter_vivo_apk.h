#pragma once
// The phone maker's ad adapter: the advertising operations, the SDK's
// initialisation, the exit dialog and two addresses go to the Vivo ad and
// union SDKs through the Java bridge; everything else is the base's.
//
// The Java side starts in the background when the adapter is made. Until it
// is ready (and for good when it cannot start: no Java runtime, no jar) every
// operation keeps the base's harmless behaviour; init() says once why.
//
// After initialisation one rewarded video is always loading or ready. Its
// load is retried after a failure, three attempts per request; each failure
// reports code 2, the third then the final "too many attempts" code 2.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/jni/java_bridge.h"
#include "sdk/adapter_base.h"

namespace game {

class SdkHost;
class VivoListener;
class UnifiedVivoRewardVideoAdListener;

class AdapterVivoApk : public AdapterBase {
 public:
  AdapterVivoApk();
  ~AdapterVivoApk() override;

  eng::jni::JObject vivoAdManager;
  eng::jni::JObject _rewardedAd;
  int32_t _rewardedAdRetryCnt = 0;
  bool _isRewardedAdReady = false;
  eng::jni::JObject _bannerAd;
  eng::jni::JObject _interstitialAd;
  eng::jni::JObject _nativeAd;
  int32_t rewardedAdIndex = 0;
  int32_t bannerAdIndex = 0;
  int32_t interstitialAdIndex = 0;
  int32_t customAdIndex = 0;
  eng::jni::JObject _nativeView;

  eng::Routine init() override;
  std::string getCommonUrl() const override;
  std::string getPrivacyUrl() const override;
  void showVideo(AdCallback cb) override;
  void showBanner() override;
  void hideBanner() override;
  void showInterstitialAd(AdCallback cb) override;
  void showCustomAd(glm::vec3 position, glm::vec2 size, AdCallback cb) override;
  void exitGame() override;
  void Step(double unscaledDelta) override;

  // The Java side answers (the VM, our classes, the SDK's host).
  bool Live() const { return live_; }
  // What the game draws for the SDK (null until Live).
  SdkHost* Host() const { return host_.get(); }
  // Ad-unit ids the requests used, in order (tests: the rotation).
  const std::vector<std::string>& RequestedIds() const { return requested_; }

 private:
  void createRewardedAd(bool autoPlay);
  void ReportRewarded(int code, const std::string& message);
  eng::jni::JObject Activity() const;
  eng::jni::JObject Params(const std::vector<std::string>& ids, int32_t& counter, bool banner);
  void PlaceView(const eng::jni::JObject& view, bool bottom);
  void OnUiThread(std::function<void()> work);
  void StartJava();
  bool BecomeLive();

  bool live_ = false;
  std::unique_ptr<SdkHost> host_;
  std::shared_ptr<UnifiedVivoRewardVideoAdListener> rewardedListener_;
  std::shared_ptr<VivoListener> interstitialListener_;
  std::shared_ptr<VivoListener> bannerListener_;
  std::shared_ptr<VivoListener> nativeListener_;
  std::shared_ptr<VivoListener> exitListener_;
  // Runnables handed to the UI thread, kept until they have run.
  struct UiTask {
    eng::jni::Proxy runnable;
    std::shared_ptr<std::atomic<bool>> ran;
  };
  std::vector<UiTask> uiWork_;
  std::vector<std::string> requested_;
};

}  // namespace game
