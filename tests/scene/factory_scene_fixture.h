/*
 * Writes JSON templates to a temporary content root and runs factories, floors and views from
 * them, without the game's real content. SetUp prepares the root and the templates shared by the
 * tests; a test then adds its rows, for instance with BuildWorld, calls StartScene and moves time
 * with Frames or Play. Unlock and DigTo change the model directly, and the views follow through
 * messages or the next frames. The root path and the frame counter are the state kept here; the
 * economy state comes from the base fixture.
 */
#pragma once
// A small factory scene per test: the economy fixture's managers and tables,
// a temporary content root with factory, floor, product and pop-up
// templates written by the test, the scene's camera and the factory view
// manager started as the game starts it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/component_types.h"
#include "core/co_delegator.h"
#include "economy/economy_fixture.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/motion/tween_manager.h"
#include "engine/scene/template_library.h"
#include "refdata/object_pool.h"
#include "scene/base_factory_view.h"
#include "scene/base_floor_view.h"
#include "scene/camera_view_mgr.h"
#include "scene/factory_view.h"
#include "scene/factory_view_mgr.h"
#include "scene/scene_stage.h"

namespace scenetest {

using Json = nlohmann::json;

// A factory root with every child the views bind. Bend roots carry their
// ten floors pre-placed under "Floors" (global ids from firstFloorID).
inline Json FactoryTemplate(const std::string& name, bool bend, int32_t firstFloorID) {
  // "Floors" has to stay the first child, because the bend branch below reaches it by index 0. The
  // oil node starts with a y scale of 0 and the flow node inactive.
  Json root = Json::parse(R"({
    "children": [
      {"name": "Floors"},
      {"name": "main tube", "children": [{"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"}, {"name": "5"},
                                          {"name": "6"}, {"name": "7"}, {"name": "8"}, {"name": "9"}, {"name": "10"}]},
      {"name": "Elevators"},
      {"name": "ladder"},
      {"name": "collectUI", "children": [{"name": "Canvas", "children": [
        {"name": "txtEarn", "components": [{"type": "TextMesh"}]},
        {"name": "txtCurCoin", "components": [{"type": "TextMesh"}]}]}]},
      {"name": "factory", "children": [{"name": "Truck_1A", "transform": {"pos": [-1.3, 1.227, 1.83]}, "children": [
        {"name": "oil", "transform": {"scale": [1, 0, 1]}, "children": [{"name": "oilEffectDownPoint"}]},
        {"name": "flow", "children": [
          {"name": "flow", "active": false, "components": [{"type": "Animator"}]},
          {"name": "OilEffectUp", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
          {"name": "OilEffectDown", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]}]},
      {"name": "Camera", "components": [{"type": "CameraPropertyProxy", "DefaultPos": [0, 0, -10],
        "DefaultEul": [0, 0, 0], "dir": "XY", "floorHeight": -1.5, "FOV": 35}]}
    ]})");
  root["name"] = name;
  if (bend) {
    Json& floors = root["children"][0]["children"];
    floors = Json::array();
    for (int32_t p = 1; p <= 10; ++p) {
      // Odd global ids face right, even ones left. With firstFloorID 11, position 1 is floor 11
      // and gets "Right", position 2 is floor 12 and gets "Left".
      const char* dir = (firstFloorID + p - 1) % 2 != 0 ? "Right" : "Left";
      // "use" refers to a template by the logical name given to Write, so the two floor templates
      // from SetUp must exist when the factory is loaded. Floors are 1.5 apart, the same step as
      // the camera's floorHeight: position 1 is at 0.5, position 10 at -13.
      floors.push_back({{"use", fmt::format("Floor/Floor_Tube_{0}", dir)},
                        {"name", fmt::format("Floor_Tube_{0}_{1}", dir, p)},
                        {"transform", {{"pos", {0.0, 0.5 - 1.5 * (p - 1), 0.0}}}}});
    }
  }
  return root;
}

// A floor with its path, products parent, pop-up marker, five step models
// and a small panel.
inline Json FloorTemplate(const std::string& name, bool withPath = true) {
  Json floor = Json::parse(R"({
    "children": [
      {"name": "Root", "children": [
        {"name": "coinCount", "components": [{"type": "Animator"}]},
        {"name": "Products"},
        {"name": "line", "components": [{"type": "Animator"}], "children": [
          {"name": "tube1"}, {"name": "tube2"}, {"name": "tube3"}, {"name": "tube4"}, {"name": "tube5"}]},
        {"name": "Path", "components": [{"type": "Spline", "points": [[2, 0, 0], [-2, 0, 0]]}]}]},
      {"name": "HealOnce02", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"name": "upgrade", "children": [
        {"name": "bg", "children": [
          {"name": "txtLV", "rect": {}, "components": [{"type": "Text"}]},
          {"name": "txtmoney", "rect": {}, "components": [{"type": "Text"}]}]},
        {"name": "btnUnlock"}]}
    ]})");
  floor["name"] = name;
  // Index 3 under Root is "Path". Adding or moving a child before it in the literal would make
  // this remove the wrong node.
  if (!withPath) floor["children"][0]["children"].erase(3);
  return floor;
}

inline Json BallTemplate() {
  return Json::parse(R"({"name": "Ball", "children": [{"name": "look1"}, {"name": "look2"}, {"name": "look3"},
                                                      {"name": "look4"}, {"name": "look5"}]})");
}

inline Json CoinTemplate() {
  return Json::parse(R"({"name": "coinCount", "components": [{"type": "Animator"}],
                         "children": [{"name": "text", "components": [{"type": "TextMesh"}]}]})");
}

