#pragma once
// The farm scene per test: the window test world on the shipped content, the
// farm's five animal rows, the farm model and currencies, and the farm view
// built from the shipped "Farm/Factory_1" by the farm controller. A frame of
// play runs the model, the bubble and the view, then the engine's frame.
#include <gtest/gtest.h>

#include "economy/currency_mgr.h"
#include "economy/economy_fixture.h"
#include "engine/input/input.h"
#include "engine/motion/spline.h"
#include "engine/render/render_components.h"
#include "engine/scene/camera.h"
#include "engine/ui/ui_components.h"
#include "farm/farm_mgr.h"
#include "farm_scene/farm_ctrl.h"
#include "farm_scene/farm_random_reward_mgr.h"
#include "farm_scene/farm_view.h"
#include "goals/not_ads_mgr.h"
#include "hud/hud_components.h"
#include "monetization/my_ad_manager.h"
#include "refdata/object_pool.h"
#include "scene/scene_components.h"
#include "ui/window_fixture.h"

namespace farmscenetest {

struct Tables : economytest::EconomyTest {
  using EconomyTest::Put;
};

class FarmSceneTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    eng::RegisterUiComponents();
    eng::RegisterMotionComponents();
    eng::RegisterRenderComponents();
    eng::RegisterCameraComponent();
    game::RegisterSceneComponents();
    game::RegisterHudComponents();
    game::ObjectPool::Instance().Init();
    eng::GetInput().Reset();
    eng::GetInput().SetScreenSize({750, 1334});
    const float grind[] = {1, 1.5f, 2, 2.5f, 3};
    const int32_t top[] = {10, 12, 14, 16, 20};
    for (int32_t i = 1; i <= 5; ++i) AddAnimal(i, grind[i - 1], top[i - 1]);
  }
  void TearDown() override {
    eng::GetInput().Reset();
    WindowTest::TearDown();
  }
  static game::RefFactoryMachine& AddAnimal(int32_t index, float grind, int32_t maxLv) {
    auto& row = Tables::Put<game::RefFactoryMachine>(index);
    row.Index = index;
    row.FarmID = 1;
    row.GrindRate = grind;
    row.MaxLv = maxLv;
    return row;
  }
  // The managers in start-up order, then the farm scene.
  void Start() {
    game::CurrencyMgr::Instance().Init();
    game::FarmMgr::Instance().Init();
    game::NotAdsMgr::Instance().Init();
    game::FarmCtrl::Instance().Init();
    game::FarmRandomRewardMgr::Instance().Init();
    ASSERT_NE(View(), nullptr);
  }
  void Enter() {
    game::Send::SendMsg(game::SendType::ShowFarm, {true});
  }
  static game::FarmView* View() { return game::FarmCtrl::Instance().m_farm; }
  static game::FarmInfo& Farm() { return *game::FarmMgr::Instance().GetFramInfo(1); }
  static game::CurrencyMgr& Currency() { return game::CurrencyMgr::Instance(); }
  static eng::GameObject* Find(const char* path) { return View()->Owner().Find(path); }
  static bool Shown(const char* path) {
    const eng::GameObject* go = Find(path);
    return go != nullptr && go->ActiveInHierarchy();
  }
  // One frame of play.
  void PlayFrame(float dt = 1.0f / 60) {
    // The farm camera reads the game's pointer.
    eng::GetInput().NewFrame();
    game::FarmMgr::Instance().m_Update(dt);
    game::FarmRandomRewardMgr::Instance().Update(dt);
    game::FarmCtrl::Instance().Update(dt);
    Step(dt);
  }
  void Play(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) PlayFrame();
  }
};

}  // namespace farmscenetest
