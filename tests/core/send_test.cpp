/*
 * Tests the message bus: callbacks are registered per SendType, and SendMsg calls them in order
 * with one argument list. Each delivery works on the registrations as they stood when it began, so
 * handlers may register, unregister or send further messages while it runs. Receivers derived from
 * BusReceiver are also dropped from the lists when they are destroyed, even in the middle of a
 * delivery. Some tests edit broadcastTable directly to put a callback ahead of those already
 * registered.
 */
#include "core/send.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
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
  // The log is borrowed and may be shared by several listeners, which is how the tests see the
  // order across them. It must outlive them.
  Listener(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> onHear;
  // Starts at a count that no message here carries, so a 0 proves that a delivery with no
  // arguments took place.
  size_t lastArgs = 99;

  void Hear(const Objs& objs) {
    lastArgs = objs.size();
    log->push_back(name);
    // Runs after the name is logged, so whatever a nested message logs comes after this listener's
    // own entry.
    if (onHear) onHear();
  }
  void Other(const Objs&) { log->push_back(name + ".other"); }
  // Builds a new callback on each call. Unregistering with it works because callbacks compare by
  // receiver and method, so nobody has to keep the registered one.
  BroadcastCallBack Cb() { return BroadcastCallBack(this, &Listener::Hear); }
};

class SendTest : public testsupport::GameFixture {};

TEST_F(SendTest, DeliversInRegistrationOrderWithTheSameArguments) {
  std::vector<std::string> log;
  Listener a{"a", &log}, b{"b", &log};
  // b goes first, so that the order of registration differs from the order of names and of
  // declaration.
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
  // Registering an equal callback again adds nothing, so a appears once in the log below. The same
  // receiver with another method counts as a different callback.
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
  // During the first message self leaves and late joins, yet after is still reached and late is
  // not. The second message sees the new list, where late stands behind after.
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
    // The calls that see depth 0 and 1 send again and the one that sees 2 stops, which gives the
    // three "inner" entries before outer2.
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
  // Construction registers the view for both types, and nothing in this class takes it out again;
  // that falls to the BusReceiver base when the view is destroyed. In the initializer the inner
  // name is the parameter and the outer one the member.
  explicit View(int& calls) : calls(calls) {
    Send::RegisterMsg(SendType::FloorUpgrade, BroadcastCallBack(this, &View::On));
    Send::RegisterMsg(SendType::FloorUnlock, BroadcastCallBack(this, &View::On));
  }
  void On(const Objs&) { ++calls; }
  // The counter lives outside the view, so it can still be read after the view is gone.
  int& calls;
};

// Not a BusReceiver, so its registrations have to be removed by hand. A second call does no harm,
// since reset on an empty unique_ptr does nothing.
struct Destroyer {
  std::unique_ptr<View>* victim;
  void On(const Objs&) { victim->reset(); }
};

TEST_F(SendTest, ALoneListenerNestsAndChangesRegistrationsLikeAnyOther) {
  std::vector<std::string> log;
  Listener lone{"lone", &log}, x{"x", &log}, y{"y", &log}, inner{"inner", &log}, later{"later", &log};
  // One listener, whose handler sends a message of two listeners, the
  // second of which sends one of a single listener that swaps itself out.
  lone.onHear = [&] { Send::SendMsg(SendType::FactoryChange); };
  y.onHear = [&] { Send::SendMsg(SendType::ProductInfoChange, {7}); };
  inner.onHear = [&] {
    Send::UnregisterMsg(SendType::ProductInfoChange, inner.Cb());
    Send::RegisterMsg(SendType::ProductInfoChange, later.Cb());
  };
  Send::RegisterMsg(SendType::GoldChange, lone.Cb());
  Send::RegisterMsg(SendType::FactoryChange, x.Cb());
  Send::RegisterMsg(SendType::FactoryChange, y.Cb());
  Send::RegisterMsg(SendType::ProductInfoChange, inner.Cb());
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(log, (std::vector<std::string>{"lone", "x", "y", "inner"}));
  // The single argument is the 7 sent by y, two levels down, so nested messages keep their own
  // argument lists.
  EXPECT_EQ(inner.lastArgs, 1u);
  log.clear();
  Send::SendMsg(SendType::ProductInfoChange);
  EXPECT_EQ(log, std::vector<std::string>{"later"}) << "the swap applies from the next message";
  // Again from the top: the levels of nesting are reused.
  log.clear();
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(log, (std::vector<std::string>{"lone", "x", "y", "later"}));
}

