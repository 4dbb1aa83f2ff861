/*
 * Runs the farm area from frame to frame: Tick moves the camera and steps the balls, the oil drops
 * and the characters. A ball from CreateFarmProduct runs down the stations until its own Tick
 * gives it back through RecycleFarmProduct, which raises oilCount up to the limit; AddOil lowers
 * it again and sends out a drop. AddReward gathers pending cash and diamonds, and Collect pays
 * them out and clears them. RefreshRewardModel and RefreshOilTank only redraw from these amounts,
 * so they must follow each change.
 */
#include "farm_scene/farm_view.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "economy/currency_mgr.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/motion/ease.h"
#include "engine/motion/smooth_damp.h"
#include "engine/motion/spline.h"
#include "engine/motion/transform_tweens.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "farm/farm_info.h"
#include "farm_scene/farm_ai_ctrl.h"
#include "farm_scene/farm_ctrl.h"
#include "farm_scene/farm_product.h"
#include "hud/fx_coin_proxy.h"
#include "monetization/my_ad_manager.h"
#include "refdata/object_pool.h"
#include "refdata/tool_mgr.h"
#include "scene/fx_earn_proxy.h"
#include "ui/ui_root_two_d.h"
#include "ui/util_ui.h"
#include "ui/window_mgr.h"

