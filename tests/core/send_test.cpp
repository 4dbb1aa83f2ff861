#include "core/send.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace {

using game::BroadcastCallBack;
using game::Objs;
using game::Send;
using game::SendType;

// A subscriber that records what it hears and can change registrations
// while a message is being delivered.
struct Listener {
  Listener(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> onHear;
  size_t lastArgs = 99;

  void Hear(const Objs& objs) {
    lastArgs = objs.size();
    log->push_back(name);
    if (onHear) onHear();
  }
  void Other(const Objs&) { log->push_back(name + ".other"); }
  BroadcastCallBack Cb() { return BroadcastCallBack(this, &Listener::Hear); }
};

class SendTest : public testsupport::GameFixture {};

TEST_F(SendTest, DeliversInRegistrationOrderWithTheSameArguments) {
  std::vector<std::string> log;
  Listener a{"a", &log}, b{"b", &log};
  Send::RegisterMsg(SendType::GoldChange, b.Cb());
  Send::RegisterMsg(SendType::GoldChange, a.Cb());
  Send::SendMsg(SendType::GoldChange, {1.5, 3.0});
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(a.lastArgs, 2u);
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(a.lastArgs, 0u) << "an empty array, never a missing one";
}

TEST_F(SendTest, EqualityMeansSameReceiverAndSameMethod) {
  std::vector<std::string> log;
  Listener a{"a", &log}, b{"b", &log};
  EXPECT_EQ(BroadcastCallBack(&a, &Listener::Hear), BroadcastCallBack(&a, &Listener::Hear));
  EXPECT_FALSE(BroadcastCallBack(&a, &Listener::Hear) == BroadcastCallBack(&b, &Listener::Hear));
  EXPECT_FALSE(BroadcastCallBack(&a, &Listener::Hear) == BroadcastCallBack(&a, &Listener::Other));

  Send::RegisterMsg(SendType::FloorUnlock, a.Cb());
  Send::RegisterMsg(SendType::FloorUnlock, a.Cb());
  Send::RegisterMsg(SendType::FloorUnlock, b.Cb());
  Send::RegisterMsg(SendType::FloorUnlock, BroadcastCallBack(&a, &Listener::Other));
  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a.other"}));

  log.clear();
  Send::UnregisterMsg(SendType::FloorUnlock, a.Cb());  // a fresh, equal callback
  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a.other"}));
}

TEST_F(SendTest, ChangesMadeDuringDeliveryApplyFromTheNextMessage) {
  std::vector<std::string> log;
  Listener self{"self", &log}, late{"late", &log}, after{"after", &log};
  self.onHear = [&] {
    Send::UnregisterMsg(SendType::SaveGame, self.Cb());
    Send::RegisterMsg(SendType::SaveGame, late.Cb());
  };
  Send::RegisterMsg(SendType::SaveGame, self.Cb());
  Send::RegisterMsg(SendType::SaveGame, after.Cb());
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(log, (std::vector<std::string>{"self", "after"}));
  log.clear();
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(log, (std::vector<std::string>{"after", "late"}));
}

TEST_F(SendTest, ANestedMessageIsDeliveredCompletelyBeforeTheOuterOneGoesOn) {
  std::vector<std::string> log;
  Listener outer1{"outer1", &log}, outer2{"outer2", &log}, inner{"inner", &log};
  outer1.onHear = [&] { Send::SendMsg(SendType::FactoryChange); };
  inner.onHear = [&] {
    // Deeper nesting of the same type must not disturb the outer snapshot.
    static int depth = 0;
    if (depth++ < 2) Send::SendMsg(SendType::FactoryChange);
  };
  Send::RegisterMsg(SendType::GoldChange, outer1.Cb());
  Send::RegisterMsg(SendType::GoldChange, outer2.Cb());
  Send::RegisterMsg(SendType::FactoryChange, inner.Cb());
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner", "inner", "inner", "outer2"}));
}

TEST_F(SendTest, UnknownTypesAndUnknownCallbacksAreHarmless) {
  std::vector<std::string> log;
  Listener a{"a", &log};
  Send::SendMsg(SendType::GetOil, {1});
  Send::UnregisterMsg(SendType::GetOil, a.Cb());
  Send::RegisterMsg(SendType::GetOil, a.Cb());
  Send::UnregisterMsg(SendType::GetOil, a.Cb());
  Send::UnregisterMsg(SendType::GetOil, a.Cb());
  Send::SendMsg(SendType::GetOil);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Send::Instance().broadcastTable.count(SendType::GetOil), 1u) << "an emptied list stays";
}

// A view that can be freed while the game runs.
struct View : game::BusReceiver {
  explicit View(int& calls) : calls(calls) {
    Send::RegisterMsg(SendType::FloorUpgrade, BroadcastCallBack(this, &View::On));
    Send::RegisterMsg(SendType::FloorUnlock, BroadcastCallBack(this, &View::On));
  }
  void On(const Objs&) { ++calls; }
  int& calls;
};

struct Destroyer {
  std::unique_ptr<View>* victim;
  void On(const Objs&) { victim->reset(); }
};

TEST_F(SendTest, AReceiverFreedDuringADeliveryIsSkippedAndForgotten) {
  int calls = 0;
  auto view = std::make_unique<View>(calls);
  Destroyer killer{&view};
  // The killer is registered after the view for FloorUnlock, before it for FloorUpgrade.
  Send::RegisterMsg(SendType::FloorUnlock, BroadcastCallBack(&killer, &Destroyer::On));
  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_EQ(calls, 1) << "called before it was freed";
  view = std::make_unique<View>(calls);
  Send::UnregisterMsg(SendType::FloorUnlock, BroadcastCallBack(&killer, &Destroyer::On));
  Send::SendMsg(SendType::FloorUpgrade);  // registered: old view gone, new view
  EXPECT_EQ(calls, 2);
  auto& list = Send::Instance().broadcastTable[SendType::FloorUpgrade];
  list.insert(list.begin(), BroadcastCallBack(&killer, &Destroyer::On));
  Send::SendMsg(SendType::FloorUpgrade);
  EXPECT_EQ(calls, 2) << "freed by an earlier handler of the same message: skipped, not called";
  EXPECT_EQ(Send::Instance().broadcastTable[SendType::FloorUpgrade].size(), 1u) << "only the killer is left";
  EXPECT_TRUE(Send::Instance().broadcastTable[SendType::FloorUnlock].empty());
}

TEST(SendTypeTable, KeepsTheFixedValues) {
  EXPECT_EQ(static_cast<int>(SendType::TimeUpdate), 1);
  EXPECT_EQ(static_cast<int>(SendType::SaveGame), 44);
  EXPECT_EQ(static_cast<int>(SendType::GetOil), 91);
  EXPECT_EQ(eng::Values<SendType>().size(), 91u);
  EXPECT_EQ(eng::ToString(SendType::RewadPlusCountChange), "RewadPlusCountChange");
}

}  // namespace
