// The strategy-text runner: one placement's entries, left to right.
#include <fmt/format.h>

#include <algorithm>

#include "core/co_delegator.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/template_library.h"
#include "sdk/platform_manager.h"
#include "sdk/remote_config.h"
#include "sdk/video_box.h"

namespace game {
namespace {

// Narrows a view from both ends and copies what is left, so the caller's text stays as it was;
// all-blank input gives an empty string.
std::string Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::string Join(const std::vector<std::string>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + list[i];
  return out;
}

// What one placement run has collected from its rewarded videos: the
// highest code and its message.
struct RunResult {
  int result = 0;
  std::string errMsg;
};

struct StepDone {
  bool done = false;
};

}  // namespace

// Cuts at commas and drops empty pieces, so "box,,customAd" gives two entries. Blanks stay in the
// pieces; _showAd trims them. When no comma is left, the end of the text stands in for one, start
// becomes size + 1 and the loop ends.
std::vector<std::string> PlatformManager::SplitStrategy(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

void PlatformManager::showAd(const std::string& scene, Success success, Fail fail) {
  const std::string text = RemoteConfig::Instance().getAdConfig(scene, "");
  showAd(scene, SplitStrategy(text), std::move(success), std::move(fail));
}

void PlatformManager::showAd(const std::string& scene, std::vector<std::string> adList, Success success, Fail fail) {
  if (adList.empty())
    eng::LogInfo("广告场景:" + scene + ",没有配置广告策略");
  else
    eng::LogInfo("广告场景:" + scene + ",策略:" + Join(adList));
  CoDelegator::Start(_showAd(std::move(adList), std::move(success), std::move(fail)), "showAd");
}

eng::Routine PlatformManager::_showAd(std::vector<std::string> adList, Success success, Fail fail) {
  // Each video's callback holds this too, so an answer that comes late still writes to live
  // memory.
  auto run = std::make_shared<RunResult>();
  for (size_t i = 0; i < adList.size(); ++i) {
    const std::string e = Trim(adList[i]);
    if (e == "rewardedAd") {
      auto step = std::make_shared<StepDone>();
      showVideo([run, step](int code, const std::string& message) {
        // Tested before the maximum is updated; the other way round the test could never be true.
        // Codes 1, 2, 2 leave result 2 with the second video's message, as an equal code doesn't
        // replace it.
        if (code > run->result) run->errMsg = message;
        run->result = std::max(run->result, code);
        step->done = true;
      });
      co_await eng::WaitSeconds{0.1};
      while (!step->done) co_await eng::NextFrame{};
    } else if (e == "customAd" || e == "interstitialAd") {
      size_t count = 1;
      // Equal neighbours become one routine: "customAd,customAd,box" gives count 2 and leaves i on
      // 1, so the loop's own step goes on to box.
      while (i + 1 < adList.size() && Trim(adList[i + 1]) == e) {
        ++count;
        ++i;
      }
      // Started, not awaited: the next entry may begin while these are still showing, and their
      // results don't reach run.
      CoDelegator::Start(e == "customAd" ? _showMultiCustomAd(count) : _showMultiInterstitialAd(count), e);
    } else if (e == "box") {
      auto step = std::make_shared<StepDone>();
      StartBox([step] {
        eng::LogInfo("宝箱结束");
        step->done = true;
      });
      co_await eng::WaitSeconds{0.1};
      while (!step->done) co_await eng::NextFrame{};
    }
  }
  // Only rewarded videos write the result, so a placement without one, or with no entries, ends in
  // success.
  if (run->result != 0) {
    if (fail) fail(run->errMsg);
  } else if (success) {
    success();
  }
}

eng::Routine PlatformManager::_showMultiCustomAd(size_t count) {
  for (size_t k = 0; k < count; ++k) {
    auto step = std::make_shared<StepDone>();
    const glm::ivec2 screen = eng::GetInput().ScreenSize();
    // Centred, full width and a third of the height: a 1080 by 1920 screen gives the centre (540,
    // 960) and the size 1080 by 640. The code is ignored, so after a failure the next one still
    // follows.
    adapter->showCustomAd(glm::vec3(screen.x / 2, screen.y / 2, 0), glm::vec2(screen.x, screen.y / 3),
                          [step](int, const std::string&) { step->done = true; });
    co_await eng::WaitSeconds{0.1};
    while (!step->done) co_await eng::NextFrame{};
  }
}

eng::Routine PlatformManager::_showMultiInterstitialAd(size_t count) {
  for (size_t k = 0; k < count; ++k) {
    auto step = std::make_shared<StepDone>();
    adapter->showInterstitialAd([step](int, const std::string&) { step->done = true; });
    co_await eng::WaitSeconds{0.1};
    while (!step->done) co_await eng::NextFrame{};
  }
}

VideoBox* PlatformManager::MakeBox(int32_t index) {
  const glm::ivec2 screen = eng::GetInput().ScreenSize();
  const bool portrait = screen.y >= screen.x;
  eng::LogInfo(portrait ? "当前屏幕方向是竖屏" : "当前屏幕方向是横屏");
  eng::GameObject* go = OnOverlay(portrait ? kPortraitBox : kLandscapeBox);
  if (!go) return nullptr;
  VideoBox* box = go->GetComponent<VideoBox>();
  if (!box) box = &go->AddComponent<VideoBox>();
  // Index 1 with an empty list grows it to two slots, leaving slot 0 for its own box.
  if (boxList.size() <= static_cast<size_t>(index)) boxList.resize(index + 1);
  boxList[index] = eng::WeakRef<VideoBox>(box, box->Life());
  return box;
}

void PlatformManager::StartBox(std::function<void()> done) {
  // Alternates between slots 0 and 1. A slot whose box has been destroyed gives null through its
  // weak reference and is filled again by MakeBox.
  const int32_t index = currentBox % 2;
  ++currentBox;
  VideoBox* box = static_cast<size_t>(index) < boxList.size() ? boxList[index].Get() : nullptr;
  if (!box) box = MakeBox(index);
  // Without its template there is nothing to tap: the step ends at once
  // rather than holding the placement forever.
  if (!box) {
    done();
    return;
  }
  box->StartBox(index, std::move(done));
}

}  // namespace game
