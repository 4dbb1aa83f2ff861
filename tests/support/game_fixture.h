#pragma once
// A clean game world per test: no singletons, an empty scene, a fresh
// in-memory store, a fake clock in a fixed time zone and a seeded random.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/game_hooks.h"
#include "core/local_save.h"
#include "core/singleton.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/store/pref_store.h"

namespace testsupport {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    setenv("TZ", "UTC0", 1);
    game::SingletonRegistry::ResetAll();
    eng::Scene::Active().Clear();
    game::GameHooks::Get() = {};
    store_ = eng::PrefStore::InMemory();
    game::LocalSave::Bind(store_.get());
    clock_ = std::make_shared<eng::FakeClock>(eng::DateTime::FromCivil(2026, 3, 7, 10, 0, 0));
    eng::SetClock(clock_);
    eng::GetRandom().Seed(1);
  }
  void TearDown() override {
    game::SingletonRegistry::ResetAll();
    eng::Scene::Active().Clear();
    game::GameHooks::Get() = {};
    game::LocalSave::Bind(nullptr);
    eng::SetClock(nullptr);
    if (oldTz_.empty())
      unsetenv("TZ");
    else
      setenv("TZ", oldTz_.c_str(), 1);
  }
  eng::PrefStore& Store() { return *store_; }
  eng::FakeClock& Clock() { return *clock_; }

  std::unique_ptr<eng::PrefStore> store_;
  std::shared_ptr<eng::FakeClock> clock_;
  std::string oldTz_;
};

}  // namespace testsupport
