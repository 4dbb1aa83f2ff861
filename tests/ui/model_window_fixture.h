#pragma once
// A window test with a small economy: world and research rows put in by the
// test, the model windows registered, the ad manager's notice recorded and
// a desktop ad adapter whose video result the test sets.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/upgrade_mgr.h"
#include "engine/core/dispatcher.h"
#include "model_windows/model_window_components.h"
#include "monetization/my_ad_manager.h"
#include "refdata/ref_economy.h"
#include "refdata/ref_upgrades.h"
#include "sdk/platform_manager.h"
#include "window_fixture.h"

namespace uitest {

class ModelWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    game::RegisterModelWindowComponents();
    ui.Layout(glm::vec2(750, 1334));
    input.SetScreenSize({750, 1334});
    auto adapter = std::make_unique<game::AdapterBase>();
    adapter_ = adapter.get();
    game::PlatformManager::Instance().SetAdapter(std::move(adapter));
    game::MyAdManager::Instance().showMsgTip = [this](std::string_view key) { tips.emplace_back(key); };
  }
  void TearDown() override {
    driver_.reset();
    WindowTest::TearDown();
  }
  template <class Row>
  static Row& Put(int32_t key) {
    auto row = std::make_unique<Row>();
    Row& ref = *row;
    Row::cacheMap.Set(key, std::move(row));
    return ref;
  }
  static void AddWorld(int32_t id, int32_t startFactory) {
    auto& w = Put<game::RefWorld>(id);
    w.Index = id;
    w.StartFactory = startFactory;
  }
  static game::RefUpgrade& AddUpgrade(int32_t index, int32_t world, game::UpgradeType type, const char* name,
                                      int32_t baseCost, float grind, int32_t max = 10,
                                      game::ProfitType profit = game::ProfitType::Revenue) {
    auto& u = Put<game::RefUpgrade>(index);
    u.Index = index;
    u.WorldID = world;
    u.UpgradeType = type;
    u.Name = name;
    u.Icon = "research_revenue";
    u.Desc = "Every product sells for more.";
    u.BaseCost = baseCost;
    u.Profit = 0.5f;
    u.ProfitType = profit;
    u.Max = max;
    u.GrindRate = grind;
    return u;
  }
  // The video's result on the desktop adapter: 0 watched, else failed.
  void SetVideoResult(int code) { adapter_->SetVideoResult(code); }
  // A frame with the platform's posted answers delivered first.
  void AdFrames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::GetDispatcher().Drain();
      Frames(1);
    }
  }
  eng::ScriptDriver& Driver() {
    if (!driver_) driver_.emplace(host, out);
    return *driver_;
  }
  std::string Text(const std::string& path) { return Driver().TextOf(path).value_or("<none>"); }
  // The diamond question on screen: its text, then the player's answer
  // through the real raycast (OK, or Cancel when !yes).
  void Answer(const std::string& question, bool yes = true) {
    ASSERT_TRUE(game::WindowMgr::Instance().IsOpen("ConfirmWindow")) << question;
    Seconds(0.25);
    EXPECT_EQ(Text("Win_ConfirmWindow/Root/BG/txtDes"), question);
    ASSERT_TRUE(Driver().Click(yes ? "Win_ConfirmWindow/Root/BG/btnOK" : "Win_ConfirmWindow/Root/BG/btnCancel").ok);
    Seconds(0.25);
    EXPECT_FALSE(game::WindowMgr::Instance().IsOpen("ConfirmWindow"));
  }

  std::vector<std::string> tips;

 private:
  game::AdapterBase* adapter_ = nullptr;
  std::optional<eng::ScriptDriver> driver_;
};

}  // namespace uitest
