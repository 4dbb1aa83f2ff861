// The real game, headless, on the shipped content: play the first floor for
// two minutes, collect and level it, quit, start again from the saved store.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/game_runner.h"
#include "support/agreed_save.h"
#include "core/game_state_mgr.h"
#include "core/launch.h"
#include "core/time_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/floor_info.h"
#include "engine/core/clock.h"
#include "engine/store/pref_store.h"

namespace fs = std::filesystem;

namespace {

struct Snapshot {
  double gold = 0;
  double diamond = 0;
  double coin = 0;
  int32_t level = 0;
  int32_t prestige = 0;
  game::FloorState state{};
  int32_t digLevel = 0;
  int32_t digCompleteLevel = 0;
  int32_t factory = 0;
  int32_t world = 0;
  double income = 0;
  int32_t playMinutes = 0;

  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take() {
  auto& factories = game::FactoryMgr::Instance();
  auto* factory = factories.GetFacotryInfoFromID(1);
  auto* floor = factory->GetFloorInfoFromID(1);
  return {game::CurrencyMgr::Instance().Gold(),
          game::CurrencyMgr::Instance().Diamond(),
          factory->Coin(),
          floor->Level(),
          floor->PrestigeLv(),
          floor->State,
          factory->DigLevel(),
          factory->DigCompleteLevel(),
          factories.CurFactoryID(),
          factories.CurWorldID(),
          factories.FactorysPerSecondIncome,
          game::TimeMgr::Instance().CountMinute()};
}

class EconomySession : public ::testing::Test {
 protected:
  void SetUp() override {
    saveDir = fs::temp_directory_path() / ("factory-economy-session-" + std::to_string(::getpid()));
    fs::remove_all(saveDir);
    opts.headless = true;
    opts.saveDir = saveDir.string();
    opts.contentDir = FACTORY_CONTENT_DIR;
    opts.clock = "fake";
    opts.seed = 3;
    opts.logLevel = "off";
    testsupport::AgreeInSave(saveDir);
  }
  void TearDown() override { fs::remove_all(saveDir); }

  std::unique_ptr<game::GameSession> StartGame(std::optional<int64_t> clockSecond = std::nullopt) {
    std::string error;
    auto session = game::GameSession::Create(opts, error);
    EXPECT_TRUE(session) << error;
    if (!session) return nullptr;
    // Start-up takes about 0.6 s (the privacy gate waits half a second before
    // the ad SDK starts), so starting a second early reaches play within
    // the asked second.
    if (clockSecond)
      session->Fake()->Set(eng::DateTime::FromUnixMicros((*clockSecond - 1) * eng::DateTime::kMicrosPerSecond));
    for (int i = 0; i < 120 && !game::Launch::Instance().Started(); ++i) session->RunFrame(kFrame);
    EXPECT_TRUE(game::Launch::Instance().Started());
    EXPECT_TRUE(game::BattleMgr::Instance().Playing());
    return session;
  }
  static void Play(game::GameSession& session, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) session.RunFrame(kFrame);
  }

  static constexpr double kFrame = 1.0 / 60.0;
  fs::path saveDir;
  game::GameOptions opts;
};

TEST_F(EconomySession, PlayCollectLevelQuitAndComeBackToTheSameState) {
  Snapshot before;
  int64_t quitSecond = 0;
  {
    auto session = StartGame();
    ASSERT_TRUE(session);
    auto& factories = game::FactoryMgr::Instance();
    ASSERT_EQ(factories.FactoryDic().size(), 12u) << "the shipped floor table";
    auto* factory = factories.GetCurrentFactory();
    ASSERT_NE(factory, nullptr);
    auto* floor = factory->GetFloorInfoFromID(1);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->State, game::FloorState::WaitUnlock);

    ASSERT_EQ(floor->FactoryType, game::FactoryType::Well) << "a new player starts in a well factory";
    ASSERT_TRUE(floor->TryUnlock(false, false)) << "the first floor is free";
    EXPECT_TRUE(floor->isViewFinish) << "a well floor has no drilling show to wait for";
    Play(*session, 120);

    // A ball every 219 frames (2 / 0.55 s) and 3 s on the way: the 32nd
    // arrives at frame 32 x 219 + 180 = 7188, so 32 balls of 20 in 120 s.
    EXPECT_EQ(factory->Coin(), 32 * 20);
    EXPECT_EQ(game::TimeMgr::Instance().CountMinute(), 1) << "the minute clock starts with the income";
    factory->CollectCoin();
    EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), 640);
    ASSERT_TRUE(floor->TryUpgrade());
    EXPECT_EQ(floor->Level(), 2);
    EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), 520);
    Play(*session, 10);
    EXPECT_GT(factory->Coin(), 0) << "the cash box is full again when the player quits";

    session->Quit();
    before = Take();
    quitSecond = game::TimeMgr::GetTimeStamp(true);
  }
  auto saved = eng::PrefStore::Open(saveDir / "prefs.db");
  EXPECT_EQ(saved->GetString("Factory_FACTORY_COIN_KEY1", ""), std::to_string(static_cast<int64_t>(before.coin)));
  EXPECT_EQ(saved->GetInt("FLOOR_LEVEL_1_1", 0), 2);
  saved.reset();

  // The same second on the clock: no time away, nothing earned offline.
  auto session = StartGame(quitSecond);
  ASSERT_TRUE(session);
  EXPECT_EQ(Take(), before);
  auto* factory = game::FactoryMgr::Instance().GetCurrentFactory();
  auto* floor = factory->GetFloorInfoFromID(1);
  EXPECT_DOUBLE_EQ(floor->gain, 34);
  // An unlocked floor produces at once after a restart: at level 2 a ball
  // every 204 frames (2 / 0.59 s) and 180 frames on the way, so the first
  // one is in the cash box after 6.4 s and the second only at 9.8 s.
  Play(*session, 7);
  EXPECT_EQ(factory->Coin(), before.coin + 34);
}

}  // namespace
