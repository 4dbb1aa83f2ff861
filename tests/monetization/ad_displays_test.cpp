/*
 * Drives the ad-dependent displays from outside: a panel that makes room for the banner, a line
 * with the uses left today, and a rewarded button that swaps its parts. The tests change state
 * through the MyAdManager and NotAdsMgr singletons or send a message, then read the rect, text and
 * active flags of the objects. The proxies pick up state on being enabled and afterwards through
 * messages, so whether an object is active at each step matters as much as the values.
 */
#include <gtest/gtest.h>

#include "core/time_mgr.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "goals/not_ads_mgr.h"
#include "monetization/banner_adapt_proxy.h"
#include "monetization/reward_plus_proxy.h"
#include "support/game_fixture.h"

namespace {

using game::MyAdManager;
using game::NotAdsMgr;

class AdDisplaysTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game::TimeMgr::Instance().Init();
    NotAdsMgr::Instance().Init();
    MyAdManager::Instance().Init();
  }
  static eng::RectTransform& Rect(eng::GameObject& go, glm::vec2 pos = {0, 0}) {
    auto& rt = go.AddComponent<eng::RectTransform>();
    rt.SetAnchoredPosition(pos);
    return rt;
  }
  // A rewarded button as the templates author it, left inactive so its
  // fields can be set before it first shows.
  eng::GameObject& Button(bool withCountdown = true) {
    // The child names are the ones the proxy and the helpers below look up, so they must stay as
    // they are. The label starts at (40, 5), with both parts non-zero, so a test can see x move
    // while y stays.
    eng::GameObject& btn = eng::Scene::Active().CreateObject("BtnSpin");
    btn.SetActive(false);
    Rect(btn.CreateChild("imgAd"));
    eng::GameObject& label = btn.CreateChild("txt");
    Rect(label, {40, 5});
    label.AddComponent<eng::Text>();
    if (withCountdown) btn.CreateChild("txtTime").AddComponent<eng::Text>();
    return btn;
  }
  // Reads the child's own flag, so the answer doesn't depend on the button being active. The child
  // must exist, as the result of Find is used without a check.
  static bool Shown(eng::GameObject& btn, const char* child) { return btn.Find(child)->ActiveSelf(); }
  static glm::vec2 LabelAt(eng::GameObject& btn) {
    return btn.Find("txt")->GetComponent<eng::RectTransform>()->AnchoredPosition();
  }
};

TEST_F(AdDisplaysTest, APanelKeepsClearOfTheBannerWhileEnabled) {
  eng::GameObject& panel = eng::Scene::Active().CreateObject("Panel");
  auto& rt = Rect(panel);
  // With stretched anchors the size delta is the difference from the parent's size. For a centred
  // pivot and a banner of 80, height -80 and a shift of 40 put the top edge at 40 - 40 = 0 and the
  // bottom edge at 40 + 40 = 80.
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  panel.AddComponent<game::BannerAdaptProxy>();
  MyAdManager::Instance().ShowBannerAD();
  EXPECT_EQ(rt.SizeDelta(), glm::vec2(0, -80)) << "bottom edge 80 up, top edge on its anchor";
  EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(0, 40));
  panel.SetActive(false);
  MyAdManager::Instance().HideBannerAD();
  EXPECT_EQ(rt.SizeDelta(), glm::vec2(0, -80)) << "a disabled panel does not listen";
  // Enabling has to read the present banner state, because the hide message went by while the
  // panel was disabled.
  panel.SetActive(true);
  EXPECT_EQ(rt.SizeDelta(), glm::vec2(0, 0));
  EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(0, 0));
}

TEST_F(AdDisplaysTest, TheCounterLineShowsWhatIsLeftToday) {
  eng::GameObject& line = eng::Scene::Active().CreateObject("Line");
  auto& text = line.AddComponent<eng::Text>();
  line.SetActive(false);
  line.AddComponent<game::RewardPlusProxy>().adType = game::AdType::Spin;
  // Counted before the line is enabled, so 10 - 3 = 7 can't have come from a message.
  NotAdsMgr::Instance().AddRewardPlusCount("Spin", 3);
  line.SetActive(true);
  EXPECT_EQ(text.GetText(), "Number of ads 7/10");
  NotAdsMgr::Instance().AddRewardPlusCount("Spin", 1);
  EXPECT_EQ(text.GetText(), "Number of ads 6/10");
  NotAdsMgr::Instance().SetLimit(7);
  // Adding 0 keeps the count at 4 and still makes the line redraw, now with the wording of the
  // period.
  NotAdsMgr::Instance().AddRewardPlusCount("Spin", 0);
  EXPECT_EQ(text.GetText(), "Number of free 6/10");
}

TEST_F(AdDisplaysTest, TheButtonSwapsBetweenAdFreeAndCountdown) {
  eng::GameObject& btn = Button();
  auto& proxy = btn.AddComponent<game::RewardPlusBtnProxy>();
  proxy.rewardX = 0;
  btn.SetActive(true);
  EXPECT_TRUE(Shown(btn, "imgAd"));
  EXPECT_TRUE(Shown(btn, "txt"));
  EXPECT_FALSE(Shown(btn, "txtTime"));
  EXPECT_EQ(LabelAt(btn), glm::vec2(40, 5));

  // The field is set directly, so the button takes notice at the next count message.
  MyAdManager::Instance().removeADType = game::RemoveADType::Plus;
  NotAdsMgr::Instance().AddRewardPlusCount("Spin", 1);
  EXPECT_FALSE(Shown(btn, "imgAd"));
  EXPECT_EQ(LabelAt(btn), glm::vec2(0, 5)) << "the label moves over the missing mark";

  // 1 + 9 = 10 uses up the day's ten, and the countdown takes the label's place.
  NotAdsMgr::Instance().AddRewardPlusCount("Spin", 9);
  EXPECT_TRUE(Shown(btn, "txtTime"));
  EXPECT_FALSE(Shown(btn, "txt"));
  game::Send::SendMsg(game::SendType::RefreshRewardPlusTime, {std::string("05:06:07")});
  auto* countdown = btn.Find("txtTime")->GetComponent<eng::Text>();
  EXPECT_EQ(countdown->GetText(), "05:06:07");
  NotAdsMgr::Instance().AddRewardPlusCount("Spin", 0);
  EXPECT_EQ(countdown->GetText(), "") << "cleared until the next second's message";

  proxy.SetSkip(true);
  // During a skip the time message is ignored, so the text stays empty.
  game::Send::SendMsg(game::SendType::RefreshRewardPlusTime, {std::string("05:06:06")});
  EXPECT_EQ(countdown->GetText(), "");
  btn.SetActive(false);
  EXPECT_FALSE(proxy.firstSkip) << "hiding the button ends the skip";
}

TEST_F(AdDisplaysTest, AButtonWithoutItsPartsIsReported) {
  // The capture must exist before the component is added, because the missing parts are reported
  // during that call.
  eng::LogCapture cap;
  eng::GameObject& btn = eng::Scene::Active().CreateObject("BtnBare");
  btn.AddComponent<game::RewardPlusBtnProxy>();
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "RewardPlusBtnProxy  is null : BtnBare"));
}

}  // namespace
