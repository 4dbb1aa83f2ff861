#pragma once
// A well factory with everything the diggers use: the entrance and exit
// points, the ladder and its path, the elevator with its rail, cage and
// three rider slots, five ground layers and a dig heap of 25 cubes in a row
// of five, plus the two worker templates. The heap stands 1.5 units lower
// per ten dig levels, so at dig level 10 it is at height -1.
#include <string>
#include <vector>

#include "core/send.h"
#include "scene/elevator.h"
#include "scene/factory_scene_fixture.h"
#include "scene/sp_worker.h"
#include "scene/worker.h"

namespace scenetest {

inline Json WorkerAnimator(const std::vector<std::string>& triggers) {
  Json states = Json::array();
  Json transitions = Json::array();
  for (const auto& t : triggers) {
    states.push_back({{"name", t}, {"length", 1}, {"loop", true}});
    transitions.push_back({{"from", "*"}, {"to", t}, {"trigger", t}});
  }
  return {{"type", "Animator"}, {"states", states}, {"transitions", transitions}};
}

inline Json WorkerTemplate() {
  Json anim = WorkerAnimator({"Idle", "Walk", "Chop", "Down", "Up"});
  return {{"name", "char"},
          {"children",
           {{{"name", "diging"},
             {"components", {anim}},
             {"children", {{{"name", "Stickman_heads_sphere_01"}, {"children", {{{"name", "Cylinder"}}}}}}}}}}};
}

inline Json SPWorkerTemplate() {
  Json anim = WorkerAnimator({"Idle", "Walk", "Down", "Up"});
  anim["transitions"].push_back({{"from", "*"}, {"to", "Walk"}, {"bool", "SPDig"}, {"value", true}});
  return {{"name", "char02"},
          {"children", {{{"name", "Character_01"}, {"components", {anim}}}, {{"name", "Cylinder"}}}}};
}

inline Json Point(const std::string& name, double x, double y, double z) {
  return {{"name", name}, {"transform", {{"pos", {x, y, z}}}}};
}

inline Json SplineNode(const std::string& name, const std::vector<std::vector<double>>& points) {
  return {{"name", name}, {"components", {{{"type", "Spline"}, {"points", points}}}}};
}

// The factory template with the digging and the workers' objects.
inline Json DiggingFactoryTemplate(const std::string& name, std::vector<std::vector<double>> ladder = {
                                                                   {2, 2, -0.35}, {2, -4, -0.35}}) {
  Json root = FactoryTemplate(name, false, 0);
  Json& children = root["children"];
  for (auto it = children.begin(); it != children.end();)
    it = ((*it)["name"] == "Elevators") ? children.erase(it) : it + 1;
  Json slots = Json::array({Point("s1", -0.1, 0, 0), Point("s2", 0, 0, 0), Point("s3", 0.1, 0, 0)});
  children.push_back({{"name", "Elevators"},
                      {"children",
                       {SplineNode("ElevatorPath", {{2, 2, 0}, {2, -8, 0}, {2, -16, 0}}),
                        {{"name", "plane"}, {"transform", {{"pos", {2, 2, 0}}}},
                         {"children", {{{"name", "plane"}, {"children", slots}}}}}}}});
  children.push_back(SplineNode("LadderPath", ladder));
  children.push_back({{"name", "FactoryUI"},
                      {"children", {{{"name", "Lock"},
                                     {"children", {{{"name", "btnFree"}, {"components", {{{"type", "Button"}}}}}}}}}}});
  children.push_back({{"name", "Workers"}});
  children.push_back(Point("EnterPoint", 2, 2, -0.35));
  children.push_back(Point("OutPoint", -3, 2, -1));
  children.push_back(Point("ElevatorEnterPoint", 1.6, 2, -0.35));
  Json layers = Json::array();
  for (int k = 0; k < 5; ++k)
    layers.push_back({{"name", fmt::format("layer{0}", k + 1)},
                      {"components", {{{"type", "GroundMoveProxy"}, {"id", k}, {"startY", 1.0 - 3 * k},
                                       {"endY", -2.0 - 3 * k}}}}});
  children.push_back({{"name", "ground"}, {"children", layers}});
  Json cubes = Json::array();
  for (int i = 0; i < 25; ++i)
    cubes.push_back({{"name", fmt::format("Cube{0}", i)},
                     {"transform", {{"pos", {-1.0 + 0.5 * (i % 5), 0.1, -0.3 - 0.001 * (i / 5)}}}},
                     {"components", {{{"type", "Cube"}}}}});
  std::vector<double> startY, endY, startX, endX;
  for (int k = 0; k < 5; ++k) {
    startY.push_back(0.5 - 3 * k);
    endY.push_back(-2.5 - 3 * k);
    startX.push_back(0);
    endX.push_back(0);
  }
  children.push_back(
      {{"name", "Dig"},
       {"children",
        {{{"name", "dig"},
          {"components",
           {{{"type", "DigGroundMoveProxy"}, {"startX", startX}, {"endX", endX}, {"startY", startY}, {"endY", endY}}}},
          {"children",
           {{{"name", "dig ground"}, {"children", cubes}}, {{"name", "Workers"}}, Point("EnterPoint", 2, 0, -0.35),
            Point("OutPoint", 2, 0, -0.35), Point("ElevatorOutPoint", 1.5, 0, -0.35)}}}}}});
  return root;
}

class WorkerTest : public FactorySceneTest {
 public:
  void SetUp() override {
    FactorySceneTest::SetUp();
    AddWorld(100, 1, 1);
    AddFactory(1, game::FactoryType::Well);
    AddMap(1, "dig_well", game::FactoryType::Well);
    Write("Factory/dig_well", DiggingFactoryTemplate("dig_well"));
    Write("Prefab/char", WorkerTemplate());
    Write("Prefab/char02", SPWorkerTemplate());
  }

  // Starts the scene on floor 1 unlocked (the ladder in use) at dig level 10.
  void Start() {
    StartScene();
    Unlock(1, 1);
    Frames(2);
  }
  // Opens floors 1..3 so the elevator serves the shaft.
  void OpenThreeFloors() {
    DigTo(1, 3);
    Unlock(1, 2);
    Unlock(1, 3);
    game::Send::SendMsg(game::SendType::CheckUnlockTimeChange);
  }
  static game::FactoryInfo& Info() { return Factory(1); }
  // The dig progress as a dig press leaves it, told to the view.
  static void SetProgress(float p) {
    Info().SetDigProgress(p);
    game::Send::SendMsg(game::SendType::DigProgressChange);
  }
  static game::FactoryView& View() { return *CurrentWell(); }
  static size_t Crowd() {
    auto& v = View();
    return v.digWorkers.size() + v.enterWorkers.size() + v.waitEnterWorkers.size();
  }
  // Plays until pred holds, at most seconds of play; true when it held.
  template <class Pred>
  bool PlayUntil(Pred pred, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (pred()) return true;
      Frames(1);
    }
    return pred();
  }
};

}  // namespace scenetest
