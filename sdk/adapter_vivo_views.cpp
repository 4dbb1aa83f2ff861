// The Vivo adapter's views: the banner at the bottom, native advertisements
// in the middle, the exit dialog, and the work the phone's UI thread does.
#include <fmt/format.h>

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"
#include "sdk/adapter_vivo_apk.h"
#include "sdk/platform_config.h"
#include "sdk/sdk_host.h"
#include "sdk/vivo_listeners.h"

namespace game {
namespace {

namespace jni = eng::jni;

constexpr const char* kBannerAd = "com.vivo.mobilead.unified.banner.UnifiedVivoBannerAd";
constexpr const char* kNativeAd = "com.vivo.mobilead.unified.nativead.UnifiedVivoNativeExpressAd";
constexpr const char* kRelativeLayout = "android.widget.RelativeLayout";
constexpr const char* kLayoutParams = "android.widget.RelativeLayout$LayoutParams";

// Reads the rule's number from the RelativeLayout class itself, so that none has to be written
// down here.
int32_t Rule(const char* name) {
  return static_cast<int32_t>(jni::GetStaticField(kRelativeLayout, name, "I").integer);
}

}  // namespace

// Java work for the UI thread. It touches only the Java objects it was
// given (the adapter's fields belong to the main thread); its runnable is
// kept until it has run.
void AdapterVivoApk::OnUiThread(std::function<void()> work) {
  // Atomic, because the UI thread sets it and the main thread reads it. Each call first drops the
  // tasks already marked, so the latest ones stay in the list until a later call.
  auto ran = std::make_shared<std::atomic<bool>>(false);
  uiWork_.erase(std::remove_if(uiWork_.begin(), uiWork_.end(),
                               [](const UiTask& t) { return t.ran->load(); }),
                uiWork_.end());
  jni::Proxy runnable = jni::Proxy::Create(
      "java.lang.Runnable",
      [work = std::move(work), ran](const jni::ProxyCall&) {
        // exchange returns the old value, so a runnable called twice does its work once.
        if (ran->exchange(true)) return;
        work();
      },
      jni::Delivery::JavaThread);
  if (!runnable) return;
  // Stored before it is handed over, because runOnUiThread may run it at once or only after this
  // function's own handle has gone.
  uiWork_.push_back({runnable, ran});
  jni::Call(Activity(), "runOnUiThread", "(Ljava/lang/Runnable;)V", {runnable.Object()});
}

void AdapterVivoApk::PlaceView(const jni::JObject& view, bool bottom) {
  jni::JObject activity = Activity();
  // Looked up here and captured by value, so the work on the UI thread needs no adapter field. A
  // bottom view uses one rule, a centred view the other two; those not used stay 0.
  const int32_t bottomRule = bottom ? Rule("ALIGN_PARENT_BOTTOM") : 0;
  const int32_t centerH = bottom ? 0 : Rule("CENTER_HORIZONTAL");
  const int32_t centerV = bottom ? 0 : Rule("CENTER_VERTICAL");
  if (host_) host_->ExpectRequest();
  OnUiThread([activity, view, bottom, bottomRule, centerH, centerV] {
    jni::JObject params = jni::New(kLayoutParams, "(II)V", {int32_t{-1}, int32_t{-2}}).object;
    if (bottom) {
      jni::Call(params, "addRule", "(I)V", {bottomRule});
    } else {
      jni::Call(params, "addRule", "(I)V", {centerH});
      jni::Call(params, "addRule", "(I)V", {centerV});
    }
    jni::Call(activity, "addContentView", "(Landroid/view/View;Landroid/view/ViewGroup$LayoutParams;)V",
              {view, params});
  });
}

void AdapterVivoApk::showBanner() {
  if (!live_) {
    AdapterBase::showBanner();
    return;
  }
  // Ends the former banner first, so that at most one is held at a time.
  hideBanner();
  jni::JObject params = Params(config().BannerId, bannerAdIndex, true);
  auto listener = std::make_shared<UnifiedVivoBannerAdListener>();
  listener->ready = [this](const jni::JObject& view) { PlaceView(view, true); };
  // hideBanner returns early when there is no banner object, as after a failed creation; the old
  // listener is still held then and is retired here.
  RetireListener(std::move(bannerListener_));
  bannerListener_ = listener;
  // Made here rather than on the UI thread, so a hide right after a show
  // finds the banner; its view still goes on screen from the UI thread.
  _bannerAd = jni::New(kBannerAd,
                       "(Landroid/app/Activity;Lcom/vivo/mobilead/unified/base/AdParams;"
                       "Lcom/vivo/mobilead/unified/banner/UnifiedVivoBannerAdListener;)V",
                       {Activity(), params, listener->Object()})
                  .object;
  listener->ExpectCall();
  if (_bannerAd) jni::Call(_bannerAd, "loadAd", "()V");
}

void AdapterVivoApk::hideBanner() {
  if (!live_) {
    AdapterBase::hideBanner();
    return;
  }
  // A second hide, or one before any banner was made, ends here.
  if (!_bannerAd) return;
  RetireListener(std::move(bannerListener_));
  // The field is emptied at once while the destruction waits for the UI thread. The lambda's copy
  // keeps the Java object until then, and a new banner can be stored meanwhile.
  jni::JObject banner = std::move(_bannerAd);
  _bannerAd.Reset();
  if (host_) host_->ExpectRequest();
  OnUiThread([banner] { jni::Call(banner, "destroy", "()V"); });
}

// position and size are only passed on to the base; once the SDK is live, PlaceView centres the
// view by layout rules.
void AdapterVivoApk::showCustomAd(glm::vec3 position, glm::vec2 size, AdCallback cb) {
  if (!live_) {
    AdapterBase::showCustomAd(position, size, std::move(cb));
    return;
  }
  customCallback = cb;
  if (_nativeView) {
    jni::JObject view = std::move(_nativeView);
    _nativeView.Reset();
    if (host_) host_->ExpectRequest();
    OnUiThread([view] { jni::Call(view, "destroy", "()V"); });
  }
  RetireListener(std::move(nativeListener_));
  auto listener = std::make_shared<UnifiedVivoNativeExpressAdListener>();
  listener->ready = [this](const jni::JObject& view) {
    // Remembered so that a new request can destroy a view that is still up.
    _nativeView = view;
    PlaceView(view, false);
  };
  listener->failed = [cb](const std::string& text) {
    if (cb) cb(2, text);
  };
  listener->close = [this, cb](const jni::JObject& view) {
    jni::Call(view, "destroy", "()V");
    // Cleared before the callback runs: a callback that asks for the next advertisement then finds
    // no old view and doesn't destroy this one a second time.
    _nativeView.Reset();
    if (cb) cb(0, "原生广告关闭");
  };
  nativeListener_ = listener;
  jni::JObject params = Params(config().CustomId, customAdIndex, false);
  _nativeAd = jni::New(kNativeAd,
                       "(Landroid/app/Activity;Lcom/vivo/mobilead/unified/base/AdParams;"
                       "Lcom/vivo/mobilead/unified/nativead/UnifiedVivoNativeExpressAdListener;)V",
                       {Activity(), params, listener->Object()})
                  .object;
  listener->ExpectCall();
  if (!_nativeAd || !jni::Call(_nativeAd, "loadAd", "()V").ok) {
    // The caller hears this failure before showCustomAd returns, so whatever its callback touches
    // must exist before the call.
    listener->Retire();
    if (cb) cb(2, "原生广告创建失败");
  }
}

void AdapterVivoApk::exitGame() {
  if (!live_) {
    AdapterBase::exitGame();
    return;
  }
  // While the dialog is up a repeated request does nothing, so the listener that waits for its
  // answer isn't replaced.
  if (host_ && host_->ExitDialogShown()) return;
  auto listener = std::make_shared<VivoExitCallback>();
  // Leaving goes through the base's exit handler, the same way as on the desktop.
  listener->quit = [this] { AdapterBase::exitGame(); };
  RetireListener(std::move(exitListener_));
  exitListener_ = listener;
  if (!jni::CallStatic("com.vivo.unionsdk.open.VivoUnionSDK", "exit",
                       "(Landroid/app/Activity;Lcom/vivo/unionsdk/open/VivoExitCallback;)V",
                       {Activity(), listener->Object()})
           .ok) {
    // No dialog can ask: leave as the desktop does.
    AdapterBase::exitGame();
  }
}

void AdapterVivoApk::Step(double unscaledDelta) {
  // host_ is null until BecomeLive succeeds, so frames before that do nothing here.
  if (host_) host_->Step(unscaledDelta);
}

}  // namespace game
