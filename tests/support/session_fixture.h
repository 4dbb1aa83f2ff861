#pragma once
// A real game session on the shipped content, headless, on a fake clock, with
// its own save folder that is removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_runner.h"
#include "app/options.h"

namespace testsupport {

class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    saveDir = std::filesystem::temp_directory_path() /
              ("factory-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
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

  std::filesystem::path saveDir;
  game::GameOptions opts;
  std::unique_ptr<game::GameSession> session;
};

}  // namespace testsupport
