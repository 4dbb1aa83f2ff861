/*
 * Writes the show, hide and vibrate requests into one list in order of arrival. The three
 * advertisement requests then go on to the base adapter with their callback, while banner and
 * vibrate requests end here.
 */
#pragma once
// The desktop adapter with a record of what the platform manager asked of it.
#include <string>
#include <vector>

#include "sdk/adapter_base.h"

namespace sdktest {

class RecordingAdapter : public game::AdapterBase {
 public:
  std::vector<std::string> calls;
  bool needAgreement = true;
  int exits = 0;

  RecordingAdapter() {
    // The handler captures this, so the object must stay at its address while the handler can run.
    SetExitHandler([this] { ++exits; });
  }

  size_t Count(const std::string& call) const {
    size_t n = 0;
    // The whole string must match, so counting "vibrate" skips an entry that also carries a type.
    for (const auto& c : calls) n += c == call;
    return n;
  }
  void showVideo(game::AdCallback cb) override {
    calls.push_back("video");
    AdapterBase::showVideo(std::move(cb));
  }
  void showCustomAd(glm::vec3 position, glm::vec2 size, game::AdCallback cb) override {
    calls.push_back("custom");
    lastCustomPosition = position;
    lastCustomSize = size;
    AdapterBase::showCustomAd(position, size, std::move(cb));
  }
  void showInterstitialAd(game::AdCallback cb) override {
    calls.push_back("interstitial");
    AdapterBase::showInterstitialAd(std::move(cb));
  }
  void showBanner() override { calls.push_back("banner"); }
  void hideBanner() override { calls.push_back("hideBanner"); }
  void vibrate(std::string_view type) override { calls.push_back("vibrate " + std::string(type)); }
  bool needPrivacyAgreement() const override { return needAgreement; }

  glm::vec3 lastCustomPosition{0.0f};
  glm::vec2 lastCustomSize{0.0f};
};

}  // namespace sdktest
