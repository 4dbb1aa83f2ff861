/*
 * Tests how products and the factory's tanker move, by stepping them with hand-picked speed
 * multiples and frame times. The product tests take products from the factory's pool, send them
 * along a floor and check their state, the cash box, the floor's list or the messages sent. Saved
 * levels go into the store before StartEconomy, and floors and factories are looked up after it.
 * The tanker test drives one tanker through a whole round with a fake view.
 */
#include <gtest/gtest.h>

#include "economy/product_info.h"
#include "economy/tanker_info.h"
#include "economy_fixture.h"

namespace economytest {
namespace {

class ProductTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 2);
    AddFactory(1, game::FactoryType::Oil);
    AddFactory(2, game::FactoryType::Well);
    // At 0.5 a floor makes a product every 4 s (2 / 0.5), so the 0.75 s floor pass below adds none
    // of its own.
    AddProducts(0.5f);
    AddUpgrade(1, 100, game::UpgradeType::Common, game::ProfitType::ConveyorSpeed, 0.25f);
  }
  // A product of the floor, sent on its way by hand.
  static game::ProductInfo& Launch(game::FloorInfo& floor) {
    // Asking the pool does not reserve the product; sending it out does. Once arrived it can be
    // handed out again, so an earlier reference may then tell of a later trip.
    auto* product = floor.FactoryInfo->GetProductInfo();
    product->SetData(&floor);
    floor.AddProductInfo(product);
    return *product;
  }
};

TEST_F(ProductTest, TravelTimeFollowsProductKindConveyorAndSpeedBoost) {
  // The expected seconds are the kind's base time over both multiples: conveyor level 2 gives 1 +
  // 2 x 0.25 = 1.5, and with a boost of 3 a ball needs 3 / (1.5 x 3) = 0.67 s.
  struct Case {
    int32_t factory;
    int32_t floor;
    int32_t conveyorLevel;
    float speedMul;
    float seconds;
  } cases[] = {
      {2, 11, 0, 1, 3.0f},        // a ball
      {1, 1, 0, 1, 1.0f},         // an oil tank
      {2, 11, 2, 3, 3.0f / 4.5f}, // conveyor 1.5 and the speed boost
      {1, 1, 2, 1, 1.0f / 1.5f},
  };
  for (const auto& c : cases) {
    game::SingletonRegistry::ResetAll();
    Store().SetInt("1_UpgradeLv", c.conveyorLevel);
    Store().SetInt(fmt::format("FLOOR_LEVEL_{0}_{1}", c.floor, c.factory), 1);
    StartEconomy();
    auto& floor = Floor(c.factory, c.floor);
    auto& product = Launch(floor);
    // The product does not apply the floor's conveyor multiple itself, so it is multiplied in
    // here.
    const float mul = floor.ConveyorSpeedMul * c.speedMul;
    product.Update(mul, c.seconds * 0.99f);
    EXPECT_EQ(product.State, game::ItemState::InUse) << c.floor << " " << c.conveyorLevel;
    EXPECT_NEAR(product.Progress(), 0.99f, 1e-5f);
    product.Update(mul, c.seconds * 0.02f);
    EXPECT_EQ(product.State, game::ItemState::None) << c.floor << " " << c.conveyorLevel;
    EXPECT_EQ(Factory(c.factory).Coin(), floor.gain);
    EXPECT_TRUE(floor.productInfoList.empty());
  }
}

TEST_F(ProductTest, AnArrivalIsAnnouncedForEveryFactoryButEarnsOnScreenOnlyForTheCurrentOne) {
  Store().SetInt("FLOOR_LEVEL_11_2", 1);
  StartEconomy();
  auto& floor = Floor(2, 11);
  auto& product = Launch(floor);
  BusRecorder bus({SendType::ProductMoveComplete, SendType::FloorEarnCoin, SendType::ProductInfoChange});
  product.Update(1, 3);
  ASSERT_EQ(bus.Types(), std::vector<SendType>{SendType::ProductMoveComplete});
  const auto* done = &bus.entries[0];
  EXPECT_EQ(Arg<int>(done, 0), 11);
  const std::string* sid = game::TextArg(done->objs, 1);
  ASSERT_NE(sid, nullptr);
  EXPECT_EQ(*sid, "Product_0");
  EXPECT_EQ(Arg<game::ProductInfo*>(done, 2), &product);
  EXPECT_EQ(product.Progress(), 1.0f) << "kept until the product is reused";

  Factories().SetCurFactoryID(2);
  bus.Clear();
  Launch(floor).Update(1, 3);
  EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::ProductInfoChange, SendType::FloorEarnCoin,
                                                SendType::ProductMoveComplete, SendType::ProductInfoChange}));
  const auto* earn = bus.Last(SendType::FloorEarnCoin);
  EXPECT_EQ(Arg<double>(earn, 1), floor.gain) << "the gain before the boost multiple";
}

