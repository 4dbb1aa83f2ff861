#pragma once
// The flying reward: a bonus that drifts in from the right every so often
// (ShowFlyReward, from the boost manager), hovers between three points for
// 30 s and then leaves. A tap hides it and opens FlyRewardWindow with the
// offered reward: five minutes of income, auto-collect or a boost.
//
// Positions are HUD units of 100 reference pixels from the screen centre
// (x right, y up); the depth is kept for the hover path's points only.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "core/send.h"
#include "engine/motion/tween.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "hud/time_panel_proxy.h"

namespace game {

class FlyRewardProxy : public BusReceiver {
 public:
  static constexpr float ANIM_TIME = 4.0f;
  static constexpr float WAIT_TIME = 3.0f;
  static constexpr float Z_POS = 99.0f;
  static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
  static constexpr float kArriveTime = 2.0f;
  static constexpr float kLeaveTime = 2.0f;
  static constexpr float kUnitPixels = 100.0f;

  eng::GameObject* ItemGO = nullptr;
  eng::Transform* Trans = nullptr;
  int32_t dir = 1;
  float startTime = 0;
  eng::Button* btnReward = nullptr;
  glm::vec3 spawnPos{4, 0, 99};
  glm::vec3 repePos{2, 3, 99};
  glm::vec3 offsetPos{0, -1, 0};
  eng::Tween moveTW;
  eng::Tween repeTW;
  bool isRecycle = false;
  eng::Tween coDelay;
  double reward = 0;
  FlyRewardType curRewardType = FlyRewardType::Coin;
  std::vector<eng::GameObject*> rewardModelList;
  std::vector<glm::vec3> posList{{2, 3, 99}, {0, 0, 100}, {2, -3, 99}};

  void Init(eng::GameObject* item);
  void OpenPanel();
  void ClosePanel();
  // The frame step (game time): the expiry.
  void Update(float deltaTime);
  void Show();
  void Hide();
  void OnRewardClick();
  bool Visible() const { return ItemGO && ItemGO->ActiveSelf(); }
  // The rewards offered now: Coin always, AutoCollect and Boost while not running.
  static std::vector<FlyRewardType> Choices();
  // A curved move from `from` to `to`: `from`, then five points (the first
  // at 1.2 times the height, three with small random dips, the target).
  using Curve = std::array<glm::vec3, 6>;
  static Curve CurvePoints(const glm::vec3& from, const glm::vec3& to);
  glm::vec2 Position() const;

 private:
  void OnShowFlyReward(const Objs&) { Show(); }
  void Hover();
  void Leave();
  void StopMoves();
  void SetPosition(const glm::vec3& unitPos);
  // Moves along points (Catmull-Rom through them) in duration.
  // At most one runs at a time (a new move stops the last).
  eng::Tween FollowPath(const Curve& points, float duration);

  float now_ = 0;
  Curve path_{};
  float pathProgress_ = 0;
};

}  // namespace game
