#pragma once
// The diamond bubble of the farm: every 60 s (unless the day's "FreeDiamond"
// adverts are used up) it appears at a free bubble point for up to 120 s;
// pressing it asks for the advert, which pays its 5 to 10 diamonds.
#include <memory>
#include <vector>

#include "core/singleton.h"
#include "core/vector3.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak_ref.h"
#include "engine/ui/ui_event.h"
#include "farm_scene/farm_scene_enums.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class RandomRewardView {
 public:
  static constexpr float coolDownTime = 60;
  static constexpr float showTime = 120;
  static constexpr float kScaleTime = 0.5f;

  RandomRewardView(RandomRewardType kind, eng::GameObject& bubble, std::vector<eng::GameObject*>* points);
  ~RandomRewardView();
  RandomRewardView(const RandomRewardView&) = delete;
  RandomRewardView& operator=(const RandomRewardView&) = delete;

  void Update(float deltaTime);
  void SetReward();
  void Hide();
  void OnClick();
  void SuccessAD();

  RandomRewardType type;
  RandomRewardState state = RandomRewardState::CoolDown;
  double reward = 0;
  eng::GameObject* ItemGO;
  eng::Button* btnClick = nullptr;
  eng::GameObject* canvas = nullptr;
  eng::Text* txtReward = nullptr;
  float curTime = 0;
  Vector3 rewardPos;

 private:
  void SetPoint();
  std::vector<eng::GameObject*>* pointList_;
  std::vector<eng::GameObject*> free_;
  eng::WeakRef<eng::GameObject> life_;
  eng::ListenerId listener_ = 0;
};

class FarmRandomRewardMgr : public Singleton<FarmRandomRewardMgr> {
 public:
  static constexpr const char* kFreeDiamond = "FreeDiamond";

  void Init();
  // Once per frame in the Game state, shown or not.
  void Update(float deltaTime);

  eng::GameObject* rewardPoint = nullptr;
  std::vector<eng::GameObject*> pointList;
  std::vector<std::unique_ptr<RandomRewardView>> viewList;
};

}  // namespace game
