// The settings window's switches (stored, and reaching the audio player at
// once) and the language list (every bound text follows a press).
#include <gtest/gtest.h>

#include "core/local_save.h"
#include "core/settings_mgr.h"
#include "engine/audio/audio_player.h"
#include "engine/core/log.h"
#include "refdata/language_mgr.h"
#include "refdata/tool_mgr.h"
#include "ui/lang_proxy.h"
#include "window_fixture.h"
#include "windows/game_window_components.h"
#include "windows/language_window.h"
#include "windows/setting_window.h"

namespace uitest {
namespace {

using game::SettingsMgr;

// Opens the settings window over an emptied store, presses its buttons directly and checks what
// follows in SettingsMgr, LocalSave, the audio player and the texts on screen. SetUp wipes the
// store before SettingsMgr reads it, so the tests begin from the default values. Widgets are
// reached through the window's own pointers, texts by path through Label. A restart is played by
// calling SettingsMgr's Init again, which reads back what the presses stored.
class SettingWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    game::RegisterGameWindowComponents();
    // Has to come before Init, or a switch stored earlier would be read back and the defaults the
    // tests expect would not hold.
    game::LocalSave::DeleteAll();
    SettingsMgr::Instance().Init();
    game::WindowMgr::Instance().OpenWindow<game::SettingWindow>();
    Seconds(0.5);
    window = game::SettingWindow::Instance();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use window without
    // checking it again.
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->hasOpen);
  }
  static std::string Label(const char* path) {
    eng::GameObject* go = game::SettingWindow::Instance()->Owner().Find(path);
    return go && go->GetComponent<eng::Text>() ? go->GetComponent<eng::Text>()->GetText() : "<none>";
  }
  game::SettingWindow* window = nullptr;
};

TEST_F(SettingWindowTest, EachSwitchFlipsItsSettingTheStoreTheAudioAndTheIcon) {
  // Pointers to members let one loop drive all three switches; they are applied to the window,
  // SettingsMgr or the audio player only inside the loop.
  struct Case {
    const char* what;
    eng::Button* game::SettingWindow::*button;
    eng::Image* game::SettingWindow::*icon;
    bool (SettingsMgr::*setting)() const;
    const char* key;
    const char* onSprite;
    const char* offSprite;
    bool (eng::AudioPlayer::*muted)() const;  // null: not an audio switch
  };
  const Case cases[] = {
      {"sound", &game::SettingWindow::btnSound, &game::SettingWindow::imgSound, &SettingsMgr::OpenSound, "OpenSound",
       "Atlas/UI/UI_btn_sound_on", "Atlas/UI/UI_btn_sound_off", &eng::AudioPlayer::SoundMuted},
      {"music", &game::SettingWindow::btnMusic, &game::SettingWindow::imgMusic, &SettingsMgr::OpenMusic, "OpenMusic",
       "Atlas/UI/sound03", "Atlas/UI/sound03_off", &eng::AudioPlayer::MusicMuted},
      {"vibration", &game::SettingWindow::btnVibrate, &game::SettingWindow::imgVibrate, &SettingsMgr::OpenVibrate,
       "OpenVibrate", "Atlas/UI/virateOn", "Atlas/UI/virateOff", nullptr},
  };
  for (const auto& c : cases) {
    eng::Button* button = window->*c.button;
    eng::Image* icon = window->*c.icon;
    ASSERT_NE(button, nullptr) << c.what;
    ASSERT_NE(icon, nullptr) << c.what;
    // The switches start on, which is why the first press below is expected to turn them off.
    EXPECT_EQ(icon->Sprite(), c.onSprite) << c.what;
    for (bool expectOn : {false, true}) {
      button->Click();
      EXPECT_EQ((SettingsMgr::Instance().*c.setting)(), expectOn) << c.what;
      // The fallback is the opposite of the expected value, so a key that was never written fails:
      // after the first press false is expected and a missing key would give true.
      EXPECT_EQ(game::LocalSave::GetBool(c.key, !expectOn), expectOn) << c.what << " is stored";
      EXPECT_EQ(icon->Sprite(), expectOn ? c.onSprite : c.offSprite) << c.what;
      if (c.muted) {
        EXPECT_EQ((eng::GetAudio().*c.muted)(), !expectOn) << c.what << " reaches the audio player";
      }
    }
  }
  // A new start reads the stored switches.
  window->btnMusic->Click();
  // The loop's two presses left music on, so the single press before this turned it off; that is
  // the value the restart has to find.
  SettingsMgr::Instance().Init();
  EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
}

