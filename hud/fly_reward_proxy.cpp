/*
 * Flies a bonus button in, moves it between hover points and takes it out when it is tapped or its
 * time is up. Show draws the reward and starts the arrival, whose end calls Hover; Hover then
 * repeats through a delayed call. Update keeps the clock and starts Leave. A tap, a finished
 * departure and a Show without income each send HideFlyReward. Points are kept in units and become
 * pixels only at the RectTransform.
 */
#include "hud/fly_reward_proxy.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "economy/factory_mgr.h"
#include "engine/core/random.h"
#include "engine/motion/component_tweens.h"
#include "engine/motion/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "hud/fly_reward_window.h"
#include "ui/window_ctrl.h"
#include "ui/util_ui.h"

namespace game {

namespace {

constexpr std::string_view kName = "MainWindow/Root/FlyReward";
constexpr std::string_view kModels[] = {"Bonus_3", "Bonus_1", "Bonus_2"};  // by FlyRewardType

// Needs at least two points and passes through each of them; the end points stand in for their
// missing neighbours. With six points, t = 0.5 gives scaled = 2.5, so i = 2 and u = 0.5, between
// the third and fourth. At t = 1 the index is held at 4 and u becomes 1, which lands exactly on
// the last point.
glm::vec3 CatmullRom(const FlyRewardProxy::Curve& p, float t) {
  const size_t segments = p.size() - 1;
  const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
  const size_t i = std::min(static_cast<size_t>(scaled), segments - 1);
  const float u = scaled - static_cast<float>(i);
  const glm::vec3& p0 = p[i == 0 ? 0 : i - 1];
  const glm::vec3& p1 = p[i];
  const glm::vec3& p2 = p[i + 1];
  const glm::vec3& p3 = p[i + 2 < p.size() ? i + 2 : i + 1];
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

}  // namespace

void FlyRewardProxy::Init(eng::GameObject* item) {
  ItemGO = item;
  Trans = item ? &item->GetTransform() : nullptr;
  btnReward = FindCtrl<eng::Button>(item, kName, "Button");
  if (eng::GameObject* fly = FindCtrlObject(item, kName, "Button/fly"))
    for (eng::GameObject* model : fly->Children()) rewardModelList.push_back(model);
  // The offsets are added in place, so Init may run only once per proxy: a second run would shift
  // every point again and list the models twice.
  spawnPos += offsetPos;
  repePos += offsetPos;
  for (glm::vec3& p : posList) p += offsetPos;
  Util::AddListener(btnReward, [this] { OnRewardClick(); });
  if (item) item->SetActive(false);
}

void FlyRewardProxy::OpenPanel() { Send::RegisterMsg(SendType::ShowFlyReward, {this, &FlyRewardProxy::OnShowFlyReward}); }

void FlyRewardProxy::ClosePanel() {
  Send::UnregisterMsg(SendType::ShowFlyReward, {this, &FlyRewardProxy::OnShowFlyReward});
}

std::vector<FlyRewardType> FlyRewardProxy::Choices() {
  const FactoryMgr& mgr = FactoryMgr::Instance();
  // Coin is always offered, so the list is never empty and the index draw in Show has a valid
  // range.
  std::vector<FlyRewardType> choices{FlyRewardType::Coin};
  if (!mgr.BoostOpen) choices.push_back(FlyRewardType::Boost);
  if (!mgr.AutoCollect) choices.push_back(FlyRewardType::AutoCollect);
  return choices;
}

void FlyRewardProxy::Show() {
  if (!ItemGO) return;
  isRecycle = false;
  // Stops a departure still under way, whose completion would otherwise hide the reward being
  // shown.
  StopMoves();
  SetPosition(spawnPos);
  // The lifetime starts here, so the flight in counts towards REWARD_DISAPPEAR_TIME.
  startTime = now_;
  dir = 1;
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  // Written as a negation so that a NaN income is turned away too.
  if (!(income > 0)) {
    // Nothing to offer: hand the turn back so the next one comes on time.
    Send::SendMsg(SendType::HideFlyReward);
    return;
  }
  const std::vector<FlyRewardType> choices = Choices();
  curRewardType = choices[static_cast<size_t>(eng::GetRandom().RangeInclusive(0, static_cast<int32_t>(choices.size()) - 1))];
  // A coin reward is 300 seconds of income: 50 per second gives 15000. The other two types carry
  // no amount.
  reward = curRewardType == FlyRewardType::Coin ? income * 300.0 : 0.0;
  const std::string_view model = kModels[static_cast<int>(curRewardType)];
  for (eng::GameObject* m : rewardModelList) m->SetActive(m->Name() == model);
  ItemGO->SetActive(true);
  auto* rect = ItemGO->GetComponent<eng::RectTransform>();
  if (!rect) return;
  moveTW = eng::DoAnchorPos(*rect, glm::vec2(repePos) * kUnitPixels, kArriveTime)
               .SetEase(eng::Ease::InOutQuad)
               .OnComplete([this] { Hover(); });
}

FlyRewardProxy::Curve FlyRewardProxy::CurvePoints(const glm::vec3& from, const glm::vec3& to) {
  // The move starts where the reward is and passes the five points.
  Curve points;
  points[0] = from;
  // From (0, 2) to (5, 4) this point is (0, 2.4) and step is 1. The next three lie at x = 1, 2 and
  // 3, a little above, below and above 2.4, and the path ends at (5, 4).
  const glm::vec3 first(from.x, from.y * 1.2f, from.z);
  points[1] = first;
  const float step = (to.x - from.x) / 5.0f;
  for (int i = 1; i <= 3; ++i) {
    const float offset = i % 2 == 1 ? eng::GetViewRandom().Range(0.05f, 0.15f) : eng::GetViewRandom().Range(-0.15f, -0.05f);
    points[static_cast<size_t>(i) + 1] = glm::vec3(from.x + step * static_cast<float>(i), first.y + offset, Z_POS);
  }
  points[5] = to;
  return points;
}

void FlyRewardProxy::Hover() {
  // One of the other hover points, picked without a list.
  const auto others = std::count_if(posList.begin(), posList.end(), [this](const glm::vec3& p) { return p != repePos; });
  if (others == 0) return;
  auto pick = eng::GetViewRandom().RangeInclusive(0, static_cast<int32_t>(others) - 1);
  glm::vec3 target = repePos;
  // pick falls only on points other than the current one. With points A, B, C, the reward at B and
  // pick = 1, A lowers it to 0, B is skipped and C is taken.
  for (const glm::vec3& p : posList)
    if (p != repePos && pick-- == 0) {
      target = p;
      break;
    }
  dir = -dir;
  const glm::vec2 at = Position();
  repeTW.Kill();  // the last hover has ended by now; one path move at a time
  repeTW = FollowPath(CurvePoints(glm::vec3(at, Z_POS), target), ANIM_TIME);
  // Set as the move starts, so the next Hover excludes this point. It also outlasts the reward:
  // the next Show flies in to the last hover point.
  repePos = target;
  coDelay.Kill();
  coDelay = eng::GetTweens().DelayedCall(ANIM_TIME + WAIT_TIME, [this] { Hover(); });
  if (auto* rect = ItemGO ? ItemGO->GetComponent<eng::RectTransform>() : nullptr) coDelay.SetLink(eng::LinkTo(*rect));
}

void FlyRewardProxy::Update(float deltaTime) {
  // A NaN step would stick in now_ and make the age test below false for good, so the reward would
  // never leave.
  if (std::isfinite(deltaTime) && deltaTime > 0) now_ += deltaTime;
  // isRecycle keeps Leave from starting afresh on each frame of the flight out.
  if (!Visible() || isRecycle) return;
  if (now_ - startTime >= REWARD_DISAPPEAR_TIME) Leave();
}

void FlyRewardProxy::Leave() {
  isRecycle = true;
  StopMoves();
  const glm::vec2 at = Position();
  moveTW = FollowPath(CurvePoints(glm::vec3(at, Z_POS), spawnPos), kLeaveTime).OnComplete([this] {
    Send::SendMsg(SendType::HideFlyReward);
    StopMoves();
    if (ItemGO) ItemGO->SetActive(false);
  });
}

void FlyRewardProxy::Hide() {
  StopMoves();
  if (ItemGO) ItemGO->SetActive(false);
}

void FlyRewardProxy::OnRewardClick() {
  Send::SendMsg(SendType::HideFlyReward);
  Hide();
  // Hide leaves curRewardType and reward alone, so the window gets what Show drew.
  FlyRewardWindow::Open(curRewardType, reward);
}

void FlyRewardProxy::StopMoves() {
  moveTW.Kill();
  repeTW.Kill();
  coDelay.Kill();
}

glm::vec2 FlyRewardProxy::Position() const {
  const auto* rect = ItemGO ? ItemGO->GetComponent<eng::RectTransform>() : nullptr;
  // The inverse of SetPosition, so paths can start from wherever a stopped move left the reward.
  return rect ? rect->AnchoredPosition() / kUnitPixels : glm::vec2(0.0f);
}

void FlyRewardProxy::SetPosition(const glm::vec3& unitPos) {
  if (auto* rect = ItemGO ? ItemGO->GetComponent<eng::RectTransform>() : nullptr)
    rect->SetAnchoredPosition(glm::vec2(unitPos) * kUnitPixels);
}

// path_ and pathProgress_ are shared by all path moves, so only one may run at a time; Hover and
// Leave kill the previous one before calling this.
eng::Tween FlyRewardProxy::FollowPath(const Curve& points, float duration) {
  auto* rect = ItemGO ? ItemGO->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect) return {};
  // The path lives here, not in the tween's callbacks: small callbacks are
  // kept inside the tween without a heap copy.
  path_ = points;
  pathProgress_ = 0.0f;
  return eng::GetTweens()
      .To<float>([this] { return pathProgress_; },
                 [this, rect](const float& t) {
                   pathProgress_ = t;
                   rect->SetAnchoredPosition(glm::vec2(CatmullRom(path_, t)) * kUnitPixels);
                 },
                 1.0f, duration)
      .SetLink(eng::LinkTo(*rect));
}

}  // namespace game
