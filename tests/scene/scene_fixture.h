#pragma once
// A factory scene per test: the window test world (shipped windows and
// language table, a frame that runs UI, scene, windows, tweens, animators and
// routines), a small economy built from tables, and a content root of the
// test's own holding small floor, product and pop-up templates beside links
// to the shipped windows and sprites.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "economy/economy_fixture.h"
#include "engine/motion/spline.h"
#include "engine/render/render_components.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_components.h"
#include "refdata/object_pool.h"
#include "scene/base_floor_view.h"
#include "scene/scene_components.h"
#include "ui/window_fixture.h"

namespace scenetest {

// The economy tests' table helpers.
struct Tables : economytest::EconomyTest {
  using EconomyTest::AddFactory;
  using EconomyTest::AddFloor;
  using EconomyTest::AddProducts;
  using EconomyTest::AddWorld;
  using EconomyTest::Currency;
  using EconomyTest::Factories;
  using EconomyTest::Factory;
  using EconomyTest::Floor;
  using EconomyTest::StartEconomy;
};

// A floor with every bound child: five step models, a straight 4-unit path
// along x, the panel with its buttons and five stars.
inline constexpr const char* kFloorTemplate = R"({
  "name": "TestFloor",
  "children": [
    {"name": "Root", "children": [
      {"name": "coinCount", "transform": {"pos": [1, 2, 0]}, "components": [{"type": "Animator"}]},
      {"name": "Products"},
      {"name": "Path", "components": [{"type": "Spline", "points": [[0, 0, 0], [4, 0, 0]]}]},
      {"name": "line", "components": [{"type": "Animator"}], "children": [
        {"name": "tube1"}, {"name": "tube2"}, {"name": "tube3"}, {"name": "tube4"}, {"name": "tube5"},
        {"name": "frame"}]}]},
    {"name": "HealOnce02", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"name": "upgrade", "children": [
      {"name": "bg", "children": [
        {"name": "txtLV", "components": [{"type": "Text"}], "children": [
          {"name": "IconMedal", "components": [{"type": "Image"}]}]},
        {"name": "fillbg", "children": [
          {"name": "fill", "components": [{"type": "Image"}]},
          {"name": "star", "children": [
            {"name": "s1", "children": [{"name": "on"}]}, {"name": "s2", "children": [{"name": "on"}]},
            {"name": "s3", "children": [{"name": "on"}]}, {"name": "s4", "children": [{"name": "on"}]},
            {"name": "s5", "children": [{"name": "on"}]}]}]},
        {"name": "btnupgrade", "components": [{"type": "Image"}, {"type": "Shadow"}, {"type": "Button"}],
         "children": [{"name": "txtCost", "components": [{"type": "Text"}]}]},
        {"name": "txtmoney", "components": [{"type": "Text"}]},
        {"name": "btnReset", "components": [{"type": "Button"}]},
        {"name": "FX-money", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
        {"name": "btnAmount", "components": [{"type": "Button"}],
         "children": [{"name": "txtAmount", "components": [{"type": "Text"}]}]}]},
      {"name": "btnUnlock",
       "components": [{"type": "Image"}, {"type": "Shadow"}, {"type": "Button"}, {"type": "Animator"}],
       "children": [{"name": "txtCost", "components": [{"type": "Text"}]}]}]}]
})";

inline constexpr const char* kBallTemplate = R"({"name": "Ball", "children": [
  {"name": "look1"}, {"name": "look2"}, {"name": "look3"}, {"name": "look4"}, {"name": "look5"}]})";

inline constexpr const char* kCoinTemplate = R"({"name": "coinCount",
  "components": [{"type": "Animator"}, {"type": "FxEarnProxy"}],
  "children": [{"name": "text", "components": [{"type": "TextMesh"}]}]})";

class SceneTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    root_ = std::filesystem::temp_directory_path() /
            ("scene-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const char* shipped : {"ui", "Atlas", "refdata", "settings"})
      std::filesystem::create_directory_symlink(std::filesystem::path(FACTORY_CONTENT_DIR) / shipped, root_ / shipped);
    Write("Floor/TestFloor", kFloorTemplate);
    Write("Product/Ball", kBallTemplate);
    Write("Particles/coinCount", kCoinTemplate);
    eng::SetContentRoot(root_);
    eng::TemplateLibrary::Get().Clear();
    eng::RegisterUiComponents();
    eng::RegisterMotionComponents();
    eng::RegisterRenderComponents();
    game::RegisterSceneComponents();
    game::ObjectPool::Instance().Init();
    eng::GetInput().Reset();

    Tables::AddWorld(100, 1, 2);
    Tables::AddFactory(1);
    Tables::AddFactory(2);
    Tables::AddProducts(0.5f);  // 4 s per product
    Tables::StartEconomy();
  }
  void TearDown() override {
    eng::GetInput().Reset();
    WindowTest::TearDown();
    eng::SetContentRoot(FACTORY_CONTENT_DIR);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // Replaces (or adds) a template of the test's content root.
  void Write(const std::string& logical, const std::string& json) {
    const auto file = root_ / (logical + ".prefab.json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
    eng::TemplateLibrary::Get().Clear();
  }
  eng::GameObject& NewFloorObject(const char* logical = "Floor/TestFloor") {
    eng::GameObject* go = eng::Instantiate(logical);
    EXPECT_NE(go, nullptr) << logical;
    return *go;
  }

  static game::FloorInfo& Floor(int32_t floorID) { return Tables::Floor(1, floorID); }
  static game::CurrencyMgr& Currency() { return Tables::Currency(); }
  // Unlocks floor 1 (free) and levels it to level, leaving the cash as it was.
  static game::FloorInfo& FirstFloorAt(int32_t level) {
    game::FloorInfo& floor = Floor(1);
    const double cash = Currency().Gold();
    Currency().SetGold(1e30);
    if (floor.Level() == 0) {
      EXPECT_TRUE(floor.TryUnlock(false, false));
    }
    while (floor.Level() < level)
      if (!floor.TryUpgrade()) break;
    Currency().SetGold(cash);
    return floor;
  }

  // One frame of play: the model, then the floor view (as the factory view
  // does), then the engine's frame of the window test.
  void PlayFrame(game::BaseFloorView* view, double dt = 1.0 / 60.0) {
    game::FactoryMgr::Instance().Update(static_cast<float>(dt));
    if (view) view->Update();
    Step(dt);
  }
  void Play(game::BaseFloorView* view, double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) PlayFrame(view);
  }

  std::filesystem::path root_;
  static inline int counter_ = 0;
};

// Forwards the model's per-floor messages to one floor view, as the factory
// view manager does for the factory on screen.
class FloorMessages : public game::BusReceiver {
 public:
  explicit FloorMessages(game::BaseFloorView& view) : view_(view) {
    game::Send::RegisterMsg(game::SendType::ProductInfoChange, game::BroadcastCallBack(this, &FloorMessages::OnChange));
    game::Send::RegisterMsg(game::SendType::ProductMoveComplete,
                            game::BroadcastCallBack(this, &FloorMessages::OnComplete));
    game::Send::RegisterMsg(game::SendType::FloorEarnCoin, game::BroadcastCallBack(this, &FloorMessages::OnEarn));
  }

 private:
  void OnChange(const game::Objs&) { view_.RefreshProductView(); }
  void OnComplete(const game::Objs& objs) { view_.ProductComplete(std::any_cast<game::ProductInfo*>(objs.at(2))); }
  void OnEarn(const game::Objs& objs) { view_.ShowEarn(std::any_cast<double>(objs.at(1))); }
  game::BaseFloorView& view_;
};

}  // namespace scenetest
