#pragma once
// A real game session on the shipped content, headless, on a fake clock, with
// its own save folder that is removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_runner.h"
#include "app/options.h"
#include "core/launch.h"
#include "support/agreed_save.h"

namespace testsupport {

class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // (a parameterised test's name holds a '/')
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    saveDir = std::filesystem::temp_directory_path() / ("factory-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveDir);
    opts.headless = true;
    opts.saveDir = saveDir.string();
    opts.contentDir = FACTORY_CONTENT_DIR;
    opts.clock = "fake";
    opts.seed = 5;
    opts.logLevel = "off";
  }
  void TearDown() override {
    session.reset();
    std::filesystem::remove_all(saveDir);
  }
  // Creates the session; a failure fails the test.
  void Start() {
    std::string error;
    session = game::GameSession::Create(opts, error);
    ASSERT_TRUE(session) << error;
  }
  // Creates the session and steps frames of dt (at most 120) until the game
  // reaches its main state; a failure to create it fails the test.
  void StartToMainState(double dt) {
    Start();
    if (!session) return;
    for (int i = 0; i < 120 && !game::Launch::Instance().Started(); ++i) session->RunFrame(dt);
  }

  std::filesystem::path saveDir;
  game::GameOptions opts;
  std::unique_ptr<game::GameSession> session;
};

}  // namespace testsupport
