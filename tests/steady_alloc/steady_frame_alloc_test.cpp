// What a running game's steady frame goes through allocates nothing once its
// kept lists have grown: nested layout groups, a message with a text
// argument, a save of known keys. Counted with the replaced operator new the
// benchmarks use (bench/alloc_counter.cpp), which counts every allocation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "core/send.h"
#include "core/short_text.h"
#include "engine/store/pref_store.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::SendType;

class SteadyLayoutTest : public uitest::UiFixture {};

TEST_F(SteadyLayoutTest, NestedGroupsLayOutAgainWithoutAllocating) {
  eng::GameObject& canvas = Canvas("Canvas");
  eng::RectTransform& list = Box(canvas, "List", {0, 0}, {600, 0});
  auto& column = list.Owner().AddComponent<eng::VerticalLayoutGroup>();
  column.spacing = 4;
  column.childControlWidth = true;
  list.Owner().AddComponent<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
  std::vector<eng::RectTransform*> firstCells;
  for (int r = 0; r < 4; ++r) {
    eng::RectTransform& row = Box(list.Owner(), "Row", {0, 0}, {0, 50});
    auto& cells = row.Owner().AddComponent<eng::HorizontalLayoutGroup>();
    cells.childControlWidth = true;
    cells.childForceExpandWidth = true;
    for (int c = 0; c < 3; ++c) ImageBox(row.Owner(), "Cell", {0, 0}, {40, 40});
    firstCells.push_back(row.Owner().Children()[0]->GetComponent<eng::RectTransform>());
  }
  Layout();
  Layout();
  benchsupport::AllocationScope scope;
  for (int i = 0; i < 10; ++i) Layout();
  EXPECT_EQ(scope.Count(), 0);
  // And it is still the layout: four rows of 50 with three gaps, each row's
  // three cells sharing its 600.
  EXPECT_NEAR(list.Size().y, 4 * 50 + 3 * 4, 1e-3f);
  for (const eng::RectTransform* cell : firstCells) EXPECT_NEAR(cell->Size().x, 200.0f, 1e-3f);
}

// Reads the text argument while the message is delivered (it lives no longer).
class TextListener : public game::BusReceiver {
 public:
  explicit TextListener(const std::string& expected) : expected_(expected) {}
  void On(const game::Objs& objs) {
    const std::string* text = game::TextArg(objs, 1);
    byPointer = text == &expected_;
    readsAsExpected = text && *text == expected_;
    ++count;
  }
  bool byPointer = false;
  bool readsAsExpected = false;
  int count = 0;

 private:
  const std::string& expected_;
};

TEST(SteadyBusTest, ATextSentByPointerReachesTheListenerWithoutACopy) {
  const std::string sid = "Product_with_a_name_longer_than_a_short_string";
  TextListener listener(sid);
  game::Send::RegisterMsg(SendType::ProductMoveComplete, {&listener, &TextListener::On});
  const std::string* kept = &sid;
  game::Send::SendMsg(SendType::ProductMoveComplete, {7, kept, &listener});
  benchsupport::AllocationScope scope;
  for (int i = 0; i < 10; ++i) game::Send::SendMsg(SendType::ProductMoveComplete, {7, kept, &listener});
  EXPECT_EQ(scope.Count(), 0);
  EXPECT_TRUE(listener.byPointer);
  EXPECT_TRUE(listener.readsAsExpected);
  // A sender that passes the text itself is read the same way.
  game::Send::SendMsg(SendType::ProductMoveComplete, {7, sid, &listener});
  EXPECT_FALSE(listener.byPointer);
  EXPECT_TRUE(listener.readsAsExpected);
  game::Send::SendMsg(SendType::ProductMoveComplete, {7, 8, &listener});
  EXPECT_FALSE(listener.readsAsExpected) << "a number is no text";
  EXPECT_EQ(listener.count, 13);
  game::Send::UnregisterMsg(SendType::ProductMoveComplete, {&listener, &TextListener::On});
}

TEST(SteadyStoreTest, ASaveOfKnownKeysWritesWithoutAllocating) {
  const fs::path dir = fs::temp_directory_path() / ("steady-store-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  constexpr int kKeys = 40;
  {
    auto store = eng::PrefStore::Open(dir / "prefs.db");
    ASSERT_TRUE(store->Persistent());
    // Every round writes each key: an int and an amount text, both under
    // names longer than a short string, as the game's saves do.
    auto save = [&](int round) {
      for (int k = 0; k < kKeys; ++k) {
        store->SetInt(game::ShortText("AchievementCurValue_{0}", 100000 + k), round);
        store->SetString(game::ShortText("Factory_FACTORY_COIN_KEY{0}", k), game::ShortText("{0:024}", round));
      }
      return store->Commit();
    };
    ASSERT_EQ(save(0), eng::PrefStore::CommitResult::Written);
    ASSERT_EQ(save(1), eng::PrefStore::CommitResult::Written);
    benchsupport::AllocationScope scope;
    for (int round = 2; round < 6; ++round) EXPECT_EQ(save(round), eng::PrefStore::CommitResult::Written);
    EXPECT_EQ(scope.Count(), 0);
  }
  auto reader = eng::PrefStore::Open(dir / "prefs.db");
  EXPECT_EQ(reader->GetInt("AchievementCurValue_100039", -1), 5);
  EXPECT_EQ(reader->GetString("Factory_FACTORY_COIN_KEY0", ""), std::string(23, '0') + "5");
  reader.reset();
  fs::remove_all(dir);
}

TEST(ShortTextTest, ATextLongerThanItsBufferIsWholeAndAShortOneInPlace) {
  const std::string longName(200, 'x');
  const game::ShortText spilled("Key_{0}_{1}", longName, 7);
  EXPECT_EQ(spilled.View(), "Key_" + longName + "_7");
  benchsupport::AllocationScope scope;
  const game::ShortText inPlace("Key_{0}_{1}", "Barn", 7);
  EXPECT_EQ(scope.Count(), 0);
  EXPECT_EQ(inPlace.View(), "Key_Barn_7");
}

}  // namespace
