#pragma once
// The ad SDK's listener interfaces, implemented for the Vivo adapter. Each
// is a Java proxy whose calls arrive on the main thread; every method logs
// its fixed line and then runs the action the adapter set (none: nothing).
//
// A listener answers once: after its first result (failed, closed; for
// initialisation success or failure; for the exit dialog either answer) or
// after Retire(), later calls are ignored. A listener that is still running
// one of its actions may be replaced safely: the adapter retires it and the
// dispatcher frees it on a later frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/jni/java_bridge.h"

namespace game {

class VivoListener {
 public:
  virtual ~VivoListener() = default;
  // The Java object to hand to the SDK; empty when the proxy failed (logged).
  const eng::jni::JObject& Object() const { return proxy_.Object(); }
  explicit operator bool() const { return static_cast<bool>(proxy_); }
  void Retire() { done_ = true; }
  // The SDK will answer this listener (a load, the initialisation): frame
  // loops off real time wait for the answer.
  void ExpectCall() { proxy_.ExpectCall(); }

 protected:
  void Bind(const char* iface);
  // True for the first result; false when one was already given.
  bool Finish();
  bool Done() const { return done_; }

 private:
  virtual void Receive(const eng::jni::ProxyCall& call) = 0;
  eng::jni::Proxy proxy_;
  bool done_ = false;
};

using Action = std::function<void()>;
using TextAction = std::function<void(const std::string& text)>;
using ViewAction = std::function<void(const eng::jni::JObject& view)>;

class UnifiedVivoRewardVideoAdListener : public VivoListener {
 public:
  static constexpr const char* kInterface = "com.vivo.mobilead.unified.reward.UnifiedVivoRewardVideoAdListener";
  Action ready, close, reward;
  TextAction failed;
  UnifiedVivoRewardVideoAdListener() { Bind(kInterface); }

 private:
  void Receive(const eng::jni::ProxyCall& call) override;
};

class UnifiedVivoInterstitialAdListener : public VivoListener {
 public:
  static constexpr const char* kInterface =
      "com.vivo.mobilead.unified.interstitial.UnifiedVivoInterstitialAdListener";
  Action ready, close;
  TextAction failed;
  UnifiedVivoInterstitialAdListener() { Bind(kInterface); }

 private:
  void Receive(const eng::jni::ProxyCall& call) override;
};

class UnifiedVivoBannerAdListener : public VivoListener {
 public:
  static constexpr const char* kInterface = "com.vivo.mobilead.unified.banner.UnifiedVivoBannerAdListener";
  ViewAction ready;
  UnifiedVivoBannerAdListener() { Bind(kInterface); }

 private:
  void Receive(const eng::jni::ProxyCall& call) override;
};

class UnifiedVivoNativeExpressAdListener : public VivoListener {
 public:
  static constexpr const char* kInterface = "com.vivo.mobilead.unified.nativead.UnifiedVivoNativeExpressAdListener";
  ViewAction ready, close;
  TextAction failed;
  UnifiedVivoNativeExpressAdListener() { Bind(kInterface); }

 private:
  void Receive(const eng::jni::ProxyCall& call) override;
};

class VInitAdCallback : public VivoListener {
 public:
  static constexpr const char* kInterface = "com.vivo.mobilead.manager.VInitCallback";
  Action success;
  TextAction failure;
  VInitAdCallback() { Bind(kInterface); }

 private:
  void Receive(const eng::jni::ProxyCall& call) override;
};

class VivoExitCallback : public VivoListener {
 public:
  static constexpr const char* kInterface = "com.vivo.unionsdk.open.VivoExitCallback";
  // Quits the application (the adapter's exit handler).
  Action quit;
  VivoExitCallback() { Bind(kInterface); }

 private:
  void Receive(const eng::jni::ProxyCall& call) override;
};

// Frees a replaced listener on a later frame (it may be running now).
void RetireListener(std::shared_ptr<VivoListener> listener);

}  // namespace game
