/*
 * Keeps the scene side of one floor in step with its FloorInfo. SetData attaches the model, gives
 * its products views at once and leaves the step models to a Refresh one frame later; ClearData
 * undoes this and readies the view for another floor. Product views move between productUseList
 * and productWaitList while productDic maps products to the views in use, so the three must change
 * together. Coin pop-ups sit in earnProxyList until HideEarn or ClearData takes them out.
 */
#include "scene/base_floor_view.h"

#include <algorithm>
#include <string>

#include "core/co_delegator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/motion/spline.h"
#include "engine/motion/transform_tweens.h"
#include "refdata/object_pool.h"
#include "scene/floor_ui.h"
#include "scene/fx_earn_proxy.h"
#include "scene/product_view.h"

namespace game {

namespace {

constexpr float POP_TIME = 0.5f;
constexpr float SHAKE_TIME = 0.3f;
constexpr float EARN_JITTER = 0.1f;

// The coroutine holds a bare pointer to the view, so it has to be stopped before the view is
// cleared or destroyed; ClearData and the destructor both do so.
eng::Routine RefreshNextFrame(BaseFloorView* view) {
  co_await eng::NextFrame{};
  view->Refresh();
}

template <class T>
void AppendUnique(std::vector<T>& list, T item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Erase(std::vector<T>& list, T item) {
  // Removes the first match only, which is enough for lists filled without duplicates; the order
  // of the rest is kept.
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

BaseFloorView::BaseFloorView(eng::GameObject& go, FactoryType animalType)
    : ItemGO(&go), Trans(&go.GetTransform()), AnimalType(animalType) {}

BaseFloorView::~BaseFloorView() {
  StopDelayedRefresh();
  popTW.Kill();
  // Pop-ups still alive must not call back into a view that is gone.
  for (FxEarnProxy* proxy : earnProxyList)
    if (proxy->FloorView == this) proxy->FloorView = nullptr;
}

void BaseFloorView::SetData(game::FloorInfo* floorInfo, float /*heigh*/, bool /*isUnlock*/, bool /*isRight*/) {
  FloorInfo = floorInfo;
  if (floorUI_) floorUI_->SetData(this);
  if (animEarn) animEarn->SetActive(false);
  StartDelayedRefresh();
  State = ItemState::InUse;
  RefreshProductView();
  RefreshUnlock();
}

void BaseFloorView::ClearData() {
  StopDelayedRefresh();
  if (floorUI_) floorUI_->ClearData();
  ReleaseViews();
  FloorInfo = nullptr;
  State = ItemState::None;
  ItemGO->SetActive(false);
}

void BaseFloorView::ReleaseViews() {
  productDic.clear();
  for (ProductView* view : productUseList) {
    view->ClearData();
    AppendUnique(productWaitList, view);
  }
  productUseList.clear();
  // ClearData of a pop-up calls HideEarn, which edits the list: walk a copy.
  while (!earnProxyList.empty()) {
    // The proxy leaves the list before its ClearData runs, so the HideEarn it triggers finds
    // nothing to erase and each pass still shortens the list.
    FxEarnProxy* proxy = earnProxyList.back();
    earnProxyList.pop_back();
    proxy->ClearData();
  }
}

void BaseFloorView::Update() {
  for (ProductView* view : productUseList)
    if (view->ProductInfo != nullptr && view->ProductType != ProductType::OilTank) view->Update();
}

void BaseFloorView::Refresh() {
  RefreshUI();
  ShowStepModel();
}

void BaseFloorView::RefreshUI() {
  if (floorUI_) floorUI_->Refresh();
}

void BaseFloorView::RefreshIncome() {
  if (floorUI_) floorUI_->RefreshIncome();
}

void BaseFloorView::ShowStepModel() {
  if (FloorInfo == nullptr) return;
  const int32_t step = FloorInfo->GetShowStep();
  // Steps count from 1: step 2 shows stepModelList[1] and hides the others. A step of 0 or one
  // past the list's end hides them all.
  for (size_t i = 0; i < stepModelList.size(); ++i)
    stepModelList[i]->Owner().SetActive(step == static_cast<int32_t>(i) + 1);
  for (auto& [product, view] : productDic) ReportLook(view->SetBallLv(step), step);
}

void BaseFloorView::ReportLook(bool hasLook, int32_t step) {
  if (hasLook || loggedNoLook_) return;
  loggedNoLook_ = true;
  eng::LogError("Product has no look for step " + std::to_string(step) + ": " + ItemGO->Name());
}

ProductView* BaseFloorView::ViewOf(const game::ProductInfo* product) const {
  for (const auto& [p, view] : productDic)
    if (p == product) return view;
  return nullptr;
}

void BaseFloorView::RefreshProductView() {
  if (FloorInfo == nullptr) return;
  eng::Spline* path = ProductPath();
  if (path == nullptr) {
    if (!loggedNoPath_) {
      loggedNoPath_ = true;
      eng::LogError("Floor has no Root/Path: " + ItemGO->Name());
    }
    return;
  }
  for (game::ProductInfo* product : FloorInfo->productInfoList) {
    // Products that already have a view are skipped, so calling this again only serves newcomers.
    if (product->State == ItemState::None || ViewOf(product) != nullptr) continue;
    ProductView* view = TakeProductView(product);
    // Without a pooled template the remaining products stay without a view; they are not entered
    // in productDic, so a later call tries them again.
    if (view == nullptr) return;
    productUseList.push_back(view);
    productDic.emplace_back(product, view);
    view->SetData(product, path);
    if (view->ProductType == ProductType::Ball)
      ReportLook(view->HasLook(FloorInfo->GetShowStep()), FloorInfo->GetShowStep());
  }
}

ProductView* BaseFloorView::TakeProductView(game::ProductInfo* product) {
  if (!productWaitList.empty()) {
    ProductView* view = productWaitList.front();
    productWaitList.erase(productWaitList.begin());
    // A waiting view may last have shown another type of product, so its type is set anew before
    // it is used.
    view->ProductType = product->ProductType;
    return view;
  }
  eng::Transform* parent = productsTR != nullptr ? productsTR : Trans;
  eng::GameObject* go = ObjectPool::Instance().Get("Product", "Ball", parent, false);
  if (go == nullptr) return nullptr;
  // The vector holds unique_ptrs, so its growth leaves the ProductView objects in place and the
  // bare pointers in the lists stay valid.
  productViews_.push_back(std::make_unique<ProductView>(*go, product->ProductType));
  return productViews_.back().get();
}

void BaseFloorView::ProductComplete(game::ProductInfo* productInfo) {
  auto it = std::find_if(productDic.begin(), productDic.end(),
                         [productInfo](const auto& entry) { return entry.first == productInfo; });
  if (it == productDic.end()) return;
  ProductView* view = it->second;
  productDic.erase(it);
  view->ClearData();
  AppendUnique(productWaitList, view);
  Erase(productUseList, view);
}

void BaseFloorView::ShowEarn(double gain) { SpawnEarn(gain, EARN_JITTER, true); }

void BaseFloorView::SpawnEarn(double gain, float jitter, bool resetScale) {
  eng::GameObject* go = ObjectPool::Instance().Get("Particles", "coinCount", Trans, false);
  if (go == nullptr) return;
  glm::vec3 at = animEarn != nullptr ? animEarn->GetTransform().Position() : Trans->Position();
  at.x += eng::GetViewRandom().Range(-jitter, jitter);
  go->GetTransform().SetPosition(at);
  if (resetScale) go->GetTransform().SetLocalScale(glm::vec3(1.0f));
  // A pooled object that comes back may already carry its proxy, which is then reused;
  // AppendUnique keeps that same proxy from being listed twice.
  FxEarnProxy& proxy = go->AddMissingComponent<FxEarnProxy>();
  proxy.SetData(gain, this);
  AppendUnique(earnProxyList, &proxy);
}

void BaseFloorView::HideEarn(FxEarnProxy* proxy) { Erase(earnProxyList, proxy); }

void BaseFloorView::RefreshUnlock() {
  ApplyRootActive(FloorInfo != nullptr && FloorInfo->State == FloorState::Unlock, true);
  if (floorUI_) floorUI_->RefreshUnlock();
}

void BaseFloorView::ApplyRootActive(bool active, bool pop) {
  if (root == nullptr) return;
  const bool wasActive = root->Owner().ActiveSelf();
  if (wasActive != active) root->Owner().SetActive(active);
  // Only the change from hidden to shown pops, so repeated RefreshUnlock calls on an unlocked
  // floor do not restart it. The pop grows for 0.5 s and shakes for 0.3 s, 0.8 s in all.
  if (!pop || wasActive || !active) return;
  popTW.Kill();
  root->SetLocalScale(glm::vec3(0.0f));
  eng::Sequence seq = eng::GetTweens().NewSequence();
  seq.Append(eng::DoScale(*root, 1.0f, POP_TIME));
  seq.Append(eng::DoShakeScale(*root, SHAKE_TIME, eng::ShakeSettings{glm::vec3(0.2f), 1, 90, true}));
  seq.SetLink(eng::LinkTo(*root));
  popTW = seq;
}

void BaseFloorView::ShowUpgradeEffect() {}

void BaseFloorView::StartDelayedRefresh() {
  // Stopping the pending routine first leaves at most one refresh waiting when SetData runs twice
  // within a frame.
  StopDelayedRefresh();
  refreshRoutine_ = CoDelegator::Start(RefreshNextFrame(this));
}

void BaseFloorView::StopDelayedRefresh() {
  if (CoDelegator::HasInstance() && CoDelegator::IsRunning(refreshRoutine_)) CoDelegator::Stop(refreshRoutine_);
  refreshRoutine_ = {};
}

}  // namespace game