// Letter units by default; the button switches to scientific notation and
// back, stores the choice, and shows a sample in the notation in use.
TEST_F(SettingWindowTest, TheNotationButtonSwitchesLetterUnitsAndScientificNotation) {
  ASSERT_NE(window->btnNotation, nullptr);
  // Taken before the first press, while letter units are in use, and compared again after
  // switching back.
  const std::string letters = game::ToolMgr::Instance().ACNum(1234.0);  // the units table's form
  EXPECT_EQ(Label("Root/BG/btnNotation/Text"), letters);
  EXPECT_EQ(Label("Root/BG/NumbersRow/Label"), "Numbers");
  window->btnNotation->Click();
  EXPECT_TRUE(SettingsMgr::Instance().ScientificNotation());
  // The sample is 1234, which is 1.234 times ten to the third, cut to two decimals.
  EXPECT_EQ(Label("Root/BG/btnNotation/Text"), "1.23e3");
  EXPECT_TRUE(game::LocalSave::Get(game::keys::ScientificNotation)) << "stored";
  SettingsMgr::Instance().Init();
  EXPECT_TRUE(SettingsMgr::Instance().ScientificNotation()) << "read back at the next start";
  // Init has just read the setting back as on, so this press turns it off; had the choice been
  // lost, it would turn it on instead.
  window->btnNotation->Click();
  EXPECT_FALSE(SettingsMgr::Instance().ScientificNotation());
  EXPECT_EQ(Label("Root/BG/btnNotation/Text"), letters);
}

TEST_F(SettingWindowTest, TheLanguageListOffersEveryLanguageAndSwitchesAllTextsAtOnce) {
  EXPECT_EQ(Label("Root/BG/Language/Button/Text"), "English");
  EXPECT_EQ(Label("Root/BG/SoundRow/Label"), "Sound");
  window->btnLanguage->Click();
  Seconds(0.5);
  game::LanguageWindow* list = game::LanguageWindow::Instance();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->hasOpen);
  const auto& offered = game::LanguageMgr::Instance().languageDic;
  // Both sizes are fatal checks because the loop below walks the two containers in step and
  // indexes entries by position.
  ASSERT_EQ(offered.size(), 15u);
  ASSERT_EQ(list->entries.size(), 15u);
  size_t i = 0;
  for (const auto& [language, name] : offered) {
    // Rows must stand in the order in which languageDic is iterated.
    const auto& entry = list->entries[i++];
    EXPECT_EQ(entry.language, language);
    ASSERT_NE(entry.button, nullptr);
    EXPECT_EQ(entry.button->Owner().Find("Text")->GetComponent<eng::Text>()->GetText(), name);
    EXPECT_EQ(entry.button->Owner().Find("Check")->ActiveSelf(), language == game::LanguageMgr::ENGLISH) << name;
  }
  // Every language in turn: the settings window behind the list follows at once.
  for (const auto& entry : list->entries) {
    // The loop holds a reference into list->entries across the press, so a language change must
    // not rebuild that vector.
    entry.button->Click();
    EXPECT_EQ(game::LanguageMgr::Instance().CurLang(), entry.language);
    EXPECT_EQ(Label("Root/BG/Language/Button/Text"), game::LanguageMgr::Instance().GetLanguageDesc(entry.language));
    // The expected text is looked up after the switch, so this shows that the label follows the
    // current language; the literal German text below checks an actual translation.
    EXPECT_EQ(Label("Root/BG/SoundRow/Label"), game::RefLanguage::GetValue("Sound"));
    EXPECT_EQ(Label("Root/BG/Title/Title"), game::RefLanguage::GetValue("Settings"));
    EXPECT_TRUE(entry.button->Owner().Find("Check")->ActiveSelf());
  }
  list->entries[3].button->Click();  // Deutsch
  EXPECT_EQ(Label("Root/BG/SoundRow/Label"), "Töne");
  // What is stored is the language's own number, not its place in the list: entry 3 was pressed
  // and 15 is stored.
  EXPECT_EQ(game::LocalSave::Get(game::keys::CurLanguage), 15) << "the choice is stored";
}

}  // namespace
}  // namespace uitest
