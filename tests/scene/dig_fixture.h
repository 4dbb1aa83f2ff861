/*
 * Builds a small JSON factory of stacked ground layers with a dig heap and a lock panel, and
 * drives a dig on it for tests. SetUp writes the templates and the map row that names them; Start
 * then brings up stage, camera and views, so a test that wants other layer or cube counts calls
 * UseLayers before Start. The dig state lives in the factory model: SetDig writes it there and
 * messages the views, while WorkerDigs takes view and model through one cube. Neither advances
 * time, so Frames must run before a moved position is read.
 */
#pragma once
// A well factory with its ground, dig heap and dig panel, on the scene test
// world (windows, economy from tables): layer k's top runs from 10 - 3k to
// 7 - 3k; the heap's anchor from (0, 9 - 3k) to (2, 6 - 3k) over each layer.
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "economy/factory_mgr.h"
#include "refdata/ref_economy.h"
#include "scene/camera_view_mgr.h"
#include "scene/factory_view.h"
#include "scene/factory_view_mgr.h"
#include "scene/scene_stage.h"
#include "ui/msg_tip_window.h"
#include "scene_fixture.h"

namespace scenetest {

inline nlohmann::json DigFactoryTemplate(int layers, int cubes) {
  using Json = nlohmann::json;
  // Starting from Json::array() writes an empty list when a count is 0; a default Json would write
  // null.
  Json ground = Json::array();
  Json sx = Json::array(), ex = Json::array(), sy = Json::array(), ey = Json::array();
  for (int k = 0; k < layers; ++k) {
    const double top = 10.0 - 3.0 * k;
    ground.push_back({{"name", fmt::format("layer{0}", k + 1)},
                      {"transform", {{"pos", {0, top, 0}}}},
                      {"components", {{{"type", "GroundMoveProxy"}, {"id", k}, {"startY", top}, {"endY", top - 3}}}}});
    // Entry k of the four lists belongs to layer k. For k = 1 the layer sinks from 7 to 4 while
    // the heap goes from (0, 6) to (2, 3), starting one unit below the layer's top.
    sx.push_back(0.0);
    ex.push_back(2.0);
    sy.push_back(top - 1);
    ey.push_back(top - 4);
  }
  Json heap = Json::array();
  // Integer division puts five cubes in a row: cube 7 lands at x 0.6, y 1.4, third in the second
  // row.
  for (int i = 0; i < cubes; ++i)
    heap.push_back({{"name", fmt::format("Cube{0}", i)},
                    {"transform", {{"pos", {0.3 * (i % 5), 1.2 + 0.2 * (i / 5), 0}}}},
                    {"components", {{{"type", "ShapeRenderer"}}, {{"type", "Cube"}}}}});
  Json icons = Json::array();
  for (int i = 0; i < 5; ++i)
    icons.push_back({{"name", fmt::format("w{0}", i)}, {"children", {{{"name", "on"}, {"active", false}}}}});
  auto control = [](const char* name, Json comps, Json children = Json::array()) {
    return Json{{"name", name}, {"components", std::move(comps)}, {"children", std::move(children)}};
  };
  // Json::array is spelled out because nlohmann otherwise chooses between object and array from
  // the shape of the brace list.
  Json button = Json::array({{{"type", "Image"}}, {{"type", "Button"}}});
  Json text = Json::array({{{"type", "Text"}}});
  // Lock and unlockWait start inactive, so a panel that Shown reports as visible has been switched
  // on since the template was loaded.
  Json lock = {
      {"name", "Lock"},
      {"active", false},
      {"children",
       {control("btndig", button, {control("txtmoney", text)}),
        control("fillbg", Json::array(),
                {control("fill", Json::array({{{"type", "Image"}, {"imageType", "Filled"}, {"fillAmount", 0.0}}})),
                 control("txtFill", text), {{"name", "charicon"}, {"children", icons}}}),
        control("btnFree", button),
        {{"name", "unlockWait"},
         {"active", false},
         {"children",
          {control("txtTime", text), control("btnDiamond", button, {control("txtCost", text)}),
           control("btnAD", button)}}}}}};
  // The cubes hang under the node that carries DigGroundMoveProxy, so their positions are relative
  // to it and they travel with the heap.
  return Json{
      {"name", "dig_well"},
      {"children",
       {{{"name", "Floors"}},
        {{"name", "Camera"},
         {"components",
          {{{"type", "CameraPropertyProxy"}, {"DefaultPos", {0, 0, -10}}, {"floorHeight", -1.5}, {"FOV", 35}}}}},
        {{"name", "ground"}, {"children", ground}},
        {{"name", "Dig"},
         {"children",
          {{{"name", "dig"},
            {"components",
             {{{"type", "DigGroundMoveProxy"}, {"startX", sx}, {"endX", ex}, {"startY", sy}, {"endY", ey}}}},
            {"children",
             {{{"name", "dig ground"}, {"children", heap}},
              {{"name", "EnterPoint"}},
              {{"name", "OutPoint"}},
              {{"name", "ElevatorOutPoint"}}}}}}}},
        {{"name", "FactoryUI"}, {"children", {lock}}}}}};
}

// One-shot dust: it has finished within a second.
inline constexpr const char* kDustTemplate = R"({"name": "FX_Dig", "components": [{"type": "ParticleSystem",
  "playOnAwake": false, "loop": false, "duration": 0.2, "startLifetime": 0.3, "burst": 5, "emissionRate": 0}]})";

class DigTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Write("Floor/Floor_Tube_Right", std::string(kFloorTemplate));
    Write("Floor/Floor_Tube_Left", std::string(kFloorTemplate));
    Write("Particles/FX_Dig", kDustTemplate);
    // At 20 levels a layer, five layers span the whole dig of 100 levels; 25 cubes make up one
    // level.
    UseLayers(5, 25);
    auto row = std::make_unique<game::RefMap>();
    row->Index = 1;
    // Has to match the name under "Factory/" that UseLayers writes, since the map row is what
    // leads to the template.
    row->MapName = "dig_well";
    row->FactoryType = game::FactoryType::Well;
    game::RefMap::cacheMap.Set(1, std::move(row));
  }
  void UseLayers(int layers, int cubes) { Write("Factory/dig_well", DigFactoryTemplate(layers, cubes).dump()); }
  // The view of factory 1, as start-up builds it.
  game::FactoryView& Start() {
    game::SetUpSceneStage();
    game::CameraViewMgr::Instance().Init();
    game::FactoryViewMgr::Instance().Init();
    Frames(1);
    auto* view = dynamic_cast<game::FactoryView*>(game::FactoryViewMgr::Instance().CurrentFactoryView());
    EXPECT_NE(view, nullptr);
    return *view;
  }
  static game::FactoryInfo& Info() { return Tables::Factory(1); }
  static game::FactoryUI& Panel(game::FactoryView& v) { return v.factoryUI; }
  // Sets the dig state as the model holds it and tells the views, as a dig does.
  static void SetDig(int32_t complete, int32_t groundCount = 0, float progress = 0) {
    // The dig level is raised to the completed level but not lowered: SetDig(10) after SetDig(40)
    // leaves it at 40.
    Info().SetDigLevel(std::max(complete, Info().DigLevel()));
    Info().SetDigCompleteLevel(complete);
    Info().SetDigGroundCount(groundCount);
    Info().SetDigProgress(progress);
    Info().RefreshFloorState();
    // Sent last, so that the views read the finished state and not a half-written one.
    game::Send::SendMsg(game::SendType::DigProgressChange);
  }
  // A worker finishing cube index: the view, then the model.
  static void WorkerDigs(game::FactoryView& v, int32_t index) {
    // The view goes first because the model's step can complete the level, after which the whole
    // heap is back and the cube would belong to the next level.
    v.DigGround(index);
    Info().DigGround(false);
  }
  static std::string Text(eng::Text* t) { return t ? t->GetText() : std::string("<none>"); }
  // Takes parents into account: an object that is active itself but sits under a hidden parent is
  // not shown. Null counts as not shown.
  static bool Shown(const eng::GameObject* go) { return go && go->ActiveInHierarchy(); }
  static void Click(eng::Button* button) { button->onClick.Invoke(button->Life()); }
  bool ZemTipShows(const std::string& text) {
    game::ZemMsgTipWindow* tip = game::ZemMsgTipWindow::Instance();
    return tip != nullptr && tip->hasOpen && tip->txtTitle && tip->txtTitle->GetText() == text;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The model moves before the views, so a view sees the state of the same frame. Frames(15)
      // is 0.25 s.
      game::FactoryMgr::Instance().Update(1.0f / 60);
      game::FactoryViewMgr::Instance().Update(1.0f / 60);
      Step(1.0 / 60);
    }
  }
};

}  // namespace scenetest
