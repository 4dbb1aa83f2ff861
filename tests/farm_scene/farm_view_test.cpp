#include <gtest/gtest.h>

#include <cmath>

#include "core/local_save.h"
#include "engine/anim/animator.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "farm_scene/farm_product.h"
#include "farm_scene_fixture.h"

namespace farmscenetest {
namespace {

using economytest::BusRecorder;
using game::CurrencyType;
using game::FarmDecorationType;
using game::SendType;

// Pending amounts as the model and the view hold them after payouts.
void Pending(double cash, double diamond) {
  game::FarmMgr::Instance().GetFramInfo(1)->AddReward(cash, diamond);
  game::FarmCtrl::Instance().m_farm->AddReward(cash, diamond);
}

TEST_F(FarmSceneTest, CollectCreditsThePendingAmountsAndFliesIcons) {
  struct Case {
    double cash, diamond;
    int cashIcons;     // 0: no cash flight
    int diamondIcons;  // 0: no diamond flight
  };
  const Case cases[] = {{0, 0, 0, 0}, {500, 0.5, 10, 1}, {0, 7.9, 0, 7}, {0, 25, 0, 10}, {40, 1, 10, 1}};
  Start();
  for (const Case& c : cases) {
    Currency().SetGold(100);
    Currency().SetDiamond(3);
    Pending(c.cash, c.diamond);
    BusRecorder bus({SendType::ShowFlyCoin});
    View()->Collect();
    EXPECT_DOUBLE_EQ(Currency().Gold(), 100 + c.cash);
    EXPECT_DOUBLE_EQ(Currency().Diamond(), std::nearbyint(3 + c.diamond));
    EXPECT_DOUBLE_EQ(Farm().RewardCash(), 0);
    EXPECT_DOUBLE_EQ(Farm().RewardDiamond(), 0);
    EXPECT_DOUBLE_EQ(View()->rewardCash, 0);
    int cashIcons = 0, diamondIcons = 0;
    for (const auto& e : bus.entries) {
      const int n = std::any_cast<int32_t>(e.objs.at(2));
      (std::any_cast<CurrencyType>(e.objs.at(0)) == CurrencyType::Cash ? cashIcons : diamondIcons) = n;
    }
    EXPECT_EQ(cashIcons, c.cashIcons) << c.cash << " / " << c.diamond;
    EXPECT_EQ(diamondIcons, c.diamondIcons) << c.cash << " / " << c.diamond;
  }
}

TEST_F(FarmSceneTest, PilesStandByTheWaitingPayoutsAndDiamonds) {
  Start();
  Farm().SetIncome(100);
  const auto& cash = View()->cashModelList;
  const auto& gems = View()->diamondModeList;
  ASSERT_EQ(cash.size(), 6u);
  ASSERT_EQ(gems.size(), 5u);
  auto shownCount = [](const std::vector<eng::GameObject*>& piles) {
    int n = 0;
    for (const auto* p : piles) n += p->ActiveSelf();
    return n;
  };
  Pending(250, 3);
  View()->RefreshRewardModel(false);
  EXPECT_EQ(shownCount(cash), 2) << "two whole payouts of 100 wait";
  EXPECT_TRUE(cash[0]->ActiveSelf() && cash[1]->ActiveSelf());
  EXPECT_EQ(shownCount(gems), 3);
  Pending(350, 10);
  View()->RefreshRewardModel(false);
  EXPECT_EQ(shownCount(cash), 6);
  EXPECT_EQ(shownCount(gems), 5);
  EXPECT_EQ(dynamic_cast<eng::Text*>(Find("FactoryBuild/Scene/collect/money/bg/txtmoney")->GetComponent<eng::Text>())
                ->GetText(),
            "600");
}

TEST_F(FarmSceneTest, TheFingerShowsUntilTheFirstCashIsCollectedEver) {
  Start();
  const char* finger = "FactoryBuild/Scene/collect/money/finger";
  EXPECT_FALSE(Find(finger)->ActiveSelf());
  Pending(10, 0);
  EXPECT_TRUE(Find(finger)->ActiveSelf());
  View()->Collect();
  EXPECT_FALSE(Find(finger)->ActiveSelf());
  EXPECT_TRUE(game::LocalSave::GetBool("HaveCollect"));
  Pending(10, 0);
  EXPECT_FALSE(Find(finger)->ActiveSelf()) << "never again";
}

TEST_F(FarmSceneTest, TheBadgeStandsOverTheNextPieceToBuy) {
  Start();
  Enter();
  auto& pieces = View()->decorationViewList;
  ASSERT_EQ(pieces.size(), 11u) << "the tank and ten tube pieces";
  game::FarmDecorationLockUI* badge = pieces[0]->DecorationLockUI;
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->txtCost->GetText(), "Free");
  EXPECT_FALSE(badge->btnAD->Owner().ActiveSelf());
  EXPECT_TRUE(badge->btnUpgrade->Owner().ActiveSelf());
  badge->OnUnlockClick();
  EXPECT_TRUE(pieces[0]->tr->ActiveSelf());
  Currency().SetDiamond(4);
  for (int i = 0; i < 2; ++i) pieces[static_cast<size_t>(i + 1)]->DecorationLockUI->OnUnlockClick();
  EXPECT_DOUBLE_EQ(Currency().Diamond(), 0);
  // Piece 3 costs 4 diamonds: the advert replaces the unlock button.
  badge = pieces[3]->DecorationLockUI;
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->btnAD->Owner().ActiveSelf());
  EXPECT_FALSE(badge->btnUpgrade->Owner().ActiveSelf());
  badge->OnUnlockClick();
  EXPECT_EQ(Farm().GetDecorationInfo(FarmDecorationType::Tube)->Lv(), 2) << "not affordable: nothing bought";
  Currency().SetDiamond(4);
  pieces[3]->DecorationLockUI->OnUnlockClick();
  Step(1.0 / 60);
  EXPECT_TRUE(pieces[3]->tr->ActiveSelf());
  ASSERT_NE(pieces[3]->anim, nullptr);
  EXPECT_TRUE(pieces[3]->anim->Enabled()) << "the bought piece plays its animation";
  EXPECT_EQ(pieces[3]->DecorationLockUI, nullptr);
  EXPECT_NE(pieces[4]->DecorationLockUI, nullptr) << "the badge moved on to piece 4";
  int badges = 0;
  for (auto& p : pieces) badges += p->DecorationLockUI != nullptr;
  EXPECT_EQ(badges, 1);
}

