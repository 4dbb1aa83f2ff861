#pragma once
// The platform layer on a clean game world: a temp content root with its
// own settings file, frames that drain the dispatcher and run the platform
// manager and the routine host, and a loop that waits (in real time) for
// HTTP answers while frames keep running.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "core/co_delegator.h"
#include "engine/content/content.h"
#include "engine/core/dispatcher.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/template_library.h"
#include "sdk/platform_config.h"
#include "sdk/platform_manager.h"
#include "sdk/remote_config.h"
#include "support/game_fixture.h"

namespace sdktest {

namespace fs = std::filesystem;

class SdkFixture : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    root_ = fs::temp_directory_path() / ("sdk-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    WriteFile("settings/platform.json",
              R"({"ProjectNameEn": "Demo", "PackageName": "com.test.demo", "VersionName": "1.0.1",
                  "VersionCode": 20260307, "AppKey": "key-7Hq2", "AppSecret": "secret-Zx91"})");
    eng::SetContentRoot(root_);
    eng::TemplateLibrary::Get().Clear();
    eng::GetInput().Reset();
    eng::GetDispatcher().Drain();
  }
  void TearDown() override {
    GameFixture::TearDown();
    eng::GetDispatcher().Drain();
    eng::TemplateLibrary::Get().Clear();
    eng::SetContentRoot({});
    fs::remove_all(root_);
  }

  void WriteFile(const std::string& relative, const std::string& text) {
    fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A template with a root of that name, for the overlay's dialogs.
  void WriteTemplate(const std::string& logical, const std::string& json) { WriteFile(logical + ".prefab.json", json); }

  game::PlatformManager& Platform() { return game::PlatformManager::Instance(); }
  game::RemoteConfig& Remote() { return game::RemoteConfig::Instance(); }
  game::PlatformConfig& Settings() { return game::PlatformConfig::Instance(); }

  // One frame as the game runs it, for the parts the platform layer uses.
  void Frame(double dt = 1.0 / 60.0) {
    clock_->Advance(dt);
    eng::GetDispatcher().Drain();
    time_.Advance(dt);
    eng::Scene::Active().Update();
    Platform().Tick(time_);
    game::CoDelegator::Instance().Tick(time_);
  }
  void RunSeconds(double seconds, double dt = 1.0 / 60.0) {
    const auto frames = static_cast<int64_t>(seconds / dt + 0.5);
    for (int64_t i = 0; i < frames; ++i) Frame(dt);
  }
  // Frames (with a short real pause each) until done or the real-time limit;
  // true when done.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Runs a routine on the game's host until it ends.
  bool RunRoutine(eng::Routine routine, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    eng::RoutineHandle handle = game::CoDelegator::Start(std::move(routine), "test");
    return RunUntil([handle] { return !game::CoDelegator::IsRunning(handle); }, limit);
  }

  fs::path root_;
  eng::Time time_;
};

}  // namespace sdktest
