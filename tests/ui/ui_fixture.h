#pragma once
// The game world of a UI test: clean singletons and scene, the shipped
// content and language table, the view components registered, English on,
// and an input, UI system and tween manager of the test's own that one
// frame step drives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/content.h"
#include "engine/input/input.h"
#include "engine/motion/tween_manager.h"
#include "engine/platform/system_language.h"
#include "engine/scene/template_library.h"
#include "engine/script/script_driver.h"
#include "engine/ui/ui_system.h"
#include "refdata/d2_table_mgr.h"
#include "refdata/language_mgr.h"
#include "refdata/ref_data_mgr.h"
#include "refdata/ref_language.h"
#include "support/game_fixture.h"
#include "ui/lang_proxy.h"

namespace uitest {

class GameUiTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game::RefDataMgr::ClearAll();
    eng::SetContentRoot(FACTORY_CONTENT_DIR);
    eng::TemplateLibrary::Get().Clear();
    game::RegisterViewComponents();
    std::ifstream in(std::string(FACTORY_CONTENT_DIR) + "/refdata/language.tsv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    game::D2TableMgr::LoadByTable(game::RefLanguage::cacheMap,
                                  game::D2TableMgr::LoadTableByText("language", text.str(), 2, 3));
    eng::SetSystemLanguageOverride(10);
    game::LanguageMgr::Instance().Init();
    host.input = &input;
    host.ui = &ui;
    host.runFrame = [this](double dt) {
      input.NewFrame();
      ui.Update(input, static_cast<float>(dt));
      eng::Scene::Active().Update();
      tweens.Update(dt, dt);
      ui.Layout();
    };
  }
  void TearDown() override {
    tweens.Clear();
    eng::Scene::Active().Clear();
    game::RefDataMgr::ClearAll();
    eng::SetSystemLanguageOverride(std::nullopt);
    eng::TemplateLibrary::Get().Clear();
    GameFixture::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host.runFrame(1.0 / 60.0);
  }

  eng::Input input;
  eng::UiSystem ui;
  eng::TweenManager tweens;
  eng::ScriptHost host;
  std::ostringstream out;
};

}  // namespace uitest
