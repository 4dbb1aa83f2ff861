// The ground of a well factory as the dig goes on: layers that sink and go,
// the heap that follows the completed level, its cubes and their saved
// states, and saves that hold values the dig cannot reach.
#include "scene/dig_ground.h"

#include <gtest/gtest.h>

#include "core/local_save.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "dig_fixture.h"

namespace scenetest {
namespace {

// Expected picture for one completed level. A layer takes 20 levels, so level / 20 picks the
// moving layer and the remainder, over 20, tells how far it has sunk: level 59 is layer 2 at
// 19/20, with its top at 4 - 3 * 0.95 = 1.15.
struct GroundCase {
  int32_t level;
  // Layers 0..4 shown.
  std::vector<bool> layers;
  // The layer that moves and its top once the 0.2 s move is done.
  int moving;
  // Not read when moving is -1, just as heapAt is not read when heap is false.
  float movingY;
  bool heap;
  glm::vec2 heapAt;
  bool panel;
};

// The cases run in rising order on one view, so each also checks the step from the level before
// it, including jumps over whole layers such as 59 to 99.
TEST_F(DigTest, LayersHeapAndPanelFollowTheCompletedDigLevel) {
  const std::vector<GroundCase> cases = {
      {10, {true, true, true, true, true}, 0, 8.5f, true, {1.0f, 7.5f}, true},
      {19, {true, true, true, true, true}, 0, 7.15f, true, {1.9f, 6.15f}, true},
      // Two layers gone, the third at the start of its move.
      {40, {false, false, true, true, true}, 2, 4.0f, true, {0.0f, 3.0f}, true},
      {59, {false, false, true, true, true}, 2, 1.15f, true, {1.9f, 0.15f}, true},
      {99, {false, false, false, false, true}, 4, -4.85f, true, {1.9f, -5.85f}, true},
      // Digging complete: no ground, no heap, no panel.
      {100, {false, false, false, false, false}, -1, 0, false, {0, 0}, false},
  };
  game::FactoryView& v = Start();
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(c.level);
    SetDig(c.level);
    Frames(15);  // past the 0.2 s moves
    // Asserted, not expected, because the loop below indexes five layers and would run off a
    // shorter list.
    ASSERT_EQ(v.groundList.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(v.groundList[i]->Owner().ActiveSelf(), c.layers[i]) << "layer " << i;
    if (c.moving >= 0)
      EXPECT_NEAR(v.groundList[static_cast<size_t>(c.moving)]->GetTransform().LocalPosition().y, c.movingY, 1e-4);
    EXPECT_EQ(v.digGround->Owner().ActiveSelf(), c.heap);
    if (c.heap) {
      const glm::vec3 at = v.digGround->GetTransform().LocalPosition();
      EXPECT_NEAR(at.x, c.heapAt.x, 1e-4);
      EXPECT_NEAR(at.y, c.heapAt.y, 1e-4);
    }
    // Looks through the hierarchy, while the layer and heap checks above look at each object's own
    // flag.
    EXPECT_EQ(Shown(Panel(v).Lock), c.panel);
  }
}

// Checks a move midway as well as at its end, so a jump straight to the target would fail.
TEST_F(DigTest, GroundMovesTakeAFifthOfASecondWhenAnimated) {
  game::FactoryView& v = Start();
  SetDig(20);
  Frames(15);
  SetDig(30);  // layer 1 from its start (7) halfway down (5.5)
  // Half of the move from 7 to 5.5 gives 6.25. One frame covers about 0.125, so the tolerance of
  // 0.05 catches a move that is a single frame early or late.
  Frames(6);   // 0.1 s
  EXPECT_NEAR(v.groundList[1]->GetTransform().LocalPosition().y, 6.25f, 0.05f);
  // Brings the total to 13 frames, about 0.217 s, just past the end of the move.
  Frames(7);
  EXPECT_NEAR(v.groundList[1]->GetTransform().LocalPosition().y, 5.5f, 1e-4);
}

// Two layers cover levels 0 to 39, so level 40 has no layer left although the dig itself runs to
// 100.
TEST_F(DigTest, TheHeapIsHiddenOnceTheLevelPassesTheLastLayer) {
  UseLayers(2, 25);
  game::FactoryView& v = Start();
  SetDig(39);
  Frames(15);
  EXPECT_TRUE(v.digGround->Owner().ActiveSelf());
  SetDig(40);
  Frames(15);
  EXPECT_FALSE(v.digGround->Owner().ActiveSelf());
  EXPECT_FALSE(v.groundList[0]->Owner().ActiveSelf());
  EXPECT_FALSE(v.groundList[1]->Owner().ActiveSelf());
  // Floors below are still to dig: the panel stays.
  EXPECT_TRUE(Shown(Panel(v).Lock));
}

// A cube is free when it is neither dug nor claimed through inUse, and GetCanDigGround hands out
// the lowest free id. Cube 25 of 25 completes the level, which resets the count and frees the
// whole heap.
TEST_F(DigTest, WorkersTakeFreeCubesInOrderAndTheLastOfALevelBringsThemAllBack) {
  game::FactoryView& v = Start();
  Info().SetDigProgress(1.0f);
  game::Cube* first = v.GetCanDigGround();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 0);
  first->inUse = true;  // a worker walks to it
  EXPECT_EQ(v.GetCanDigGround()->id, 1);
  // Stops one short of the full heap, so the state just before the level completes can be checked.
  // Cube 0 is dug here even though it was claimed above.
  for (int32_t i = 0; i < 24; ++i) WorkerDigs(v, i);
  EXPECT_EQ(Info().DigGroundCount(), 24);
  for (int32_t i = 0; i < 24; ++i) EXPECT_FALSE(v.digGround->groundList[static_cast<size_t>(i)]->isActive) << i;
  EXPECT_EQ(v.GetCanDigGround()->id, 24);
  WorkerDigs(v, 24);
  // The completed level goes up by one and the count starts again at 0 instead of staying at 25.
  EXPECT_EQ(Info().DigCompleteLevel(), 11);
  EXPECT_EQ(Info().DigGroundCount(), 0);
  for (const game::Cube* c : v.digGround->groundList) {
    EXPECT_TRUE(c->isActive && c->Owner().ActiveSelf() && !c->inUse) << c->id;
    // The default of -1 tells a missing key from a saved 0, so this passes only if the value 1 was
    // really written for the cube.
    EXPECT_EQ(game::LocalSave::GetInt(fmt::format("Factory_1_Cube_{0}", c->id), -1), 1);
  }
}

TEST_F(DigTest, ADugCubeRaisesDustFromThePoolThatGoesBackWhenItEnds) {
  game::FactoryView& v = Start();
  // Read before the dig, while the cube is still in place, as the point where the dust must
  // appear.
  const glm::vec3 at = v.digGround->GetPos(3);
  v.DigGround(3);
  // PooledCount counts objects waiting in the pool; dust that is still playing is not among them.
  EXPECT_EQ(game::ObjectPool::Instance().PooledCount("FX_Dig(Clone)"), 0u);
  eng::GameObject* dust = eng::Scene::Active().Find("FX_Dig(Clone)");
  ASSERT_NE(dust, nullptr);
  EXPECT_NEAR(glm::distance(dust->GetTransform().Position(), at), 0.0f, 1e-4);
  // One second, against 0.2 s of emission plus 0.3 s of particle life, leaves ample time for the
  // dust to end and return.
  Frames(60);
  EXPECT_EQ(game::ObjectPool::Instance().PooledCount("FX_Dig(Clone)"), 1u);
  EXPECT_FALSE(v.digGround->groundList[3]->Owner().ActiveSelf());
}

// Valid indices are 0 to 24, so 25 is the first one past the end.
TEST_F(DigTest, DiggingAnIndexOutsideTheHeapChangesNothing) {
  game::FactoryView& v = Start();
  // Empties the list of pending changes, so that a single write by the calls below shows up. The
  // key count would catch a new key, the pending count also a rewritten one.
  Store().Commit();
  const size_t keys = Store().KeyCount();
  for (int32_t index : {-1, 25, 1000, INT32_MIN}) v.DigGround(index);
  EXPECT_EQ(Store().PendingChanges(), 0u);
  EXPECT_EQ(Store().KeyCount(), keys);
  for (const game::Cube* c : v.digGround->groundList) EXPECT_TRUE(c->isActive) << c->id;
  EXPECT_EQ(eng::Scene::Active().Find("FX_Dig(Clone)"), nullptr);
}

// The game quits and starts again on the same save.
class DigRestartTest : public DigTest {
 protected:
  // Commits first, since only what is in the store may survive. Views, singletons, tweens and
  // scene are then torn down, and pool and economy come back before Start builds new views that
  // read them. References taken before the call, such as a view or a cube, must not be used after
  // it.
  game::FactoryView& Restart() {
    Store().Commit();
    game::FactoryViewMgr::Instance().Clear();
    game::SingletonRegistry::ResetAll();
    eng::GetTweens().Clear();
    eng::Scene::Active().Clear();
    game::ObjectPool::Instance().Init();
    Tables::StartEconomy();
    return Start();
  }
};

// The three dug cubes agree with the saved count of 3, so each cube's own state decides, not the
// order of ids.
TEST_F(DigRestartTest, CubesDugOutOfOrderAreRestoredExactly) {
  game::FactoryView& before = Start();
  Info().SetDigProgress(0.5f);
  for (int32_t i : {4, 1, 9}) WorkerDigs(before, i);
  before.digGround->groundList[2]->inUse = true;  // a worker on his way: not dug
  game::FactoryView& after = Restart();
  EXPECT_EQ(Info().DigGroundCount(), 3);
  for (const game::Cube* c : after.digGround->groundList) {
    const bool dug = c->id == 4 || c->id == 1 || c->id == 9;
    EXPECT_EQ(c->isActive, !dug) << c->id;
    EXPECT_EQ(c->Owner().ActiveSelf(), !dug) << c->id;
    // A restored dug cube is marked in use too, while the claim on cube 2 is gone: claims by
    // walking workers do not outlive a restart.
    EXPECT_EQ(c->inUse, dug) << c->id;
  }
  EXPECT_EQ(after.GetCanDigGround()->id, 0);
}

// Two cubes are saved as dug but the count says 3. The count wins and is laid out from the lowest
// id: cubes 0, 1 and 2 are dug, and cube 4 is back.
TEST_F(DigRestartTest, SavedCubesThatDisagreeWithTheDugCountFollowTheCount) {
  game::FactoryView& before = Start();
  for (int32_t i : {4, 1}) WorkerDigs(before, i);
  // The count was written but the frame with the last cube's state was lost.
  game::LocalSave::SetInt("Factory_DigGroundCount1", 3);
  game::FactoryView& after = Restart();
  for (const game::Cube* c : after.digGround->groundList) EXPECT_EQ(c->isActive, c->id >= 3) << c->id;
}

struct BadSave {
  const char* name;
  // Keys that begin with "Factory_Dig" belong to the model and must keep their saved value; the
  // cube keys are not checked for that.
  std::vector<std::pair<std::string, int32_t>> keys;
  // Cubes dug once shown, and the log line's part.
  std::vector<int32_t> dug;
  // A fragment of the message, matched anywhere in an error line.
  const char* logged;
};

// In the first case the one cube read as dug matches the count of 1, so cube 5 stays dug. A count
// outside 0..25 is not clamped to a full or partly dug heap: no cube is shown as dug.
TEST_F(DigRestartTest, BadSavedValuesAreLoggedOnceAndShownAsTheNearestValidState) {
  const std::vector<BadSave> cases = {
      {"value 7 reads as present, -3 as dug", {{"Factory_1_Cube_2", 7}, {"Factory_1_Cube_5", -3},
                                               {"Factory_DigGroundCount1", 1}}, {5}, "neither 0 nor 1"},
      {"a cube beyond the heap", {{"Factory_1_Cube_25", 0}}, {}, "is not in the heap"},
      {"more cubes dug than the heap holds", {{"Factory_DigGroundCount1", 40}}, {}, "outside 0..25"},
      {"a count below zero", {{"Factory_DigGroundCount1", -4}}, {}, "outside 0..25"},
  };
  for (const BadSave& c : cases) {
    SCOPED_TRACE(c.name);
    game::LocalSave::DeleteAll();
    for (const auto& [key, value] : c.keys) game::LocalSave::SetInt(key, value);
    // Starts before the restart so that messages logged while the save is read are captured.
    eng::LogCapture log;
    game::FactoryView& v = Restart();
    // Shown twice more (away and back): still one line.
    v.HideFactoryView(false, true);
    game::Send::SendMsg(game::SendType::DigProgressChange);
    v.SetData(&Info(), false, false, {});
    size_t lines = 0;
    for (const auto& t : log.Texts(eng::LogLevel::Error)) lines += t.find(c.logged) != std::string::npos;
    // The first case holds two bad cube values, so one line has to cover the whole heap, not one
    // line per cube.
    EXPECT_EQ(lines, 1u);
    for (const game::Cube* cube : v.digGround->groundList) {
      const bool dug = std::find(c.dug.begin(), c.dug.end(), cube->id) != c.dug.end();
      EXPECT_EQ(cube->isActive, !dug) << cube->id;
    }
    // The model's own values stay as they were saved.
    for (const auto& [key, value] : c.keys)
      if (key.rfind("Factory_Dig", 0) == 0) EXPECT_EQ(game::LocalSave::GetInt(key, 0), value);
  }
}

// Level 250 is shown like level 100, with no layers, heap or panel, but the number itself is not
// corrected in the save.
TEST_F(DigRestartTest, ACompletedLevelBeyondTheDigIsShownAsItsEndAndKeptInTheSave) {
  game::LocalSave::SetInt("Factory_DigCompleteLevel1", 250);
  game::LocalSave::SetInt("Factory_DigLevel1", 250);
  eng::LogCapture log;
  game::FactoryView& v = Restart();
  Frames(15);
  for (const auto* layer : v.groundList) EXPECT_FALSE(layer->Owner().ActiveSelf());
  EXPECT_FALSE(v.digGround->Owner().ActiveSelf());
  EXPECT_FALSE(Shown(Panel(v).Lock));
  // Makes the views read the level again; the error must not be logged a second time.
  game::Send::SendMsg(game::SendType::DigProgressChange);
  size_t lines = 0;
  for (const auto& t : log.Texts(eng::LogLevel::Error)) lines += t.find("outside 0..100") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  // Commits before reading, so a corrected value waiting to be written would not go unnoticed.
  Store().Commit();
  EXPECT_EQ(game::LocalSave::GetInt("Factory_DigCompleteLevel1", 0), 250);
}

}  // namespace
}  // namespace scenetest
