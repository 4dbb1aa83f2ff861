#pragma once
// The ground of the well and bend factories. "ground" holds one layer per
// two floors (GroundMoveProxy): a layer sinks as its twenty dig levels
// complete and is gone once they are done. "Dig/dig" (DigGroundMoveProxy)
// is the heap the workers dig at: its cubes (Cube, under "dig ground") are
// taken one by one, each removal reported to the model by the worker; the
// heap follows the dig level down the shaft (along "Dig/Path" in the bend
// factory).
//
// A cube's state is kept in the preferences under "Factory_<id>_Cube_<cube>"
// (1 present, 0 dug), so a restart shows the heap exactly as it was left.
//
//   { "type": "GroundMoveProxy", "id": 0, "startY": 1.8, "endY": -1.2 }
//   { "type": "DigGroundMoveProxy", "startX": [...], "endX": [...], "startY": [...], "endY": [...],
//     "particleType": "FX_Dig" }
//   { "type": "Cube" }
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/motion/tween.h"
#include "engine/scene/game_object.h"
#include "scene/particle_mgr.h"

namespace eng {
class Spline;
class ShapeRenderer;
}  // namespace eng

namespace game {

class FactoryInfo;
class FactoryView;

// One cube of the dig heap.
class Cube : public eng::Component {
 public:
  void Awake() override;

  // Reads the cube's saved state and shows or hides it; inUse := dug. False
  // when the stored value was neither 0 nor 1 (read as the nearer of them).
  bool SetData(int32_t _factoryID, int32_t _id);
  // Present (1) or dug (0): shown accordingly and stored.
  void SetPresent(bool present);

  int32_t id = 0;
  int32_t factoryID = 0;
  // Not yet dug.
  bool isActive = true;
  // Taken by a worker, or already dug.
  bool inUse = false;
  eng::ShapeRenderer* meshRenderer = nullptr;
};

// One ground layer under "ground".
class GroundMoveProxy : public eng::Component {
 public:
  void OnDestroy() override;

  // Height startY + clamp(level / 20, 0, 1) * (endY - startY): over 0.2 s
  // (linear) when isAnim, else at once (ending a move under way).
  void Move(int32_t level, bool isAnim);
  float TargetY(int32_t level) const;

  int32_t id = 0;
  float startY = 0;
  float endY = 0;

 private:
  eng::Tween moveTW;
};

// The dig heap at "Dig/dig".
class DigGroundMoveProxy : public eng::Component {
 public:
  static constexpr float MOVE_TIME = 0.2f;

  void Awake() override;
  void OnDestroy() override;

  // Shows the heap for the view's factory, reads every cube's saved state,
  // then RefreshGround(). path: the bend factory's "Dig/Path", else nullptr.
  void SetData(FactoryView* view, eng::Spline* _path);
  // The saved cube states when they agree with the model's count of cubes
  // dug this level, else the first DigGroundCount cubes count as dug.
  void RefreshGround();
  // The heap's place for dig level level (layer level / 20, the fraction of
  // its twenty levels done).
  void Move(int32_t level, bool isAnim);
  glm::vec3 TargetLocal(int32_t level) const;
  // Every cube back, present and free.
  void ResetGround();
  void Hide();
  // A worker finished cube index: dust on screen, the cube is gone (saved 0).
  // An index outside the heap is ignored.
  void DigGround(int32_t index);
  // The first present cube no worker has taken, or nullptr.
  Cube* GetCanDigGround();
  // The cube's world position (the heap's own for an unknown index).
  glm::vec3 GetPos(int32_t index) const;

  // Per ground layer (scene-set).
  std::vector<float> startY;
  std::vector<float> endY;
  std::vector<float> startX;
  std::vector<float> endX;
  ParticleType particleType = ParticleType::FX_Dig;

  std::vector<Cube*> groundList;
  FactoryInfo* factoryInfo = nullptr;
  FactoryView* factoryView = nullptr;
  eng::Transform* enterPoint = nullptr;
  eng::Transform* leavePoint = nullptr;
  eng::Transform* elevatorLeavePoint = nullptr;
  eng::Transform* groundRoot = nullptr;
  eng::Spline* path = nullptr;

 private:
  void CollectCubes();
  // Logs a fault of the heap's data once per kind.
  void LogOnce(const std::string& line);

  eng::Tween moveTW;
  std::vector<std::string> logged_;
};

// Registers "Cube", "GroundMoveProxy" and "DigGroundMoveProxy".
void RegisterDigGroundComponents();

}  // namespace game