// Members are public, so free helper functions in a test file can use them as well as the tests
// themselves.
class FactorySceneTest : public economytest::EconomyTest {
 public:
  void SetUp() override {
    EconomyTest::SetUp();
    // Process id and test name keep tests that run in parallel processes out of each other's
    // files; the removal below clears leftovers of an earlier run with the same name.
    root_ = std::filesystem::temp_directory_path() /
            fmt::format("factory-scene-{0}-{1}", ::getpid(),
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    eng::SetContentRoot(root_);
    // The library is static and outlives a test, so templates cached by the test before would
    // otherwise be served in place of the ones written below.
    eng::TemplateLibrary::Get().Clear();
    // Makes the "type" names in the templates known before a template is instantiated.
    game::RegisterComponentTypes();
    Write("Floor/Floor_Tube_Right", FloorTemplate("Floor_Tube_Right"));
    Write("Floor/Floor_Tube_Left", FloorTemplate("Floor_Tube_Left"));
    Write("Product/Ball", BallTemplate());
    Write("Particles/coinCount", CoinTemplate());
    Write("Portal/portal", Json{{"name", "portal"}});
    AddProducts(0.5f);
  }
  void TearDown() override {
    // Tweens go first, while the objects they move still exist; the base class then takes the
    // economy down, and the files are deleted last.
    eng::GetTweens().Clear();
    EconomyTest::TearDown();
    eng::TemplateLibrary::Get().Clear();
    std::filesystem::remove_all(root_);
  }

  // Replaces an earlier template of the same name, so a test can override one from SetUp before it
  // is loaded. The stream is a temporary that closes at the end of its statement, so the file is
  // complete on return.
  void Write(const std::string& logical, const Json& node) {
    const auto file = root_ / (logical + ".prefab.json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << node.dump(1);
  }
  static void AddMap(int32_t index, const std::string& name, game::FactoryType type) {
    auto& row = Put<game::RefMap>(index);
    row.Index = index;
    row.MapName = name;
    row.FactoryType = type;
  }
  // A world of factories 1..3: Well, Bend, Well (with their map rows and templates).
  void BuildWorld() {
    AddWorld(100, 1, 3);
    AddFactory(1, game::FactoryType::Well);
    AddFactory(2, game::FactoryType::Bend);
    AddFactory(3, game::FactoryType::Well);
    // Factories 1 and 3 share one template, so two factories can be told apart only by their data,
    // not by their nodes.
    AddMap(1, "test_well", game::FactoryType::Well);
    AddMap(2, "test_bend", game::FactoryType::Bend);
    AddMap(3, "test_well", game::FactoryType::Well);
    Write("Factory/test_well", FactoryTemplate("test_well", false, 0));
    // Factory 2 owns floors 11 to 20, hence the first id of 11.
    Write("Factory/test_bend", FactoryTemplate("test_bend", true, 11));
  }
  // The managers, then the views, as start-up runs them.
  static void StartScene() {
    // Order matters: the economy and the pool must be up before the views that draw on them, and
    // the stage and camera before the factory views.
    StartEconomy();
    // Looks the manager up at each call instead of holding a reference, so the hook reaches the
    // instance that is current when oil is added.
    game::ModelHooks::Instance().addOil = [] { game::FactoryViewMgr::Instance().AddOil(); };
    game::ObjectPool::Instance().Init();
    game::SetUpSceneStage();
    game::CameraViewMgr::Instance().Init();
    game::FactoryViewMgr::Instance().Init();
  }
  // Frames of play: the model, the scene, the tweens, the routines.
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) {
      // Model first, then views, camera, tweens and routines, so each stage sees what the earlier
      // ones did in the same frame.
      game::FactoryMgr::Instance().Update(dt);
      game::FactoryViewMgr::Instance().Update(dt);
      game::CameraViewMgr::Instance().Update(dt);
      eng::GetTweens().Update(dt, dt);
      // The number keeps rising over separate calls to Frames, so the routine host never gets the
      // same frame twice in a test.
      game::CoDelegator::Instance().Host().Tick(++frame_, dt, dt);
    }
  }
  // Seconds of play in frames of 1/60 s.
  void Play(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  static game::FactoryViewMgr& Views() { return game::FactoryViewMgr::Instance(); }
  static game::BaseFactoryView* Current() { return Views().CurrentFactoryView(); }
  // Null when there is no current view or when it is not a FactoryView.
  static game::FactoryView* CurrentWell() { return dynamic_cast<game::FactoryView*>(Current()); }
  // Unlocks floor (position 1..10) of a factory at level 1, as the panel's unlock does.
  static void Unlock(int32_t factory, int32_t position) {
    // Global floor ids run on in tens: factory 3, position 4 is floor 24.
    auto& floor = Floor(factory, (factory - 1) * 10 + position);
    floor.UpgradeSuccess();
    // Only the factory on show has a view to refresh, so floors elsewhere change without a
    // message.
    if (floor.IsCurrentFactory()) game::Send::SendMsg(game::SendType::FloorUnlock);
  }
  // Opens the ground down to floor position (as finished digging does).
  static void DigTo(int32_t factory, int32_t position) {
    // Ten dig levels open one floor, so position 3 means level 30. No message is sent here, unlike
    // SetDig in the dig fixture; RefreshFloorState only brings the model's floors in line with the
    // new level.
    Factory(factory).SetDigLevel(position * 10);
    Factory(factory).SetDigCompleteLevel(position * 10);
    Factory(factory).RefreshFloorState();
  }
  // Null for a missing view as well as for a path that finds nothing, so a test can check for
  // absent nodes.
  static eng::GameObject* Child(game::BaseFactoryView* view, std::string_view path) {
    eng::Transform* t = view ? view->Trans->Find(path) : nullptr;
    return t ? &t->Owner() : nullptr;
  }

  std::filesystem::path root_;
  uint64_t frame_ = 0;
};

}  // namespace scenetest
