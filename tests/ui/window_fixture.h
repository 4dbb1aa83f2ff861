#pragma once
// A UI test with the window system: the window, animation and SDK component
// types registered, and a frame that runs what the game runs for windows
// (input and UI events, scene updates, the window manager's tick, tweens on
// scaled and unscaled time, animators, routines, layout) with a time scale of its own.
#include <cmath>

#include "core/co_delegator.h"
#include "engine/anim/anim_components.h"
#include "engine/anim/anim_world.h"
#include "engine/core/time.h"
#include "engine/motion/tween_manager.h"
#include "sdk/sdk_components.h"
#include "ui/window_components.h"
#include "ui/window_mgr.h"
#include "ui_fixture.h"

namespace uitest {

class WindowTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    eng::RegisterAnimComponents();
    game::RegisterSdkComponents();
    game::RegisterWindowComponents();
    eng::GetTweens().Clear();
    host.runFrame = [this](double dt) { Step(dt); };
  }
  void TearDown() override {
    eng::GetTweens().Clear();
    GameUiTest::TearDown();
  }
  void Step(double dt) {
    time.SetTimeScale(timeScale);
    time.Advance(dt);
    input.NewFrame();
    ui.Update(input, static_cast<float>(time.UnscaledDelta()));
    eng::Scene::Active().Update();
    game::WindowMgr::Instance().Update(time);
    eng::GetTweens().Update(time);
    eng::GetAnimWorld().Step(time);
    game::CoDelegator::Instance().Tick(time);
    ui.Layout();
  }
  // Whole frames of 1/60 s covering the seconds.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

  eng::Time time;
  double timeScale = 1.0;
};

}  // namespace uitest
