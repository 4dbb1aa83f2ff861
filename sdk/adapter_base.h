#pragma once
// The ad network adapter: the only code that talks to an advertising SDK.
// This base is the desktop stand-in. Every operation has a harmless default
// that logs; the rewarded video "plays" and reports its result on a later
// frame through the main-thread dispatcher, as a real SDK's callback would.
// The phone maker's adapter derives from it and overrides the advertising
// operations.
//
// Result codes of every callback: 0 done (watched to the end, closed),
// 1 refused or closed early, 2 failed to load.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"

namespace game {

struct PlatformConfig;

using AdCallback = std::function<void(int code, const std::string& message)>;

class AdapterBase {
 public:
  AdapterBase();
  virtual ~AdapterBase();
  AdapterBase(const AdapterBase&) = delete;
  AdapterBase& operator=(const AdapterBase&) = delete;

  AdCallback rewardedCallback;
  AdCallback interstitialCallback;
  AdCallback customCallback;

  virtual const PlatformConfig& config() const;
  virtual eng::Routine init();
  virtual std::string getCommonUrl() const;
  virtual std::string getConfigUrl() const;
  virtual std::string getPrivacyUrl() const;
  // JSON text of the application's launch options.
  virtual std::string getLaunchOptions() const;
  virtual void showVideo(AdCallback cb);
  virtual void showBanner();
  virtual void hideBanner();
  virtual bool isBannerOpened() const;
  virtual void showInterstitialAd(AdCallback cb);
  virtual void showCustomAd(glm::vec3 position, glm::vec2 size, AdCallback cb);
  virtual void share(std::function<void(bool)> cb, std::string_view param);
  virtual bool hadShareAbility() const;
  virtual void trackEvent(std::string_view key, std::string_view param);
  virtual void tryShortcutIndesktop(std::function<void(bool)> cb);
  virtual bool hadRecordAbility() const;
  virtual void startRecord();
  virtual void endRecord();
  virtual bool isRecording() const;
  virtual void shareRecordVideo(std::function<void(bool)> cb);
  virtual bool needPrivacyAgreement() const;
  virtual void vibrate(std::string_view type);
  virtual void triggerGC();
  // Leaves the game. On the desktop this closes the application through the
  // exit handler; a player who refused the privacy terms would otherwise be
  // left on a loading screen with no dialog.
  virtual void exitGame();
  virtual void login(std::function<void(bool)> cb);
  virtual void pause();
  virtual void resume();
  virtual void update();
  virtual void showKeyboard(std::string_view field);
  virtual void hideKeyboard();
  virtual void onApplicationQuit();
  // Every frame, with the frame's real (unscaled) length: what the SDK draws
  // counts down on it.
  virtual void Step(double unscaledDelta);
  // Opens an address in the browser (the privacy policy).
  virtual void openUrl(std::string_view url);

  // ---- the desktop stand-in's settings (the composition root, tests) ----
  // What closing the application means here (the frame loop's quit).
  void SetExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }
  // The code the next rewarded videos report: 0, 1 or 2.
  void SetVideoResult(int code) { videoResult_ = code; }
  // Replaces the fixed launch options, e.g. a campaign's query.
  void SetLaunchOptions(std::string text) { launchOptions_ = std::move(text); }

 protected:
  // Runs work on the main thread on a later frame, unless this adapter has
  // gone by then.
  void PostToMain(std::function<void()> work);

 private:
  std::shared_ptr<int> alive_;
  std::function<void()> exitHandler_;
  int videoResult_ = 0;
  std::string launchOptions_ = "{'key':'value'}";
};

}  // namespace game