TEST_F(ProductTest, EveryTravellingProductAdvancesOncePerFrame) {
  Store().SetInt("FLOOR_LEVEL_11_2", 1);
  StartEconomy();
  auto& floor = Floor(2, 11);
  auto& first = Launch(floor);
  // 2.5 s here and 0.75 s in the pass make 3.25 s, past the ball's 3 s, while the second gets 0.75
  // / 3 = 0.25. Taking the first off the list mid-pass must neither skip the second nor move it
  // twice.
  first.Update(1, 2.5f);
  auto& second = Launch(floor);
  floor.Update(1, 0.75f);  // the first arrives during the pass; the second still moves
  EXPECT_EQ(first.State, game::ItemState::None);
  EXPECT_FLOAT_EQ(second.Progress(), 0.25f);
  EXPECT_EQ(floor.productInfoList, std::vector<game::ProductInfo*>{&second});
}

TEST_F(ProductTest, ThePoolHandsOutItsFirstIdleProductWhicheverWentBackLast) {
  Store().SetInt("FLOOR_LEVEL_11_2", 1);
  StartEconomy();
  auto& floor = Floor(2, 11);
  auto& factory = Factory(2);
  game::ProductInfo* a = &Launch(floor);
  game::ProductInfo* b = &Launch(floor);
  game::ProductInfo* c = &Launch(floor);
  EXPECT_EQ(factory.totalProductList.size(), 3u);
  c->ClearData();
  a->ClearData();
  EXPECT_EQ(factory.GetProductInfo(), a) << "asked twice without sending it out: the same one";
  EXPECT_EQ(factory.GetProductInfo(), a);
  EXPECT_EQ(&Launch(floor), a);
  b->ClearData();
  EXPECT_EQ(&Launch(floor), b);
  EXPECT_EQ(&Launch(floor), c);
  // All three are out again, so the pool has to grow; ids count from 0, which makes the fourth
  // Product_3.
  game::ProductInfo* d = &Launch(floor);
  EXPECT_EQ(factory.totalProductList.size(), 4u);
  EXPECT_EQ(d->SID, "Product_3");
}

class FakeTankerView : public game::ITankerView {
 public:
  game::Vector3 CurrentPosition() const override { return at; }
  void PlaceAt(const game::Vector3& p) override { at = p; }
  game::Vector3 at{1, 2, 3};
};

TEST_F(ProductTest, TheTankerDrivesInWaitsAndLeavesWhenCollected) {
  StartEconomy();
  auto& tanker = Factory(1).GetTankerInfo();
  FakeTankerView view, other;
  tanker.GetTankerView(&view);
  EXPECT_EQ(view.at, tanker.spawnPos);
  tanker.GetTankerView(&other);
  EXPECT_EQ(tanker.tankerView, &view) << "a second view is ignored";

  // Halfway through the 4 s drive in. A request to leave now is dropped, not kept for later: the
  // tanker still stops at Wait.
  tanker.Update(1, 2);
  EXPECT_EQ(tanker.tankerState, game::TankerState::Start);
  tanker.Leave();
  EXPECT_EQ(tanker.tankerState, game::TankerState::Start) << "still driving in";
  tanker.Update(1, 10);  // a long frame ends the drive exactly at its end
  EXPECT_EQ(tanker.tankerState, game::TankerState::Wait);
  EXPECT_EQ(tanker.progress, 1.0f);
  EXPECT_EQ(tanker.curTime, 4.0f);

  // Moved by hand to show that the drive out starts where the view stands, not at waitPos.
  view.at = {0.5f, -3, 5};
  tanker.Leave();
  EXPECT_EQ(tanker.tankerState, game::TankerState::End);
  EXPECT_EQ(tanker.startPos, view.at);
  EXPECT_EQ(tanker.targetPos, tanker.endPos);
  EXPECT_EQ(tanker.progress, 0.0f);
  tanker.Update(2, 2);  // the speed boost drives it too
  EXPECT_EQ(tanker.tankerState, game::TankerState::Start);
  EXPECT_EQ(tanker.startPos, tanker.spawnPos);
  EXPECT_EQ(tanker.targetPos, tanker.waitPos);
}

}  // namespace
}  // namespace economytest
