/*
 * Cycles a bubble between waiting and standing in the farm. Update runs each view's timer: in
 * CoolDown it ends in SetReward, which picks an amount and a free point, and in Show it ends in
 * Hide, which starts the wait again. A press asks for the advert and hides the bubble at once; the
 * diamonds come only from SuccessAD, in the advert's callback. Until Init has built the views,
 * Update has nothing to do.
 */
#include "farm_scene/farm_random_reward_mgr.h"

#include <fmt/format.h>

#include "core/send.h"
#include "economy/currency_mgr.h"
#include "engine/core/random.h"
#include "engine/motion/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "farm_scene/farm_ctrl.h"
#include "farm_scene/farm_view.h"
#include "goals/not_ads_mgr.h"
#include "monetization/my_ad_manager.h"
#include "refdata/object_pool.h"
#include "refdata/tool_mgr.h"
#include "ui/util_ui.h"

namespace game {

// Starts hidden in the CoolDown state, so the first bubble comes after a full wait.
RandomRewardView::RandomRewardView(RandomRewardType kind, eng::GameObject& bubble,
                                   std::vector<eng::GameObject*>* points)
    : type(kind), ItemGO(&bubble), pointList_(points), life_(eng::MakeWeak(bubble)) {
  btnClick = Util::GetChildControl<eng::Button>(&bubble, "ads/bg/btnClick");
  canvas = bubble.Find("ads");
  txtReward = Util::GetChildControl<eng::Text>(&bubble, "ads/bg/txt");
  if (btnClick != nullptr) listener_ = Util::AddListener(btnClick, [this] { OnClick(); });
  if (points != nullptr) free_.reserve(points->size());
  bubble.SetActive(false);
}

RandomRewardView::~RandomRewardView() {
  // The button belongs to the bubble, so it is touched only while the bubble still exists.
  if (life_.Get() != nullptr && btnClick != nullptr) Util::RemoveListener(btnClick, listener_);
}

void RandomRewardView::Update(float deltaTime) {
  switch (state) {
    case RandomRewardState::Show:
      curTime += deltaTime;
      if (curTime >= showTime) {
        curTime = 0;
        Hide();
      }
      break;
    case RandomRewardState::CoolDown:
      curTime += deltaTime;
      if (curTime >= coolDownTime) {
        curTime = 0;
        SetReward();
      }
      break;
    case RandomRewardState::Idle:
      break;
  }
}

void RandomRewardView::SetReward() {
  // Leaves the state at CoolDown with the timer already at 0, so the check comes round again 60
  // seconds later.
  if (NotAdsMgr::Instance().IsMaxRewardPlusCount(FarmRandomRewardMgr::kFreeDiamond)) return;
  reward = ToolMgr::Instance().RangeWithMax(5, 10);
  if (txtReward != nullptr) txtReward->SetText(fmt::format("{0}", static_cast<int32_t>(reward)));
  state = RandomRewardState::Show;
  eng::Transform& t = ItemGO->GetTransform();
  // A shrink left over from Hide would otherwise work against the growth and switch the bubble off
  // at its end.
  eng::DoKill(t);
  t.SetLocalScale(glm::vec3(0.0f));
  ItemGO->SetActive(true);
  SetPoint();
  eng::DoScale(t, 1.0f, kScaleTime);
}

// A point with children is taken, and the bubble itself counts as one: it moves to another point
// each time, or stays put when none is free.
void RandomRewardView::SetPoint() {
  if (pointList_ == nullptr) return;
  free_.clear();
  for (eng::GameObject* point : *pointList_)
    if (point->Children().empty()) free_.push_back(point);
  if (free_.empty()) return;
  const int32_t pick = eng::GetViewRandom().RangeInclusive(0, static_cast<int32_t>(free_.size()) - 1);
  eng::Transform& t = ItemGO->GetTransform();
  t.SetParent(&free_[static_cast<size_t>(pick)]->GetTransform(), false);
  t.SetLocalPosition(glm::vec3(0.0f));
}

void RandomRewardView::Hide() {
  state = RandomRewardState::CoolDown;
  curTime = 0;
  eng::Transform& t = ItemGO->GetTransform();
  eng::DoKill(t);
  // The completion holds only a weak reference, because the bubble may be gone when the shrink
  // ends half a second later.
  eng::WeakRef<eng::GameObject> life = life_;
  eng::DoScale(t, 0.0f, kScaleTime).OnComplete([life] {
    if (eng::GameObject* go = life.Get()) go->SetActive(false);
  });
}

void RandomRewardView::OnClick() {
  state = RandomRewardState::Idle;
  const FarmView* farm = FarmCtrl::Instance().m_farm;
  // Stored at the press, since SuccessAD runs from a callback, when the bubble may already be
  // hidden.
  rewardPos = farm != nullptr ? farm->ScreenPointOf(ItemGO->GetTransform().Position()) : Vector3{};
  eng::WeakRef<eng::GameObject> life = life_;
  MyAdManager::Instance().ShowRewardAD(FarmRandomRewardMgr::kFreeDiamond, [this, life] {
    if (life.Get() != nullptr) SuccessAD();
  });
  Hide();
}

void RandomRewardView::SuccessAD() {
  CurrencyMgr::Instance().AddDiamond(reward);
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, rewardPos, static_cast<int32_t>(reward)});
}

void FarmRandomRewardMgr::Init() {
  viewList.clear();
  pointList.clear();
  rewardPoint = ObjectPool::Instance().Get("Farm", "RandomRewardPoints", nullptr, false);
  if (rewardPoint == nullptr) return;
  // The points stand in the farm and are hidden with it.
  if (FarmView* farm = FarmCtrl::Instance().m_farm; farm != nullptr && farm->farmSceneTr != nullptr)
    rewardPoint->GetTransform().SetParent(&farm->farmSceneTr->GetTransform(), false);
  // Copied before the bubble is fetched under the same parent, so the bubble never counts as a
  // point.
  pointList = rewardPoint->Children();
  for (RandomRewardType kind : {RandomRewardType::Diamond}) {
    const std::string name = fmt::format("Farm_{0}", eng::ToString(kind));
    eng::GameObject* bubble = ObjectPool::Instance().Get("Farm", name, &rewardPoint->GetTransform(), true);
    if (bubble == nullptr) continue;
    viewList.push_back(std::make_unique<RandomRewardView>(kind, *bubble, &pointList));
  }
}

void FarmRandomRewardMgr::Update(float deltaTime) {
  for (auto& view : viewList) view->Update(deltaTime);
}

}  // namespace game
