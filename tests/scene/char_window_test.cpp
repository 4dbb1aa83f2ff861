// The special worker's offer: a watched video hires the worker once and
// closes the window; a video closed early or failed hires nobody and leaves
// the window open; the close button only closes.
#include <gtest/gtest.h>

#include "engine/core/dispatcher.h"
#include "engine/ui/button.h"
#include "monetization/my_ad_manager.h"
#include "scene_fixture.h"
#include "sdk/platform_manager.h"
#include "ui/window_mgr.h"
#include "windows/char_window.h"
#include "windows/game_window_components.h"

namespace scenetest {
namespace {

class CharWindowTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    game::RegisterGameWindowComponents();
    game::CharWindow::hireAction = [this] { ++hires; };
  }
  void TearDown() override {
    game::CharWindow::hireAction = nullptr;
    SceneTest::TearDown();
  }
  static game::CharWindow* Open() {
    game::WindowMgr::Instance().OpenWindow("CharWindow");
    return game::CharWindow::Instance();
  }
  static void Click(eng::Button* button) { button->onClick.Invoke(button->Life()); }
  int hires = 0;
};

TEST_F(CharWindowTest, OnlyAWatchedVideoHiresTheSpecialWorker) {
  struct Case {
    int videoCode;
    int hires;
    bool open;
  } cases[] = {{0, 1, false}, {1, 0, true}, {2, 0, true}};
  for (const auto& c : cases) {
    hires = 0;
    game::PlatformManager::Instance().Adapter().SetVideoResult(c.videoCode);
    game::CharWindow* w = Open();
    Seconds(0.5);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->btnCollect, nullptr);
    Click(w->btnCollect);
    eng::GetDispatcher().Drain();  // the ad network's answer
    Seconds(0.5);
    EXPECT_EQ(hires, c.hires) << c.videoCode;
    EXPECT_EQ(w->hasOpen, c.open) << c.videoCode;
    game::WindowMgr::Instance().CloseWindow<game::CharWindow>();
    Seconds(0.5);
  }
}

TEST_F(CharWindowTest, TheCloseButtonOnlyCloses) {
  game::CharWindow* w = Open();
  Seconds(0.5);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->btnClose, nullptr);
  Click(w->btnClose);
  Seconds(0.5);
  EXPECT_FALSE(w->hasOpen);
  EXPECT_EQ(hires, 0);
}

}  // namespace
}  // namespace scenetest
