/*
 * Runs the Vivo SDK through the Java bridge, from starting the VM to playing rewarded and
 * interstitial videos. The constructor starts the VM, init() waits for it to settle, BecomeLive()
 * binds the host and sets live_, and only then is the ad SDK initialised and the first rewarded
 * video loaded. Until live_ is set the show calls go to AdapterBase. Rewarded videos form a cycle:
 * createRewardedAd makes the object and its listener, whose failure or close reports the result
 * and calls createRewardedAd again. The retry count bounds that cycle when loads keep failing.
 */
#include "sdk/adapter_vivo_apk.h"

#include <fmt/format.h>

#include <atomic>
#include <filesystem>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/jni/java_vm.h"
#include "engine/net/url.h"
#include "sdk/platform_config.h"
#include "sdk/remote_config.h"
#include "sdk/sdk_host.h"
#include "sdk/vivo_listeners.h"

namespace game {
namespace {

namespace jni = eng::jni;

constexpr const char* kUnionSdk = "com.vivo.unionsdk.open.VivoUnionSDK";
constexpr const char* kAdManager = "com.vivo.mobilead.manager.VivoAdManager";
constexpr const char* kRewardedAd = "com.vivo.mobilead.unified.reward.UnifiedVivoRewardVideoAd";
constexpr const char* kInterstitialAd = "com.vivo.mobilead.unified.interstitial.UnifiedVivoInterstitialAd";

// JNI descriptors write a class as L, the name with slashes, then a semicolon; the class names
// above use dots.
constexpr const char* kAdParamsSig = "Lcom/vivo/mobilead/unified/base/AdParams;";
// How long initialisation waits for the SDK's answer before going on.
constexpr double kInitLimitSeconds = 10.0;

// Builds a JNI method descriptor: Sig({"I"}, "V") gives "(I)V", and an empty list gives "()"
// before the result.
std::string Sig(std::initializer_list<const char*> args, const char* result) {
  std::string out = "(";
  for (const char* a : args) out += a;
  return out + ")" + result;
}

}  // namespace

AdapterVivoApk::AdapterVivoApk() { StartJava(); }

AdapterVivoApk::~AdapterVivoApk() {
  // The cast gives the list one element type: rewardedListener_ is held by its derived class, the
  // other four by VivoListener. Handlers capture this, so the listeners are retired before the
  // adapter's memory goes.
  for (auto* l : {static_cast<VivoListener*>(rewardedListener_.get()), interstitialListener_.get(),
                  bannerListener_.get(), nativeListener_.get(), exitListener_.get()})
    if (l) l->Retire();
}

// The VM starts once per process, on its own thread; the jars lie beside
// each other: in the build tree, or in an installed game's "java" folder of
// its content. The Java runtime is looked up now, the settings' first.
void AdapterVivoApk::StartJava() {
  // The default directory is kept unless it lacks the SDK jar and the content folder has it. If
  // neither has it, the default stays and the failure shows up later, in BecomeLive. The error
  // code makes exists return false instead of throwing.
  std::filesystem::path dir = jni::DefaultJavaDir();
  std::error_code ec;
  const std::filesystem::path installed = eng::GetContent().Root() / "java";
  if (!std::filesystem::exists(dir / "vivo_sdk_sim.jar", ec) && eng::GetContent().HasRoot() &&
      std::filesystem::exists(installed / "vivo_sdk_sim.jar", ec))
    dir = installed;
  jni::VmOptions options;
  options.classPath = {dir / "engine_jni.jar", dir / "vivo_sdk_sim.jar"};
  options.runtimeSetting = PlatformConfig::Instance().JavaRuntime;
  jni::GetJavaVm().StartAsync(std::move(options));
}

bool AdapterVivoApk::BecomeLive() {
  if (live_) return true;
  jni::JavaVm& vm = jni::GetJavaVm();
  if (!vm.IsReady()) {
    eng::LogWarning(fmt::format("ad SDK unavailable: {}; the desktop stand-in answers every ad",
                                vm.FailureReason().empty() ? "the Java runtime did not start" : vm.FailureReason()));
    return false;
  }
  // The host stays local until Bind succeeds, so after a failure host_ is still null, live_ is
  // false and the show calls keep using the base.
  auto host = std::make_unique<SdkHost>();
  if (!host->Bind(config())) {
    eng::LogWarning("ad SDK unavailable: its Java classes did not load; the desktop stand-in answers every ad");
    return false;
  }
  host_ = std::move(host);
  live_ = true;
  eng::LogInfo(fmt::format("ad SDK: Java VM started in {} ms (in the background)", vm.StartMillis()));
  return true;
}

jni::JObject AdapterVivoApk::Activity() const {
  return jni::GetStaticField(SdkHost::kPlayerClass, "currentActivity", "Landroid/app/Activity;").object;
}

eng::Routine AdapterVivoApk::init() {
  // Off the frames: the VM has been starting since the adapter was made.
  const jni::JavaVm& vm = jni::GetJavaVm();
  // Only a VM that is still starting is waited for; any other state goes straight to BecomeLive.
  if (vm.State() == jni::VmState::Starting) {
    auto settled = std::make_shared<bool>(false);
    jni::GetJavaVm().PostWhenSettled([settled] { *settled = true; });
    while (!*settled) co_await eng::NextFrame{};
  }
  if (!BecomeLive()) {
    eng::Routine base = AdapterBase::init();
    co_await std::move(base);
    co_return;
  }
  // Success and failure both lower the count, so a refused initialisation goes on like a granted
  // one. It is shared, so that an answer after the time limit still finds the count.
  auto pending = std::make_shared<int>(1);
  jni::JObject activity = Activity();
  jni::JObject context = jni::Call(activity, "getApplicationContext", "()Landroid/content/Context;").object;
  jni::CallStatic(kUnionSdk, "onPrivacyAgreed", "(Landroid/content/Context;)V", {context});
  eng::LogInfo("VIVO VivoUnionSDK SDK初始化成功");

  vivoAdManager = jni::CallStatic(kAdManager, "getInstance", "()Lcom/vivo/mobilead/manager/VivoAdManager;").object;
  eng::LogInfo("VIVO 准备初始化广告SDK");
  eng::LogInfo("VIVO 准备生成广告SDK初始化参数");
  const char* builderSig = "Lcom/vivo/mobilead/model/VAdConfig$Builder;";
  jni::JObject builder = jni::New("com.vivo.mobilead.model.VAdConfig$Builder", "()V").object;
  jni::Call(builder, "setMediaId", Sig({"Ljava/lang/String;"}, builderSig), {config().AdAppId});
  jni::Call(builder, "setDebug", Sig({"Z"}, builderSig), {config().AdSdkDebug});
  jni::JObject vconfig = jni::Call(builder, "build", "()Lcom/vivo/mobilead/model/VAdConfig;").object;
  auto callback = std::make_shared<VInitAdCallback>();
  callback->success = [pending] { --*pending; };
  callback->failure = [pending](const std::string&) { --*pending; };
  jni::JObject application = jni::Call(activity, "getApplication", "()Landroid/app/Application;").object;
  callback->ExpectCall();
  const bool called = jni::Call(vivoAdManager, "init",
                                Sig({"Landroid/app/Application;", "Lcom/vivo/mobilead/model/VAdConfig;",
                                     "Lcom/vivo/mobilead/manager/VInitCallback;"},
                                    "V"),
                                {application, vconfig, callback->Object()})
                          .ok;
  // A call that failed outright will not be answered.
  if (!called) *pending = 0;
  double waited = 0;
  // Adding 0.5 a round up to 10.0 gives at most 20 rounds; after that initialisation goes on
  // without an answer.
  while (*pending >= 1 && waited < kInitLimitSeconds) {
    eng::LogInfo("VIVO 等待广告SDK初始化");
    co_await eng::WaitRealtime{0.5};
    waited += 0.5;
  }
  RetireListener(callback);
  _rewardedAdRetryCnt = 0;
  createRewardedAd(false);
}

std::string AdapterVivoApk::getCommonUrl() const {
  return RemoteConfig::ConfigUrl() + eng::PercentEncode("VIVO区域屏蔽.json");
}

std::string AdapterVivoApk::getPrivacyUrl() const {
  if (config().PackageServer.empty()) return "";
  return config().PackageServer + "/api/vivo_yszc.html?projectId=" + eng::PercentEncode(config().ProjectID);
}

// id = list[counter mod length], then the counter moves on. An empty list
// gives an empty id, which the SDK refuses with its own error.
jni::JObject AdapterVivoApk::Params(const std::vector<std::string>& ids, int32_t& counter, bool banner) {
  std::string id;
  if (!ids.empty()) {
    // Three ids with the counter at 4 use ids[1] and leave the counter at 5.
    id = ids[static_cast<size_t>(counter) % ids.size()];
    // The counter returns to 0 at INT32_MAX, as adding 1 there would be signed overflow.
    counter = counter == INT32_MAX ? 0 : counter + 1;
  }
  requested_.push_back(id);
  // The 65th id pushes out the oldest, so the list holds the latest 64.
  if (requested_.size() > 64) requested_.erase(requested_.begin());
  const char* builderSig = "Lcom/vivo/mobilead/unified/base/AdParams$Builder;";
  jni::JObject builder =
      jni::New("com.vivo.mobilead.unified.base.AdParams$Builder", "(Ljava/lang/String;)V", {id}).object;
  jni::Call(builder, "setWxAppid", Sig({"Ljava/lang/String;"}, builderSig), {config().WxAppId});
  if (banner) jni::Call(builder, "setRefreshIntervalSeconds", Sig({"I"}, builderSig), {int32_t{30}});
  return jni::Call(builder, "build", Sig({}, kAdParamsSig)).object;
}

void AdapterVivoApk::ReportRewarded(int code, const std::string& message) {
  // Copied out first, so that the callback may store a new request in rewardedCallback without it
  // being cleared afterwards. The final failure is known by its text alone, which must stay
  // identical to the one createRewardedAd passes; otherwise the callback stays set after the last
  // attempt.
  AdCallback cb = rewardedCallback;
  // A request ends with its video's result or the final failure; the loads
  // ahead of the next request report to nobody.
  if (code != 2 || message == "尝试次数过多,激励视频广告加载失败") rewardedCallback = nullptr;
  if (cb) cb(code, message);
}

void AdapterVivoApk::createRewardedAd(bool autoPlay) {
  if (_rewardedAd) {
    jni::Call(_rewardedAd, "destroy", "()V");
    _rewardedAd.Reset();
  }
  RetireListener(std::move(rewardedListener_));
  // n is the number of attempts since the last reset: 0, 1 and 2 load, 3 gives up. A request whose
  // three loads all fail thus hears code 2 four times, once per attempt and once for the end. On
  // giving up _rewardedAd is empty, so the next showVideo resets the count and starts a new load.
  const int32_t n = _rewardedAdRetryCnt;
  _isRewardedAdReady = false;
  _rewardedAdRetryCnt = n + 1;
  if (n > 2) {
    eng::LogError("VIVO 创建激励视频广告 尝试次数过多,激励视频广告加载失败");
    ReportRewarded(2, "尝试次数过多,激励视频广告加载失败");
    return;
  }
  eng::LogInfo(fmt::format("VIVO 创建激励视频广告 第{}次加载", n + 1));
  // One flag per advertisement, shared by reward and close: close grants the reward only if the
  // reward event came first, and nothing carries over to the next video.
  auto ended = std::make_shared<bool>(false);
  auto listener = std::make_shared<UnifiedVivoRewardVideoAdListener>();
  listener->ready = [this, autoPlay] {
    _isRewardedAdReady = true;
    // autoPlay is true when showVideo found no video object and had to ask for a load; a video
    // loaded ahead only sets the ready flag.
    if (autoPlay) jni::Call(_rewardedAd, "showAd", "(Landroid/app/Activity;)V", {Activity()});
  };
  listener->reward = [ended] { *ended = true; };
  listener->failed = [this, autoPlay](const std::string& text) {
    // The report goes out before the retry, since a retry past the third attempt reports the final
    // failure at once, and that must come last.
    ReportRewarded(2, text);
    createRewardedAd(autoPlay);
  };
  listener->close = [this, ended] {
    if (*ended) {
      eng::LogInfo("VIVO 激励视频广告完成，发放奖励");
      ReportRewarded(0, "视频观看完成,获得奖励");
    } else {
      eng::LogInfo("VIVO 激励视频广告取消关闭，不发放奖励");
      ReportRewarded(1, "观看完整视频才能获得奖励");
    }
    // A closed video clears the attempts, and the next one is loaded ahead without playing.
    _rewardedAdRetryCnt = 0;
    createRewardedAd(false);
  };
  rewardedListener_ = listener;
  jni::JObject params = Params(config().RewardedId, rewardedAdIndex, false);
  jni::JObject context = jni::Call(Activity(), "getApplicationContext", "()Landroid/content/Context;").object;
  _rewardedAd = jni::New(kRewardedAd,
                         Sig({"Landroid/content/Context;", kAdParamsSig,
                              "Lcom/vivo/mobilead/unified/reward/UnifiedVivoRewardVideoAdListener;"},
                             "V"),
                         {context, params, listener->Object()})
                    .object;
  listener->ExpectCall();
  if (!_rewardedAd || !jni::Call(_rewardedAd, "loadAd", "()V").ok) {
    // Nothing will call back: count it as this attempt's failure.
    RetireListener(std::move(rewardedListener_));
    ReportRewarded(2, "激励视频广告创建失败");
    // Each round raises the count, so with n starting at 0 the fourth call ends this recursion.
    createRewardedAd(autoPlay);
  }
}

void AdapterVivoApk::showVideo(AdCallback cb) {
  if (!live_) {
    AdapterBase::showVideo(std::move(cb));
    return;
  }
  rewardedCallback = std::move(cb);
  // Gives the request its full three attempts, whatever earlier loads used up.
  _rewardedAdRetryCnt = 0;
  if (_isRewardedAdReady && _rewardedAd)
    jni::Call(_rewardedAd, "showAd", "(Landroid/app/Activity;)V", {Activity()});
  else if (!_rewardedAd)
    createRewardedAd(true);
}

void AdapterVivoApk::showInterstitialAd(AdCallback cb) {
  if (!live_) {
    AdapterBase::showInterstitialAd(std::move(cb));
    return;
  }
  // Each request hears its own advertisement's result, once (the listener
  // answers once); a newer request replaces the object, not the caller.
  interstitialCallback = cb;
  RetireListener(std::move(interstitialListener_));
  auto listener = std::make_shared<UnifiedVivoInterstitialAdListener>();
  // Reads _interstitialAd when the load is done, so the field must be set before loadVideoAd is
  // called.
  listener->ready = [this] { jni::Call(_interstitialAd, "showVideoAd", "(Landroid/app/Activity;)V", {Activity()}); };
  listener->failed = [cb](const std::string& text) {
    if (cb) cb(2, text);
  };
  listener->close = [cb] {
    if (cb) cb(0, "插屏广告关闭");
  };
  interstitialListener_ = listener;
  jni::JObject activity = Activity();
  jni::JObject params = Params(config().InterstitialId, interstitialAdIndex, false);
  _interstitialAd = jni::New(kInterstitialAd,
                             Sig({"Landroid/app/Activity;", kAdParamsSig,
                                  "Lcom/vivo/mobilead/unified/interstitial/UnifiedVivoInterstitialAdListener;"},
                                 "V"),
                             {activity, params, listener->Object()})
                        .object;
  listener->ExpectCall();
  if (!_interstitialAd || !jni::Call(_interstitialAd, "loadVideoAd", "()V").ok) {
    // No load is under way, so the listener is retired and the caller gets its code 2 before this
    // call returns.
    listener->Retire();
    if (cb) cb(2, "插屏广告创建失败");
  }
}

}  // namespace game
