#pragma once
// The HUD over a small economy: two well factories of one world (tables
// filled by the economy fixture's helpers), the shipped HUD templates, the
// currency bar and the main window opened as the main state opens them.
#include "economy/economy_fixture.h"
#include "hud/fx_coin_proxy.h"
#include "hud/hud_components.h"
#include "hud/main_window.h"
#include "hud/top_data_window.h"
#include "refdata/object_pool.h"
#include "sdk/platform_manager.h"
#include "ui/ui_root_two_d.h"
#include "window_fixture.h"

namespace uitest {

class HudTest : public WindowTest {
 protected:
  // The economy fixture's table and manager helpers.
  struct Eco : economytest::EconomyTest {
    using EconomyTest::AddFactory;
    using EconomyTest::AddProducts;
    using EconomyTest::AddWorld;
    using EconomyTest::Currency;
    using EconomyTest::Factories;
    using EconomyTest::Factory;
    using EconomyTest::Floor;
    using EconomyTest::Put;
    using EconomyTest::StartEconomy;
  };

  void SetUp() override {
    WindowTest::SetUp();
    game::RegisterHudComponents();
    Eco::AddFactory(1);
    Eco::AddFactory(2);
    Eco::AddProducts();
    Eco::AddWorld(1, 1, 2);
    const char* units[] = {"K", "M", "B", "T"};
    for (int32_t i = 0; i < 4; ++i) {
      auto& row = Eco::Put<game::RefUnits>(i);
      row.UnitsID = i;
      row.Part = units[i];
    }
    Eco::StartEconomy();
    game::ObjectPool::Instance().Init();
    game::PlatformManager::Instance();
  }
  void OpenHud() {
    game::WindowMgr::Instance().OpenWindow<game::TopDataWindow>();
    game::WindowMgr::Instance().OpenWindow<game::MainWindow>();
    Frames(2);
    main = game::MainWindow::Instance();
    top = game::TopDataWindow::Instance();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(main->bottomPanelProxy, nullptr);
  }
  // Unlocks floor 1 of the current factory with granted cash: income starts.
  void UnlockFirstFloor() {
    Eco::Currency().SetGold(1e6);
    ASSERT_TRUE(Eco::Floor(Eco::Factories().CurFactoryID(), Eco::Factories().CurFactoryID() * 10 - 9)
                    .TryUnlock(false, false));
  }
  static bool Shown(eng::Button* button) { return button && button->Owner().ActiveInHierarchy(); }
  void Click(eng::Button* button) {
    ASSERT_NE(button, nullptr);
    button->Click();
    Frames(1);
  }

  // The HUD's icons flying under the system layer.
  static std::vector<game::FxCoinProxy*> FlyingIcons() {
    std::vector<game::FxCoinProxy*> icons;
    for (eng::GameObject* child : game::UIRootTwoD::Instance()->systemCanvas->Owner().Children())
      if (auto* fx = child->GetComponent<game::FxCoinProxy>(); fx && child->ActiveSelf()) icons.push_back(fx);
    return icons;
  }

  game::MainWindow* main = nullptr;
  game::TopDataWindow* top = nullptr;
};

}  // namespace uitest