TEST_F(FarmSceneTest, StationButtonsFollowPriceDiamondsAndLock) {
  struct Case {
    float grind;
    double diamonds;
    int32_t tube;
    bool upgrade, advert;
  };
  // Prices 12 and 8 at level 0 (twice the rate).
  const Case cases[] = {{6, 5, 2, true, false}, {4, 5, 2, true, true}, {4, 9, 2, true, false},
                        {4, 5, 1, false, false}};
  for (const Case& c : cases) {
    game::SingletonRegistry::ResetAll();
    eng::Scene::Active().Clear();
    game::ObjectPool::Instance().Init();
    AddAnimal(1, c.grind, 10);
    game::LocalSave::SetInt("Farm_1_Decoration_Tube", c.tube);
    Start();
    Currency().SetDiamond(c.diamonds);
    const game::FactoryMachineView& station = *View()->machineViewList.at(0);
    EXPECT_EQ(station.btnUpgrade->Owner().ActiveSelf(), c.upgrade) << c.grind << " " << c.diamonds;
    EXPECT_EQ(station.btnAD->Owner().ActiveSelf(), c.advert) << c.grind << " " << c.diamonds;
  }
}

TEST_F(FarmSceneTest, ABallRunsDownTheStationsIntoTheTank) {
  game::LocalSave::SetInt("Farm_1_Decoration_Tube", 6);
  for (int i = 1; i <= 3; ++i) game::LocalSave::SetInt(fmt::format("1_FarmAnimal_{0}_Lv", i), 1);
  Start();
  View()->CreateFarmProduct(9);
  EXPECT_TRUE(View()->products.empty()) << "no station 9";
  View()->CreateFarmProduct(3);
  ASSERT_EQ(View()->products.size(), 1u);
  game::FarmProduct* ball = View()->products[0];
  ASSERT_EQ(ball->ballList.size(), 5u);
  auto model = [&] {
    for (size_t k = 0; k < ball->ballList.size(); ++k)
      if (ball->ballList[k]->ActiveSelf()) return static_cast<int>(k) + 1;
    return 0;
  };
  int seen[4] = {0, 0, 0, 0};
  for (int frame = 0; frame < 60 * 60 && !View()->products.empty(); ++frame) {
    // Only the model matters here: the farm clock stays off.
    game::FarmCtrl::Instance().Update(1.0f / 60);
    Step(1.0 / 60);
    if (!View()->products.empty() && !ball->InTransfer() && ball->curMachine != nullptr) {
      const int station = ball->curMachine->AnimalIndex();
      EXPECT_EQ(model(), station);
      seen[station] = 1;
    }
  }
  EXPECT_TRUE(View()->products.empty());
  EXPECT_EQ(seen[1] + seen[2] + seen[3], 3) << "it ran along stations 3, 2 and 1";
  EXPECT_EQ(View()->productPool.size(), 1u);
  EXPECT_FALSE(ball->Owner().ActiveSelf());
  EXPECT_EQ(View()->oilCount, 1);
  Play(0.2);
  EXPECT_NEAR(View()->tankOil->GetTransform().LocalScale().y, 0.005f, 1e-6f);
  // Full at 28; every payout lowers it by one, never below 0.
  View()->oilCount = 28;
  View()->RecycleFarmProduct(ball);
  EXPECT_EQ(View()->oilCount, 28);
  View()->AddOil(10, 0);
  EXPECT_EQ(View()->oilCount, 27);
  View()->oilCount = 0;
  View()->AddOil(10, 0);
  EXPECT_EQ(View()->oilCount, 0);
}

