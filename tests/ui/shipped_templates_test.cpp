// Every shipped UI template loads and instantiates without a template error
// and shows only texts that are keys of the language table; every window
// template is a window the manager can make: a WindowInfo and a window
// component of the class its file is named after.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/component_types.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "refdata/ref_language.h"
#include "ui/base_window.h"
#include "ui/lang_proxy.h"
#include "ui/log_view.h"
#include "ui_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".prefab.json";

// Logical paths ("ui/Win_RateWindow") of the templates under a content folder.
std::vector<std::string> TemplatesUnder(const std::string& folder) {
  std::vector<std::string> out;
  const fs::path root = FACTORY_CONTENT_DIR;
  if (!fs::exists(root / folder)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    if (entry.is_regular_file() && rel.ends_with(kSuffix)) out.push_back(rel.substr(0, rel.size() - kSuffix.size()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

class ShippedTemplatesTest : public uitest::GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    game::RegisterComponentTypes();
  }
};

TEST_F(ShippedTemplatesTest, EveryUiTemplateLoadsAndInstantiatesCleanly) {
  std::vector<std::string> all = TemplatesUnder("ui");
  const std::vector<std::string> sdk = TemplatesUnder("sdk");
  all.insert(all.end(), sdk.begin(), sdk.end());
  ASSERT_FALSE(all.empty());
  for (const std::string& logical : all) {
    SCOPED_TRACE(logical);
    eng::LogCapture cap;
    ASSERT_NE(eng::TemplateLibrary::Get().Load(logical), nullptr);
    EXPECT_TRUE(eng::TemplateLibrary::Get().Errors(logical).empty());
    eng::GameObject* go = eng::Instantiate(logical);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(cap.Texts(eng::LogLevel::Error).empty()) << ::testing::PrintToString(cap.Texts(eng::LogLevel::Error));
    std::vector<game::LangBinding*> bindings;
    go->GetComponentsInChildren(bindings, true);
    for (const game::LangBinding* b : bindings)
      EXPECT_TRUE(b->langKey.empty() || game::RefLanguage::cacheMap.Contains(b->langKey))
          << "\"" << b->langKey << "\" at " << b->Owner().Path() << " is not a key of the language table";
    go->Destroy();
  }
}

TEST_F(ShippedTemplatesTest, EveryWindowTemplateCarriesItsSettingsAndItsOwnWindowClass) {
  const std::vector<std::string> all = TemplatesUnder("ui");
  size_t windows = 0;
  for (const std::string& logical : all) {
    const std::string file = fs::path(logical).filename().string();
    if (!file.starts_with("Win_")) continue;
    ++windows;
    SCOPED_TRACE(logical);
    eng::GameObject* go = eng::Instantiate(logical);
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<game::WindowInfo>(), nullptr);
    auto* window = go->GetComponent<game::BaseWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ("Win_" + window->WindowName(), file);
    go->Destroy();
  }
  EXPECT_GT(windows, 0u);
}

// Thumbs need room: every button is at least about 90 reference pixels
// each way once laid out on the reference screen (the log viewer's rows, a
// developer's list, are the one exception).
TEST_F(ShippedTemplatesTest, EveryButtonIsABigEnoughTouchTarget) {
  constexpr float kMinTouch = 88;
  std::vector<std::string> all = TemplatesUnder("ui");
  const std::vector<std::string> sdk = TemplatesUnder("sdk");
  all.insert(all.end(), sdk.begin(), sdk.end());
  eng::GameObject* root = eng::Instantiate("ui/UIRoot");
  ASSERT_NE(root, nullptr);
  for (const std::string& logical : all) {
    if (logical == "ui/UIRoot") continue;
    SCOPED_TRACE(logical);
    eng::GameObject* go = eng::Instantiate(logical, root->GetTransform().Find("NormalPanel"));
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
    ui.Layout(glm::vec2(750, 1334));
    std::vector<eng::Button*> buttons;
    go->GetComponentsInChildren(buttons, true);
    for (const eng::Button* b : buttons) {
      if (b->Owner().GetComponent<game::SetLogText>()) continue;
      const auto* rect = b->Owner().GetComponent<eng::RectTransform>();
      ASSERT_NE(rect, nullptr) << b->Owner().Path();
      EXPECT_GE(rect->Size().x, kMinTouch) << b->Owner().Path();
      EXPECT_GE(rect->Size().y, kMinTouch) << b->Owner().Path();
    }
    go->Destroy();
  }
}

}  // namespace
