/*
 * Turns the ad SDK's Java callbacks into the actions stored on each listener. Bind creates a proxy
 * whose handler drops calls once done_ is set and passes the others to the derived Receive, which
 * picks a branch by method name; names it does not list are ignored. Branches that end a listener
 * go through Finish before running their action, so a call arriving from inside that action is
 * already shut out.
 */
#include "sdk/vivo_listeners.h"

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"

namespace game {
namespace {

std::string FirstText(const eng::jni::ProxyCall& call) { return call.texts.empty() ? std::string() : call.texts[0]; }
// Gives an empty object when the call has no arguments, so view actions must be ready to receive
// one.
eng::jni::JObject FirstArg(const eng::jni::ProxyCall& call) {
  return call.args.empty() ? eng::jni::JObject() : call.args[0];
}

// Actions are optional: an unset std::function would throw when called, so it is skipped here.
template <typename F, typename... Args>
void Run(const F& action, const Args&... args) {
  if (action) action(args...);
}

}  // namespace

// Binding in the constructor of the derived class: the handler reaches
// Receive only through the dispatcher, after construction has finished.
void VivoListener::Bind(const char* iface) {
  // The handler keeps a plain pointer to this listener, so the listener must outlive any delivery;
  // RetireListener exists to delay its release.
  proxy_ = eng::jni::Proxy::Create(
      iface,
      [this](const eng::jni::ProxyCall& call) {
        if (!done_) Receive(call);
      },
      eng::jni::Delivery::MainThread);
}

bool VivoListener::Finish() {
  if (done_) return false;
  done_ = true;
  return true;
}

// The empty task does no work; its capture holds a reference until the dispatcher discards it.
// Retire comes first, so calls that arrive in the meantime are dropped. A null listener is
// accepted and ignored.
void RetireListener(std::shared_ptr<VivoListener> listener) {
  if (!listener) return;
  listener->Retire();
  eng::GetDispatcher().Post([keep = std::move(listener)] {});
}

void UnifiedVivoRewardVideoAdListener::Receive(const eng::jni::ProxyCall& call) {
  const std::string& m = call.method;
  if (m == "onAdReady") {
    eng::LogInfo("VIVO 激励视频广告onAdReady");
    Run(ready);
  } else if (m == "onAdFailed") {
    eng::LogInfo("VIVO 激励视频广告onAdFailed: " + FirstText(call));
    if (Finish()) Run(failed, FirstText(call));
  } else if (m == "onAdClick") {
    eng::LogInfo("VIVO 激励视频广告onAdClick");
  } else if (m == "onAdShow") {
    eng::LogInfo("VIVO 激励视频广告onAdShow");
  } else if (m == "onAdClose") {
    eng::LogInfo("VIVO 激励视频广告onAdClose");
    // Closing ends the listener, so a reward call that arrives after it is not passed on.
    if (Finish()) Run(close);
  } else if (m == "onRewardVerify") {
    eng::LogInfo("VIVO 激励视频广告onRewardVerify");
    // The reward does not call Finish, because the close that follows must still get through to
    // its own action.
    Run(reward);
  }
}

void UnifiedVivoInterstitialAdListener::Receive(const eng::jni::ProxyCall& call) {
  const std::string& m = call.method;
  if (m == "onAdReady") {
    eng::LogInfo("VIVO 插屏广告onAdReady");
    Run(ready);
  } else if (m == "onAdFailed") {
    eng::LogInfo("VIVO 插屏广告onAdFailed: " + FirstText(call));
    if (Finish()) Run(failed, FirstText(call));
  } else if (m == "onAdClick") {
    eng::LogInfo("VIVO 插屏广告onAdClick");
  } else if (m == "onAdShow") {
    eng::LogInfo("VIVO 插屏广告onAdShow");
  } else if (m == "onAdClose") {
    eng::LogInfo("VIVO 插屏广告onAdClose");
    if (Finish()) Run(close);
  }
}

// Failure and closing have no action here: they only end the listener, after which a late
// onAdReady can no longer hand over a view.
void UnifiedVivoBannerAdListener::Receive(const eng::jni::ProxyCall& call) {
  const std::string& m = call.method;
  if (m == "onAdShow") {
    eng::LogInfo("VIVO 横幅广告onAdShow");
  } else if (m == "onAdFailed") {
    eng::LogInfo("VIVO 横幅广告onAdFailed:" + FirstText(call));
    Finish();
  } else if (m == "onAdReady") {
    eng::LogInfo("VIVO 横幅广告onAdReady");
    Run(ready, FirstArg(call));
  } else if (m == "onAdClick") {
    eng::LogInfo("VIVO 横幅广告onAdClick");
  } else if (m == "onAdClose") {
    eng::LogInfo("VIVO 横幅广告onAdClose");
    Finish();
  }
}

void UnifiedVivoNativeExpressAdListener::Receive(const eng::jni::ProxyCall& call) {
  const std::string& m = call.method;
  if (m == "onAdReady") {
    eng::LogInfo("VIVO 原生广告onAdReady................");
    Run(ready, FirstArg(call));
  } else if (m == "onAdFailed") {
    eng::LogInfo("VIVO 原生广告onAdFailed................" + FirstText(call));
    if (Finish()) Run(failed, FirstText(call));
  } else if (m == "onAdClick") {
    eng::LogInfo("VIVO 原生广告onAdClick................");
  } else if (m == "onAdShow") {
    eng::LogInfo("VIVO 原生广告onAdShow................");
  } else if (m == "onAdClose") {
    eng::LogInfo("VIVO 原生广告onAdClose................");
    // Closing passes the view along, so the action can tell which one to remove.
    if (Finish()) Run(close, FirstArg(call));
  }
}

void VInitAdCallback::Receive(const eng::jni::ProxyCall& call) {
  if (call.method == "suceess") {
    eng::LogInfo("VIVO 广告SDK初始化成功");
    if (Finish()) Run(success);
  } else if (call.method == "failed") {
    eng::LogInfo("广告SDK初始化失败 msg=" + FirstText(call));
    if (Finish()) Run(failure, FirstText(call));
  }
}

void VivoExitCallback::Receive(const eng::jni::ProxyCall& call) {
  if (call.method == "onExitCancel") {
    // Cancelling uses up the listener without running an action, so a confirm arriving later on
    // the same object cannot quit.
    Finish();
  } else if (call.method == "onExitConfirm") {
    eng::LogInfo("VIVO 退出游戏");
    if (Finish()) Run(quit);
  }
}

}  // namespace game