TEST_F(SendTest, AReceiverFreedDuringADeliveryIsSkippedAndForgotten) {
  int calls = 0;
  auto view = std::make_unique<View>(calls);
  Destroyer killer{&view};
  // The killer is registered after the view for FloorUnlock, before it for FloorUpgrade.
  Send::RegisterMsg(SendType::FloorUnlock, BroadcastCallBack(&killer, &Destroyer::On));
  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_EQ(calls, 1) << "called before it was freed";
  view = std::make_unique<View>(calls);
  // With the killer gone from FloorUnlock, that list holds just the new view's entry, and it must
  // be empty once this view is freed too.
  Send::UnregisterMsg(SendType::FloorUnlock, BroadcastCallBack(&killer, &Destroyer::On));
  Send::SendMsg(SendType::FloorUpgrade);  // registered: old view gone, new view
  EXPECT_EQ(calls, 2);
  auto& list = Send::Instance().broadcastTable[SendType::FloorUpgrade];
  // RegisterMsg would put the killer behind the view. It has to run first here, so that the view
  // is freed while its own call in the same delivery is still to come.
  list.insert(list.begin(), BroadcastCallBack(&killer, &Destroyer::On));
  Send::SendMsg(SendType::FloorUpgrade);
  EXPECT_EQ(calls, 2) << "freed by an earlier handler of the same message: skipped, not called";
  EXPECT_EQ(Send::Instance().broadcastTable[SendType::FloorUpgrade].size(), 1u) << "only the killer is left";
  EXPECT_TRUE(Send::Instance().broadcastTable[SendType::FloorUnlock].empty());
}

// Frees the view in its storage and makes a new one at the very same
// address (as the allocator does at once), then sends a nested message.
struct Replacer {
  View* slot;
  int* newCalls;
  void On(const Objs&) {
    slot->~View();
    // The constructor registers the new view at once, so both lists gain an entry with the same
    // address and method as the old one. An address comparison alone could not tell them apart.
    slot = new (static_cast<void*>(slot)) View(*newCalls);
    Send::SendMsg(SendType::FloorUpgrade);
  }
};

TEST_F(SendTest, ANewReceiverAtAFreedReceiversAddressIsNotTakenForIt) {
  int oldCalls = 0;
  int newCalls = 0;
  // Raw storage fixes the address for both views and leaves their lifetimes to explicit
  // constructor and destructor calls. It must be aligned for View.
  alignas(View) unsigned char storage[sizeof(View)];
  View* view = new (static_cast<void*>(storage)) View(oldCalls);
  Replacer replacer{view, &newCalls};
  auto& unlock = Send::Instance().broadcastTable[SendType::FloorUnlock];
  // At the front, the replacer frees the old view before the delivery reaches it.
  unlock.insert(unlock.begin(), BroadcastCallBack(&replacer, &Replacer::On));

  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_EQ(oldCalls, 0) << "the freed view, after the replacer in this delivery, is skipped";
  EXPECT_EQ(newCalls, 1) << "the nested message reaches the new view at the same address";
  EXPECT_EQ(static_cast<void*>(replacer.slot), static_cast<void*>(storage));

  // Left registered, the replacer would swap the view again on the next FloorUnlock. Without it,
  // the two messages below add one call each and newCalls goes from 1 to 3.
  Send::UnregisterMsg(SendType::FloorUnlock, BroadcastCallBack(&replacer, &Replacer::On));
  Send::SendMsg(SendType::FloorUnlock);
  Send::SendMsg(SendType::FloorUpgrade);
  EXPECT_EQ(newCalls, 3) << "registered once per type, like any receiver";
  EXPECT_EQ(oldCalls, 0);
  // The array does not destroy what was built in it, so this is done by hand, and it must also
  // clear the view's last registrations.
  replacer.slot->~View();
  EXPECT_TRUE(Send::Instance().broadcastTable[SendType::FloorUnlock].empty());
  EXPECT_TRUE(Send::Instance().broadcastTable[SendType::FloorUpgrade].empty());
}

TEST_F(SendTest, ACopiedReceiverIsAReceiverOfItsOwn) {
  int calls = 0;
  auto first = std::make_unique<View>(calls);
  View second(*first);  // a copy registers nothing by itself
  EXPECT_NE(second.BusId(), first->BusId());
  Send::RegisterMsg(SendType::FloorUnlock, BroadcastCallBack(&second, &View::On));
  // The copy shares the counter but has its own BusId, so freeing the original must not remove the
  // copy's entry.
  first.reset();
  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_EQ(calls, 1) << "freeing the original leaves the copy's registration";
}

// Pins the numbers so that reordering or inserting an enumerator is noticed. The name lookup must
// give the identifier exactly as it is spelled.
TEST(SendTypeTable, KeepsTheFixedValues) {
  EXPECT_EQ(static_cast<int>(SendType::TimeUpdate), 1);
  EXPECT_EQ(static_cast<int>(SendType::SaveGame), 44);
  EXPECT_EQ(static_cast<int>(SendType::GetOil), 91);
  // Beyond the table: the notation setting's change.
  EXPECT_EQ(static_cast<int>(SendType::NotationChange), 92);
  EXPECT_EQ(eng::Values<SendType>().size(), 92u);
  EXPECT_EQ(eng::ToString(SendType::RewadPlusCountChange), "RewadPlusCountChange");
}

}  // namespace