TEST_F(FarmSceneTest, TheBubbleCyclesAndMovesToAnotherPoint) {
  Start();
  auto& bubbles = game::FarmRandomRewardMgr::Instance().viewList;
  ASSERT_EQ(bubbles.size(), 1u);
  game::RandomRewardView& bubble = *bubbles[0];
  Play(59.5);
  EXPECT_FALSE(bubble.ItemGO->ActiveSelf());
  Play(1);
  ASSERT_TRUE(bubble.ItemGO->ActiveSelf());
  EXPECT_EQ(bubble.state, game::RandomRewardState::Show);
  EXPECT_GE(bubble.reward, 5);
  EXPECT_LE(bubble.reward, 10);
  const eng::Transform* first = bubble.ItemGO->GetTransform().Parent();
  Play(100);
  bubble.OnClick();
  Play(1);
  EXPECT_FALSE(bubble.ItemGO->ActiveSelf());
  Play(58);
  EXPECT_FALSE(bubble.ItemGO->ActiveSelf());
  Play(1.5);
  ASSERT_TRUE(bubble.ItemGO->ActiveSelf()) << "60 s after the press";
  EXPECT_NE(bubble.ItemGO->GetTransform().Parent(), first) << "at another point";
}

TEST_F(FarmSceneTest, NoBubbleOnceTheDaysFreeDiamondsAreUsed) {
  Start();
  auto& notAds = game::NotAdsMgr::Instance();
  notAds.AddRewardPlusCount("FreeDiamond", notAds.GetMaxRewardPlusCount("FreeDiamond"));
  ASSERT_TRUE(notAds.IsMaxRewardPlusCount("FreeDiamond"));
  Play(200);
  EXPECT_FALSE(game::FarmRandomRewardMgr::Instance().viewList[0]->ItemGO->ActiveSelf());
}

TEST_F(FarmSceneTest, DraggingAScreenWidthMovesTheCameraFifteenUnitsTurned) {
  Start();
  Enter();
  Play(0.1);
  game::FarmView& view = *View();
  const glm::vec3 start = view.targetPos;
  auto drag = [&](glm::vec2 from, glm::vec2 by) {
    eng::GetInput().PointerDown(from);
    PlayFrame();
    eng::GetInput().PointerMove(from + by);
    PlayFrame();
    eng::GetInput().PointerUp(from + by);
    PlayFrame();
  };
  drag({740, 600}, {-750, 0});
  const glm::vec3 moved = view.targetPos - start;
  EXPECT_NEAR(std::hypot(moved.x, moved.z), 15, 1e-3) << "a full width is 15 units";
  EXPECT_NEAR(std::abs(moved.z), 15 * std::sin(glm::radians(15.0f)), 1e-3) << "turned by 15 degrees";
  EXPECT_GT(moved.x, 0) << "against the finger";
  drag({740, 600}, {-750, 0});
  EXPECT_FLOAT_EQ(view.targetPos.x, 15) << "clamped";
  drag({375, 100}, {0, 3000});
  EXPECT_GE(view.targetPos.z, -30);
  EXPECT_LE(view.targetPos.z, -15);
  Play(3);
  const glm::vec3 at = view.m_camera->GetTransform().LocalPosition();
  EXPECT_NEAR(at.x, view.targetPos.x, 0.05);
  EXPECT_NEAR(at.z, view.targetPos.z, 0.05);
}

}  // namespace
}  // namespace farmscenetest
