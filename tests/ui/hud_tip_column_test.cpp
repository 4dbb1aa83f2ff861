// The top panel's tip column: a button per offered tip, the column sized to
// them, a press opens the tip's window and forgets the button, and a world
// reset hands every shown tip back to its group.
#include <gtest/gtest.h>

#include "goals/tip_mgr.h"
#include "hud/main_window.h"
#include "hud_fixture.h"
#include "model_windows/model_window_components.h"
#include "refdata/ref_goals.h"

namespace {

using game::TipGiftType;

class HudTipColumnTest : public uitest::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    game::RegisterModelWindowComponents();
    auto& cash = Eco::Put<game::RefTipGift>(1);
    cash.Index = 1;
    cash.TipGiftType = TipGiftType::Cash;
    cash.Desc = "Your workers found some spare cash!";
    auto& gold = Eco::Put<game::RefTipGift>(2);
    gold.Index = 2;
    gold.TipGiftType = TipGiftType::GoldProduct;
    gold.Desc = "A golden product! Sell it for a big bonus.";
    game::TipMgr::Instance().Init();
    UnlockFirstFloor();
    OpenHud();
  }
  game::TipPanelProxy& Column() { return main->topPanelProxy->tipPanelProxy; }
  float ColumnHeight() { return Column().rectTr->SizeDelta().y; }
};

TEST_F(HudTipColumnTest, OfferedTipsGetButtonsAndAResetHandsThemBack) {
  auto& gift = game::TipMgr::Instance().tipGift;
  EXPECT_EQ(Column().ShownCount(), 0);
  EXPECT_EQ(ColumnHeight(), 0);
  gift.RandomTip();
  gift.RandomGold();
  Frames(1);
  ASSERT_EQ(Column().ShownCount(), 2);
  EXPECT_EQ(ColumnHeight(), 2 * (104 + 10));
  EXPECT_EQ(gift.curShowCount, 2);
  // A reset of the world clears the column and the group offers again.
  game::Send::SendMsg(game::SendType::ResetWorld);
  Frames(1);
  EXPECT_EQ(Column().ShownCount(), 0);
  EXPECT_EQ(gift.curShowCount, 0);
  EXPECT_EQ(ColumnHeight(), 0);
}

TEST_F(HudTipColumnTest, APressOpensTheGiftsWindowAndForgetsTheButton) {
  auto& gift = game::TipMgr::Instance().tipGift;
  gift.RandomGold();
  Frames(1);
  game::TipBtnView* view = nullptr;
  for (auto& v : Column().viewList)
    if (v->isShow) view = v.get();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->factoryID, Eco::Factories().CurFactoryID());
  Click(view->btnTip);
  Seconds(0.5);
  EXPECT_EQ(Column().ShownCount(), 0);
  EXPECT_TRUE(game::WindowMgr::Instance().IsOpen("GoldItemWindow"));
  // Still on screen (in its window) until the window closes.
  EXPECT_EQ(gift.curShowCount, 1);
  game::WindowMgr::Instance().CloseWindow("GoldItemWindow");
  Seconds(0.5);
  EXPECT_EQ(gift.curShowCount, 0);
}

}  // namespace