namespace game {
namespace {

constexpr int32_t kCashIcons = 10;
constexpr int32_t kMaxDiamondIcons = 10;
constexpr float kFlyRadius = 0.75f;
constexpr float kEarnScale = 3;
constexpr float kEarnJitter = 0.1f;
const glm::vec3 kEarnOffset{0, 1, -1.5f};

// Null is allowed, since a part may not have been found, and SetActive is called only on a real
// change.
void SetShown(eng::GameObject* go, bool shown) {
  if (go != nullptr && go->ActiveSelf() != shown) go->SetActive(shown);
}

}  // namespace

// The collect listener captures this view, so it must not outlive it on a button that is still
// there.
FarmView::~FarmView() {
  // The buttons are the view's children and usually go first.
  for (const auto& [button, id] : listeners_)
    if (eng::Button* b = button.Get()) Util::RemoveListener(b, id);
}

bool FarmView::Shown() const { return farmSceneTr != nullptr && farmSceneTr->ActiveSelf(); }

// Hiding switches off only the scene object. Tick goes on stepping balls, drops and characters, so
// stations, pieces and piles are refreshed on the way back.
void FarmView::Show(bool show) {
  SetShown(farmSceneTr, show);
  if (!show) return;
  RefreshMachine();
  RefreshDecoration();
  if (aiCtrl != nullptr) aiCtrl->Reset();
  RefreshRewardModel(false);
}

void FarmView::Tick(float deltaTime) {
  if (Shown() && WindowMgr::Instance().openList.size() <= kBlockingWindows) UpdateCamera(deltaTime);
  // Goes backwards with a second bounds check, because a ball at the end of its run removes itself
  // from products inside Tick; the balls that shift down have already been stepped.
  for (size_t i = products.size(); i-- > 0;)
    if (i < products.size()) products[i]->Tick(*this, deltaTime);
  for (size_t i = drops.size(); i-- > 0;)
    if (!drops[i]->Tick(deltaTime)) drops.erase(drops.begin() + static_cast<std::ptrdiff_t>(i));
  if (aiCtrl != nullptr) aiCtrl->Tick(deltaTime);
}

void FarmView::UpdateCamera(float deltaTime) {
  if (m_camera == nullptr) return;
  const eng::Input& input = eng::GetInput();
  // A press records the pointer and the target together, and each held frame measures from that
  // pair, so errors do not add up over a drag.
  if (input.PointerPressed()) {
    firstInputPos = input.PointerPosition();
    lastPos = targetPos;
  }
  if (input.PointerHeld()) {
    inputPos = input.PointerPosition();
    const glm::vec2 d = inputPos - firstInputPos;
    const glm::vec2 screen(input.ScreenSize());
    // The offset is a share of the screen: dragging half its width to the right gives x = -0.5 *
    // 15 = -7.5 before the turn, so the scene seems to follow the finger.
    const Vector3 offset{-d.x / screen.x * kDragRange, 0, -d.y / screen.y * kDragRange};
    const Vector3 turned = ToolMgr::Instance().GetRotPos(offset, Vector3{}, kDragTurn, true);
    // Only x and z are held inside minPos and maxPos; their y of 0 is no limit, as the camera
    // stands at kCameraHeight.
    targetPos.x = std::clamp(lastPos.x + turned.x, minPos.x, maxPos.x);
    targetPos.y = lastPos.y + turned.y;
    targetPos.z = std::clamp(lastPos.z + turned.z, minPos.z, maxPos.z);
  }
  eng::Transform& t = m_camera->GetTransform();
  // Runs without a press too, so the camera glides on after release; velocity must persist between
  // frames for the smoothing.
  t.SetLocalPosition(eng::SmoothDamp(t.LocalPosition(), targetPos, velocity, smoothTime, deltaTime));
}

Vector3 FarmView::ScreenPointOf(const glm::vec3& world) const {
  if (m_camera == nullptr) return {};
  const glm::vec3 s = m_camera->WorldToScreenPoint(world, glm::vec2(eng::GetInput().ScreenSize()));
  return {s.x, s.y, 0};
}

glm::vec3 FarmView::EarnStart() const {
  return pathOilTank != nullptr ? pathOilTank->PointAtDistance(0) : GetTransform().Position();
}

void FarmView::AddOil(double cash, double diamond) {
  eng::Transform* parent = farmSceneTr != nullptr ? &farmSceneTr->GetTransform() : &GetTransform();
  if (eng::GameObject* go = ObjectPool::Instance().Get("Farm", "Sphere", parent, false)) {
    OilProduct& drop = go->AddMissingComponent<OilProduct>();
    drop.SetData(this, pathOilTank, cash, diamond);
    // The pool may hand back an object whose component is already listed, and a second entry would
    // step the drop twice per frame.
    if (std::find(drops.begin(), drops.end(), &drop) == drops.end()) drops.push_back(&drop);
  }
  if (oilCount > 0) --oilCount;
  RefreshOilTank(0.1f);
}

void FarmView::AddReward(double cash, double diamond) {
  rewardCash += cash;
  rewardDiamond += diamond;
  // The effects need a shown farm, but the amounts and the piles are updated either way.
  if (FarmCtrl::Instance().isShowFarm) {
    const glm::vec3 start = EarnStart() + kEarnOffset;
    const glm::vec3 end = btnCollect != nullptr ? btnCollect->GetTransform().Position() : start;
    if (cash > 0) {
      ShowFlyEffect(start, end, kCashIcons, "coin_02");
      ShowEarn(cash);
    }
    if (diamond > 0) ShowFlyEffect(start, end, 1, "diamond");
  }
  RefreshRewardModel(false);
}

// The start is a world point, while the end is read as screen pixels. A pooled object without
// FxCoinProxy costs one icon, not the whole burst.
void FarmView::ShowFlyEffect(const glm::vec3& start, const glm::vec3& end, int32_t count, std::string_view icon) {
  UIRootTwoD* root = UIRootTwoD::Instance();
  eng::Transform* panel = root != nullptr ? root->systemCanvas : nullptr;
  if (panel == nullptr) return;
  const Vector3 from = ScreenPointOf(start);
  // The collect button is a panel on the scene: its position is already a screen point.
  const glm::vec2 to(end.x, end.y);
  for (int32_t i = 0; i < count; ++i) {
    eng::GameObject* go = ObjectPool::Instance().Get("Particles", "FxFly", panel, true);
    FxCoinProxy* fx = go != nullptr ? go->GetComponent<FxCoinProxy>() : nullptr;
    if (fx == nullptr) continue;
    fx->SetIcon(icon);
    fx->Spawn({from.x, from.y}, to, kFlyRadius, 1.0f);
  }
}

void FarmView::ShowEarn(double gain) {
  eng::GameObject* go = ObjectPool::Instance().Get("Particles", "coinCount", &GetTransform(), false);
  if (go == nullptr) return;
  // The sideways jitter keeps labels of quick payouts from lying exactly on top of each other.
  const float r = eng::GetViewRandom().Range(-kEarnJitter, kEarnJitter);
  go->GetTransform().SetPosition(EarnStart() + glm::vec3(r, kEarnOffset.y, kEarnOffset.z));
  go->GetTransform().SetLocalScale(glm::vec3(kEarnScale));
  go->AddMissingComponent<FxEarnProxy>().SetData(gain, nullptr);
}

void FarmView::Collect() {
  auto& currency = CurrencyMgr::Instance();
  const double cash = rewardCash;
  const double diamond = rewardDiamond;
  currency.AddCoin(cash);
  currency.AddDiamond(diamond);
  // Init reads the pending amounts from farmInfo, so the same sums are passed to it with a minus
  // sign.
  if (farmInfo != nullptr) farmInfo->AddReward(-cash, -diamond);
  const glm::vec3 at = btnCollect != nullptr ? btnCollect->GetTransform().Position() : glm::vec3(0.0f);
  const Vector3 p{at.x, at.y, 0};
  // The cap of a million comes before the cast, so a huge double cannot overflow int32_t. Then 37
  // diamonds give 10 icons, 7 give 7, and 0.5 truncates to 0 and is raised to 1.
  int32_t n = static_cast<int32_t>(std::min(std::trunc(diamond), 1e6));
  if (n > kMaxDiamondIcons) n = kMaxDiamondIcons;
  if (n < 2) n = 1;
  if (cash > 0) {
    FarmCtrl::Instance().SetHaveCollect(true);
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, p, kCashIcons});
  }
  if (diamond > 0) {
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, p, n});
    MyAdManager::Instance().ShowInterstitialAD();
  }
  rewardCash = 0;
  rewardDiamond = 0;
  RefreshRewardModel(false);
}

