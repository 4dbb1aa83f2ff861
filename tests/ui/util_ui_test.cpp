/*
 * Checks the UI helper functions on objects built by hand in the active scene, without any window.
 * The text tests bind an element to a language key, switch the language and expect the text to
 * follow by itself. The sprite tests load from the atlas and then ask for a missing name,
 * expecting an emptied sprite and an error line. The remaining tests cover null arguments,
 * activation, single transform and colour channels, child lookup and listeners. Each test relies
 * on the fixture for the language table, the registered view components and a clean scene.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "ui/util_ui.h"
#include "ui_fixture.h"

namespace {

class UtilUiTest : public uitest::GameUiTest {
 protected:
  // The scene owns the object and the fixture's TearDown clears it, so the reference must not
  // outlive the test.
  eng::GameObject& Obj(const char* name) { return eng::Scene::Active().CreateObject(name); }
};

TEST_F(UtilUiTest, SetTextBindsTheElementAndFollowsTheLanguage) {
  auto& text = Obj("t").AddComponent<eng::Text>();
  game::Util::SetText(&text, "Close");
  auto* proxy = text.Owner().GetComponent<game::LangProxy>();
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->langKey, "Close");
  EXPECT_TRUE(proxy->isDynamic);
  EXPECT_EQ(text.GetText(), "Close");
  // SetText is not called again here: the binding alone has to turn the key into the new
  // language's text.
  game::LanguageMgr::Instance().SwitchLanguage(15);
  EXPECT_EQ(text.GetText(), "Schließen");
  game::Util::SetText(&text, "OK");  // rebinding replaces the key
  EXPECT_EQ(text.GetText(), "Okay");
  // The two components are the text and its single binding, so setting a second key reuses the
  // proxy instead of adding another.
  EXPECT_EQ(text.Owner().Components().size(), 2u);
}

TEST_F(UtilUiTest, RichTextsGetTheirOwnBinding) {
  auto& rich = Obj("r").AddComponent<eng::RichText>();
  game::Util::SetTextLang(&rich, "Collect");
  EXPECT_NE(rich.Owner().GetComponent<game::TMPUILangProxy>(), nullptr);
  EXPECT_EQ(rich.Owner().GetComponent<game::LangProxy>(), nullptr);
  game::Util::SetTextFormat(&rich, "Get {0} Cash!", {std::any(std::string("5"))});
  game::LanguageMgr::Instance().SwitchLanguage(40);
  // The expected value is looked up after the switch, so it is in the new language too, with the
  // stored argument 5 filled in again.
  EXPECT_EQ(rich.GetText(), game::RefLanguage::GetValueParam("Get {0} Cash!", {std::any(std::string("5"))}));
}

TEST_F(UtilUiTest, ATemplateBindingWithoutAKeyUsesTheElementsOwnText) {
  eng::GameObject& o = Obj("t");
  {
    // The proxy is added before the text it binds to. The batch holds back their awakening until
    // the block ends, by which time the text exists and contains its key.
    eng::Scene::AwakeBatch batch(eng::Scene::Active());
    o.AddComponent<game::LangProxy>();
    o.AddComponent<eng::Text>().SetText("Close");
  }
  game::LanguageMgr::Instance().SwitchLanguage(15);
  EXPECT_EQ(o.GetComponent<eng::Text>()->GetText(), "Schließen");
}

// The casts choose between overloads, which a bare nullptr could not. Lookups answer null, and
// AddListener answers 0 in place of a listener id.
TEST_F(UtilUiTest, AbsentElementsAreIgnored) {
  game::Util::SetText(static_cast<eng::Text*>(nullptr), "OK");
  game::Util::SetTextLang(nullptr, "OK");
  game::Util::SetSprite(static_cast<eng::Image*>(nullptr), "coin_02", "UI");
  game::Util::SetActiveExpand(nullptr, true);
  game::Util::SetPosX(nullptr, 1);
  EXPECT_EQ(game::Util::GetChildControl<eng::Text>(nullptr, "a"), nullptr);
  EXPECT_EQ(game::Util::AddListener(nullptr, [] {}), 0u);
}

TEST_F(UtilUiTest, DateTextHasNoPaddingAndNoBinding) {
  auto& text = Obj("d").AddComponent<eng::Text>();
  game::Util::SetText(&text, eng::DateTime::FromCivil(2026, 3, 7));
  EXPECT_EQ(text.GetText(), "2026-3-7");
  // Without a binding a language switch has nothing to translate, so the date stays as written.
  EXPECT_EQ(text.Owner().GetComponent<game::LangProxy>(), nullptr);
}

TEST_F(UtilUiTest, SetSpriteLoadsFromTheAtlasOrLogsTheMissingOne) {
  eng::GameObject& o = Obj("i");
  auto& rt = o.AddComponent<eng::RectTransform>();
  auto& image = o.AddComponent<eng::Image>();
  // The last argument makes the element take the sprite's own size, here 128 by 128.
  game::Util::SetSprite(&image, "coin_02", "UI", true);
  EXPECT_EQ(image.Sprite(), "Atlas/UI/coin_02");
  EXPECT_EQ(rt.Size(), glm::vec2(128, 128));
  eng::LogCapture cap;
  game::Util::SetSprite(&image, "nope", "UI");
  // A failed load clears the picture instead of leaving the previous one. Two lines are logged,
  // one naming the full atlas path and one the atlas and sprite.
  EXPECT_EQ(image.Sprite(), "");
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Load_UISprite: sprite = Atlas/UI/nope, failed!"));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Sprite is null UI/nope"));
}

TEST_F(UtilUiTest, SceneSpritesComeFromTheAtlasToo) {
  auto& sprite = Obj("s").AddComponent<eng::SpriteRenderer>();
  game::Util::SetSprite(&sprite, "coin_02", "UI");
  EXPECT_EQ(sprite.sprite, "Atlas/UI/coin_02");
  eng::LogCapture cap;
  game::Util::SetSprite(&sprite, "gone", "UI");
  EXPECT_EQ(sprite.sprite, "");
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Sprite is null UI/gone"));
}

TEST_F(UtilUiTest, ExpandActiveChangesOnlyWhatDiffers) {
  struct Count : eng::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
  };
  eng::GameObject& o = Obj("o");
  auto& c = o.AddComponent<Count>();
  game::Util::SetExpandActive(&o, true);
  game::Util::SetActiveExpand(&o, false);
  game::Util::SetActiveExpand(&o, false);
  game::Util::SetExpandActive(&o, true);
  // Adding the component to an active object enables it once. The first call changes nothing, the
  // two calls with false switch it off once, and the last call enables it again: 2 in all.
  EXPECT_EQ(c.enables, 2);
  EXPECT_TRUE(o.ActiveSelf());
}

TEST_F(UtilUiTest, OneCoordinateOneAngleScaleAlphaAndColour) {
  eng::GameObject& o = Obj("o");
  o.GetTransform().SetLocal({1, 2, 3}, {10, 20, 30}, {1, 1, 1});
  game::Util::SetPosX(&o, 7);
  game::Util::SetPosZ(&o, 9);
  game::Util::SetRotY(&o, 90);
  game::Util::SetScale(&o, 2);
  // Only x and z were set, so y must still be 2. The same goes for the angles, where 10 and 30
  // stay around the new 90.
  EXPECT_EQ(o.GetTransform().LocalPosition(), glm::vec3(7, 2, 9));
  EXPECT_EQ(o.GetTransform().LocalEulerAngles(), glm::vec3(10, 90, 30));
  EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(2));
  auto& image = o.AddComponent<eng::Image>();
  game::Util::SetAlpha(&image, 0.25f);
  game::Util::SetRGB(&image, eng::Color{1, 0, 0, 1});
  // The colour passed to SetRGB has alpha 1, but the 0.25 set before it must survive.
  EXPECT_EQ(image.color, (eng::Color{1, 0, 0, 0.25f}));
}

TEST_F(UtilUiTest, ChildControlsAndListeners) {
  eng::GameObject& o = Obj("o");
  eng::GameObject& btn = o.CreateChild("Panel").CreateChild("Btn");
  auto& button = btn.AddComponent<eng::Button>();
  EXPECT_EQ(game::Util::GetChildControl<eng::Button>(&o, "Panel/Btn"), &button);
  // The child exists but has no Text, so a component of the wrong type gives null just as a
  // missing child would.
  EXPECT_EQ(game::Util::GetChildControl<eng::Text>(&o, "Panel/Btn"), nullptr);
  EXPECT_EQ(game::Util::AddMissingComponent<eng::Button>(&btn), &button);
  int calls = 0;
  const eng::ListenerId id = game::Util::AddListener(&button, [&] { ++calls; });
  button.Click();
  EXPECT_TRUE(game::Util::RemoveListener(&button, id));
  button.Click();
  // The first click counts and the second comes after the removal, so the id really named this
  // listener.
  EXPECT_EQ(calls, 1);
}

}  // namespace
