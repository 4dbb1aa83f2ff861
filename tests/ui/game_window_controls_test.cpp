// A window whose template lacks the controls it reads: each missing path is
// logged once, and every button handler still works without its controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/send.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "engine/core/log.h"
#include "ui/window_ctrl.h"
#include "window_fixture.h"
#include "windows/game_clear_window.h"
#include "windows/game_window_components.h"
#include "windows/language_window.h"
#include "windows/new_world_window.h"
#include "windows/offline_window.h"
#include "windows/reset_floor_window.h"
#include "windows/setting_window.h"

namespace uitest {
namespace {

// Puts each window component on a bare object with no child controls, calls its handlers as a
// player would, and compares the captured warnings with a fixed list of control paths. SetUp
// registers the window components once the base fixture is ready, and Bare then makes the windows.
// The log capture has to be open before a window is made, because gaps may be reported while it is
// being created. The second test checks that a reported gap is remembered by window name and path
// together.
class GameWindowControlsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    game::RegisterGameWindowComponents();
  }
  template <class W>
  W& Bare(const char* name) {
    return eng::Scene::Active().CreateObject(name).AddComponent<W>();
  }
};

TEST_F(GameWindowControlsTest, EachMissingControlIsLoggedOnceAndTheWindowStillWorks) {
  struct Case {
    const char* window;
    std::vector<const char*> paths;
  };
  // The path lists must be complete as well as correct: the number of warnings is compared with
  // the length of the list. OfflineWindow has six paths, so a seventh warning fails. A window that
  // starts reading another control needs its path added here.
  const Case cases[] = {
      {"OfflineWindow",
       {"Root/BG/txtReward", "Root/BG/txtTime", "Root/BG/Buttons/btnDiamond/Price/Label", "Root/BG/btnClose",
        "Root/BG/Buttons/btnAD", "Root/BG/Buttons/btnDiamond"}},
      {"ResetFloorWindow",
       {"Root/BG/txtCurStage", "Root/BG/BG/txtNextStage", "Root/BG/BG/txtProfit", "Root/BG/BG/imgIcon",
        "Root/BG/Buttons/btnAD", "Root/BG/btnClose"}},
      {"SettingWindow",
       {"Root/BG/btnClose", "Root/BG/btnSound", "Root/BG/btnSound/Image", "Root/BG/btnMusic", "Root/BG/btnMusic/Image",
        "Root/BG/btnVibrate", "Root/BG/btnVibrate/Image", "Root/BG/Language/Button", "Root/BG/Language/Button/Text",
        "Root/BG/btnNotation", "Root/BG/btnNotation/Text"}},
      {"LanguageWindow", {"Root/BG/btnClose", "Root/BG/Bg/Layout/Button"}},
      {"NewWorldWindow",
       {"Root/TopBG/Text", "Root/TopBG/btnEnter", "Root/TopBG/btnEnter/unactive", "Root/TopBG/point/pointBg"}},
      {"GameClearWindow", {"Root/BG/btnHire", "Root/btnClose"}},
  };
  for (const auto& c : cases) {
    // Opened afresh for every row and before the window exists, so warnings raised during creation
    // are counted for the right window.
    eng::LogCapture log;
    const std::string name = c.window;
    if (name == "OfflineWindow") {
      auto& w = Bare<game::OfflineWindow>(c.window);
      w.OnCloseClick();
      w.OnADClick();
      w.OnDiamondClick();
    } else if (name == "ResetFloorWindow") {
      auto& w = Bare<game::ResetFloorWindow>(c.window);
      w.Refresh();
      w.OnADClick();
    } else if (name == "SettingWindow") {
      auto& w = Bare<game::SettingWindow>(c.window);
      w.OnSoundClick();
      w.OnNotationClick();
      w.RefreshIcons();
      w.RefreshLanguage();
    } else if (name == "LanguageWindow") {
      auto& w = Bare<game::LanguageWindow>(c.window);
      // With Layout/Button absent there is nothing to build a language entry from, so RefreshMarks
      // has to cope with an empty list.
      EXPECT_TRUE(w.entries.empty());
      w.RefreshMarks();
    } else if (name == "NewWorldWindow") {
      auto& w = Bare<game::NewWorldWindow>(c.window);
      w.Refresh();
      w.OnEnterClick();
    } else {
      // This branch takes every name not matched above, so a new row in the table needs its own
      // branch or it would be tested as a GameClearWindow.
      auto& w = Bare<game::GameClearWindow>(c.window);
      w.OnGoClick();
    }
    Frames(2);
    for (const char* path : c.paths)
      EXPECT_EQ(log.Count(eng::LogLevel::Warning, name + ": no control " + path), 1u) << path;
    // The loop above finds missing or repeated warnings; this total catches one about a path that
    // is not listed.
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), c.paths.size()) << c.window << ": nothing else went wrong";
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty()) << c.window;
  }
}

// The same gap in a window opened again is not named again; another window's
// gap at the same path still is.
TEST_F(GameWindowControlsTest, AGapIsNamedOncePerWindowAndPath) {
  eng::LogCapture log;
  Bare<game::GameClearWindow>("GameClearWindow");
  // The second window has the same gaps as the first and must add no warning.
  Bare<game::GameClearWindow>("GameClearWindow");
  Frames(1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "GameClearWindow: no control Root/btnClose"), 1u);
  // Calls the reporter directly with a path already named for GameClearWindow, so a memory kept by
  // path alone would swallow this warning.
  game::ReportMissingCtrl("SomeOtherWindow", "Root/btnClose");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "SomeOtherWindow: no control Root/btnClose"), 1u);
}

}  // namespace
}  // namespace uitest
