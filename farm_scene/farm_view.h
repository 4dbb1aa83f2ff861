#pragma once
// The farm area (the pooled "Farm/Factory_1" under the farm controller): its
// own camera that the player drags, the stations and their panels, the
// decoration pieces with their purchase badge, the product balls, the oil
// tank's fill and drops, the pending cash and diamonds with the collect
// button and its piles, and the walking characters.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/vector3.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak_ref.h"
#include "engine/ui/ui_event.h"
#include "farm_scene/factory_machine_view.h"
#include "farm_scene/farm_decoration_view.h"

namespace eng {
class Button;
class Camera;
class Spline;
class Text;
}  // namespace eng

namespace game {

class FarmAICtrl;
class FarmInfo;
class FarmProduct;
class OilProduct;

class FarmView : public eng::Component {
 public:
  static constexpr float kCameraHeight = 30.6f;
  static constexpr float smoothTime = 0.2f;
  static constexpr float kDragRange = 15;
  static constexpr float kDragTurn = -15;
  static constexpr int32_t maxOilCount = 28;
  static constexpr float kOilStep = 0.005f;
  static constexpr size_t kBlockingWindows = 3;

  ~FarmView() override;

  void Init(FarmInfo* info);
  void Show(bool show);
  bool Shown() const;
  // Once per frame: the camera (while the farm is shown), balls, drops, characters.
  void Tick(float deltaTime);

  void AddOil(double cash, double diamond);
  void AddReward(double cash, double diamond);
  void Collect();
  void CreateFarmProduct(int32_t machineID);
  void RecycleFarmProduct(FarmProduct* ball);
  void RefreshMachine();
  void RefreshDecoration();
  void RefreshRewardModel(bool init);
  void RefreshOilTank(float seconds);
  void ResetAll();
  // A badge to attach: one put back earlier, else a copy of the template.
  FarmDecorationLockUI* TakeLockUI();
  // A scene point as a screen pixel through the farm camera.
  Vector3 ScreenPointOf(const glm::vec3& world) const;

  FarmInfo* farmInfo = nullptr;
  eng::GameObject* farmSceneTr = nullptr;
  eng::Camera* m_camera = nullptr;
  glm::vec3 defaultCameraPos{0.0f};
  glm::vec3 targetPos{0.0f};
  glm::vec3 lastPos{0.0f};
  glm::vec2 firstInputPos{0.0f};
  glm::vec2 inputPos{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 minPos{-15, 0, -30};
  glm::vec3 maxPos{15, 0, -15};
  FarmAICtrl* aiCtrl = nullptr;
  std::vector<std::unique_ptr<FactoryMachineView>> machineViewList;
  std::vector<std::unique_ptr<FarmDecorationView>> decorationViewList;
  eng::GameObject* DecorationLockUITemplate = nullptr;
  std::vector<FarmDecorationLockUI*> lockUIList;
  eng::Button* btnCEO = nullptr;
  eng::Button* btnCollect = nullptr;
  eng::Text* txtRewardCash = nullptr;
  eng::Text* txtRewardDiamond = nullptr;
  eng::GameObject* goFinger = nullptr;
  eng::GameObject* flyRoot = nullptr;
  std::vector<eng::GameObject*> cashModelList;
  std::vector<eng::GameObject*> diamondModeList;
  eng::Spline* pathOilTank = nullptr;
  eng::GameObject* tankOil = nullptr;
  int32_t oilCount = 0;
  std::vector<FarmProduct*> products;
  std::vector<FarmProduct*> productPool;
  std::vector<OilProduct*> drops;
  double rewardCash = 0;
  double rewardDiamond = 0;

 private:
  void FindParts();
  void BuildStations();
  void UpdateCamera(float deltaTime);
  void ShowFlyEffect(const glm::vec3& start, const glm::vec3& end, int32_t count, std::string_view icon);
  void ShowEarn(double gain);
  void RandomTurn(eng::GameObject* pile);
  FactoryMachineView* StationOf(int32_t index) const;
  glm::vec3 EarnStart() const;

  std::vector<std::unique_ptr<FarmDecorationLockUI>> badges_;
  std::vector<std::pair<eng::WeakRef<eng::Button>, eng::ListenerId>> listeners_;
  std::vector<FarmProduct*> arrived_;
};

}  // namespace game
