// Fuzzes a downloaded strategy document and the runner of its placements:
// the text is applied as the strategy, a mode is selected from it, its
// settings, timed and click placements are read, and then every placement
// text of the mode is run, along with a stretch of frames in which the timed
// and click placements fire and every box on screen is tapped. Any document
// must be refused or run without a crash, leak or undefined behaviour, and
// the placements read must be the positive numbers the loader promises.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/co_delegator.h"
#include "core/game_hooks.h"
#include "core/local_save.h"
#include "core/singleton.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui_components.h"
#include "sdk/platform_manager.h"
#include "sdk/remote_config.h"
#include "sdk/video_box.h"

namespace {

namespace fs = std::filesystem;

// Aborts with the line of the failed check, so a finding says what broke.
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check failed at %s:%d\n", __FILE__, line);
  std::abort();
}

// 40 s of play in half seconds, a click every frame.
constexpr int kFrames = 80;
constexpr double kFrameTime = 0.5;

const fs::path& Root() {
  static const fs::path dir = fs::temp_directory_path() / ("strategy-runner-fuzz-" + std::to_string(::getpid()));
  return dir;
}

void WriteFile(const std::string& relative, std::string_view text) {
  const fs::path file = Root() / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The settings the version checks compare with, and the two boxes (with the
// parts the box looks for) so "box" entries really run.
void MakeContent() {
  fs::remove_all(Root());
  WriteFile("settings/platform.json",
            R"({"ProjectNameEn": "Demo", "PackageName": "com.test.demo", "VersionName": "1.0.1",
                "VersionCode": 20260307})");
  constexpr std::string_view kBox =
      R"({"name": "Box", "rect": {"size": [400, 400]},
      "children": [{"name": "Models", "children": [{"name": "A"}, {"name": "B"}]},
                   {"name": "Progress", "components": [{"type": "Image"}]},
                   {"name": "Click", "rect": {"size": [200, 80]},
                    "components": [{"type": "Image"}, {"type": "Button"}]}]})";
  WriteFile("sdk/PortraitBox.prefab.json", kBox);
  WriteFile("sdk/LandscapeBox.prefab.json", kBox);
}

struct World {
  std::unique_ptr<eng::PrefStore> store = eng::PrefStore::InMemory();
  std::shared_ptr<eng::FakeClock> clock =
      std::make_shared<eng::FakeClock>(eng::DateTime::FromCivil(2026, 3, 7, 10, 0, 0));
  eng::Time time;

  World() {
    game::SingletonRegistry::ResetAll();
    eng::Scene::Active().Clear();
    game::GameHooks::Get() = {};
    game::LocalSave::Bind(store.get());
    eng::SetClock(clock);
    eng::GetRandom().Seed(1);
    eng::GetInput().Reset();
    eng::GetDispatcher().Drain();
  }
  ~World() {
    eng::GetDispatcher().Drain();
    game::SingletonRegistry::ResetAll();
    eng::Scene::Active().Clear();
    game::LocalSave::Bind(nullptr);
    eng::SetClock(nullptr);
  }
  void Frame() {
    clock->Advance(kFrameTime);
    eng::GetDispatcher().Drain();
    time.Advance(kFrameTime);
    eng::Scene::Active().Update();
    game::PlatformManager::Instance().Tick(time);
    game::CoDelegator::Instance().Tick(time);
  }
};

void TapBoxes(game::PlatformManager& platform) {
  for (const auto& ref : platform.boxList)
    if (game::VideoBox* box = ref.Get(); box && box->Owner().ActiveInHierarchy()) box->OnTap();
}

void CheckPlacements(const std::map<int32_t, std::string>& placements) {
  for (const auto& entry : placements) Check(entry.first > 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::SetLogLevel(eng::LogLevel::Off);
  eng::RegisterUiComponents();
  MakeContent();
  eng::SetContentRoot(Root());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  World world;
  game::RemoteConfig& remote = game::RemoteConfig::Instance();
  const std::string before = remote.ConfigStr();
  if (!remote.ApplyDocument(text)) {
    Check(remote.ConfigStr() == before);  // a refused document keeps the last one
    return 0;
  }
  Check(remote.config.is_object());
  remote.SelectMode();
  Check(remote.adConf.is_object());

  game::PlatformManager& platform = game::PlatformManager::Instance();
  platform.ApplyAdConfig();
  CheckPlacements(platform.intervalDict);
  CheckPlacements(platform.clickDict);
  platform.resume();
  for (const auto& [key, value] : remote.adConf.items())
    if (value.is_string()) platform.showAd(key);
  for (int i = 0; i < kFrames; ++i) {
    platform.addClickTimes();
    TapBoxes(platform);
    world.Frame();
  }
  return 0;
}