// A free turn about y and a tilt of 40 to 89 degrees to either side make the piles look strewn.
void FarmView::RandomTurn(eng::GameObject* pile) {
  const ToolMgr& tool = ToolMgr::Instance();
  const float a = static_cast<float>(eng::GetViewRandom().RangeInclusive(0, 359));
  const float b = static_cast<float>(eng::GetViewRandom().RangeInclusive(40, 89));
  const float s = tool.RangeTrueOrFalse() ? 1.0f : -1.0f;
  pile->GetTransform().SetLocalEulerAngles({0, a, s * b});
}

void FarmView::RefreshRewardModel(bool init) {
  const double income = farmInfo != nullptr ? farmInfo->GetTotalIncome() : 0;
  const size_t n = cashModelList.size();
  for (size_t i = 0; i < n; ++i) {
    // Single precision, as the piles have always been counted; no income stands nothing.
    const float waiting = income > 0 ? static_cast<float>(rewardCash) / static_cast<float>(income) : 0.0f;
    SetShown(cashModelList[i], waiting / static_cast<float>(n) >=
                                   static_cast<float>(i + 1) / static_cast<float>(n));
  }
  const size_t m = diamondModeList.size();
  for (size_t i = 0; i < m; ++i) {
    eng::GameObject* pile = diamondModeList[i];
    const bool shown = static_cast<float>(rewardDiamond) / static_cast<float>(m) >=
                       static_cast<float>(i + 1) / static_cast<float>(m);
    // Turned at the start and then only when a pile is about to appear; a turn at each refresh
    // would make visible piles jump.
    if (init || (shown && !pile->ActiveSelf())) RandomTurn(pile);
    SetShown(pile, shown);
  }
  const ToolMgr& tool = ToolMgr::Instance();
  if (txtRewardCash != nullptr) txtRewardCash->SetText(tool.ACNum(rewardCash, false, 3));
  if (txtRewardDiamond != nullptr) txtRewardDiamond->SetText(tool.ACNum(rewardDiamond, false, 3));
  SetShown(goFinger, rewardCash > 0 && !FarmCtrl::Instance().HaveCollect());
}

void FarmView::RefreshOilTank(float seconds) {
  if (tankOil == nullptr) return;
  eng::Transform& t = tankOil->GetTransform();
  // A full tank of 28 gives 28 * 0.005 = 0.14, used for both the height scale and the local y.
  const float level = static_cast<float>(oilCount) * kOilStep;
  // An older tween would go on pulling towards its former level.
  eng::DoKill(t);
  if (seconds <= 0) {
    const glm::vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, level, s.z});
    const glm::vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, level, p.z});
    return;
  }
  eng::DoScaleY(t, level, seconds).SetEase(eng::Ease::Linear);
  eng::DoLocalMoveY(t, level, seconds).SetEase(eng::Ease::Linear);
}

FactoryMachineView* FarmView::StationOf(int32_t index) const {
  for (const auto& station : machineViewList)
    if (station->AnimalIndex() == index) return station.get();
  return nullptr;
}

void FarmView::CreateFarmProduct(int32_t machineID) {
  FactoryMachineView* station = StationOf(machineID);
  if (station == nullptr || station->path == nullptr) return;
  FarmProduct* ball = nullptr;
  if (!productPool.empty()) {
    ball = productPool.front();
    productPool.erase(productPool.begin());
  } else {
    eng::Transform* parent = farmSceneTr != nullptr ? &farmSceneTr->GetTransform() : &GetTransform();
    eng::GameObject* go = ObjectPool::Instance().Get("Farm", "FarmProduct", parent, true);
    if (go == nullptr) return;
    ball = &go->AddMissingComponent<FarmProduct>();
    // Filled here so that RefreshBall inside SetData finds the models even if Awake has not run
    // yet.
    ball->ballList = go->Children();
  }
  products.push_back(ball);
  ball->SetData(station);
}

// The ball is hidden and pooled, not destroyed, because its own Tick is still on the call stack.
void FarmView::RecycleFarmProduct(FarmProduct* ball) {
  ball->ClearData();
  if (std::find(productPool.begin(), productPool.end(), ball) == productPool.end()) productPool.push_back(ball);
  products.erase(std::remove(products.begin(), products.end(), ball), products.end());
  // At the limit the ball is still taken back but adds no oil.
  if (oilCount < maxOilCount) {
    ++oilCount;
    RefreshOilTank(0.1f);
  }
}

void FarmView::RefreshMachine() {
  for (auto& station : machineViewList) station->Refresh();
}

void FarmView::RefreshDecoration() {
  for (auto& piece : decorationViewList) piece->Refresh(false);
}

void FarmView::ResetAll() {
  // Does not use RecycleFarmProduct, which would erase from products during this loop and add oil
  // for balls that never arrived.
  for (FarmProduct* ball : products) {
    ball->ClearData();
    if (std::find(productPool.begin(), productPool.end(), ball) == productPool.end()) productPool.push_back(ball);
  }
  products.clear();
  rewardCash = 0;
  rewardDiamond = 0;
  RefreshRewardModel(false);
  RefreshMachine();
  RefreshDecoration();
}

}  // namespace game
