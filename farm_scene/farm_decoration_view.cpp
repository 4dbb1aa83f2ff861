/*
 * Shows the decoration pieces and the badges that sell them. Each FarmDecorationView stands for
 * one level of a decoration and is visible once the model has reached showLv; below that it may
 * borrow a badge from the farm view and hands it back when the level is bought. A click on the
 * badge raises the model's level, and the resulting FarmDecorationUpgrade message leads through
 * FarmCtrl to the refresh of the pieces.
 */
#include "farm_scene/farm_decoration_view.h"

#include <string>

#include "core/co_delegator.h"
#include "engine/anim/animator.h"
#include "engine/motion/ease.h"
#include "engine/motion/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "farm/farm_decoration_info.h"
#include "farm/farm_info.h"
#include "farm_scene/farm_view.h"
#include "monetization/my_ad_manager.h"
#include "refdata/tool_mgr.h"
#include "ui/msg_tip_window.h"
#include "ui/util_ui.h"

namespace game {
namespace {

constexpr const char* kFreeBuilding = "FreeFarmBuilding";
constexpr float kDropHeight = 10;
constexpr float kDropTime = 0.5f;

void SetShown(eng::GameObject* go, bool shown) {
  if (go != nullptr && go->ActiveSelf() != shown) go->SetActive(shown);
}

}  // namespace

FarmDecorationLockUI::FarmDecorationLockUI(eng::GameObject& badge) : tr(&badge), life_(eng::MakeWeak(badge)) {
  btnUpgrade = Util::GetChildControl<eng::Button>(&badge, "btnunlock");
  btnAD = Util::GetChildControl<eng::Button>(&badge, "btnAD");
  txtCost = Util::GetChildControl<eng::Text>(&badge, "btnunlock/txtmoney");
  txtADMoney = Util::GetChildControl<eng::Text>(&badge, "btnAD/txtmoney");
  txtLvUnlock = Util::GetChildControl<eng::Text>(&badge, "btnunlock/txtLV");
  txtLvAD = Util::GetChildControl<eng::Text>(&badge, "btnAD/txtLV");
  listeners_.push_back({btnUpgrade, Util::AddListener(btnUpgrade, [this] { OnUnlockClick(); })});
  listeners_.push_back({btnAD, Util::AddListener(btnAD, [this] { OnADClick(); })});
}

FarmDecorationLockUI::~FarmDecorationLockUI() {
  // As the buttons are children of the badge, their pointers are valid only while it exists.
  if (life_.Get() == nullptr) return;
  for (const auto& [button, id] : listeners_) Util::RemoveListener(button, id);
}

void FarmDecorationLockUI::Attach(FarmDecorationView* view, const glm::vec3& at) {
  // The view has to be set before Refresh, which returns at once without one.
  decorationView = view;
  tr->GetTransform().SetPosition(at);
  SetShown(tr, true);
  Refresh();
}

void FarmDecorationLockUI::Detach() {
  SetShown(tr, false);
  // A detached badge has no view, so clicks and refreshes that still reach it do nothing.
  decorationView = nullptr;
}

void FarmDecorationLockUI::Refresh() {
  if (decorationView == nullptr || decorationView->info == nullptr) return;
  const FarmDecorationInfo& info = *decorationView->info;
  const double price = info.GetCost();
  if (txtCost != nullptr) txtCost->SetText(price > 0 ? ToolMgr::Instance().ACNum(price, false, 3) : "Free");
  // One of the two buttons is shown, never both. A price of 4 with CanUpgrade false gives the
  // advert; a price of 0 gives the unlock button whatever CanUpgrade says.
  const bool advert = price > 1 && !info.CanUpgrade();
  if (btnAD != nullptr) SetShown(&btnAD->Owner(), advert);
  if (btnUpgrade != nullptr) SetShown(&btnUpgrade->Owner(), !advert);
  if (txtADMoney != nullptr) txtADMoney->SetText("Free");
  // Only the label on the visible button is written, and only if it was found.
  if (eng::Text* label = advert ? txtLvAD : txtLvUnlock) label->SetText("Unlock");
}

void FarmDecorationLockUI::OnUnlockClick() {
  if (decorationView == nullptr || decorationView->info == nullptr) return;
  FarmDecorationInfo& info = *decorationView->info;
  if (info.CanUpgrade()) {
    info.LvUp(false);
    return;
  }
  if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much diamonds", {});
}

void FarmDecorationLockUI::OnADClick() {
  if (decorationView == nullptr || decorationView->info == nullptr) return;
  // The model is copied out because the badge may be detached or lent to another piece while the
  // advert plays. The reward then still goes to the decoration that was clicked.
  FarmDecorationInfo* info = decorationView->info;
  eng::WeakRef<eng::GameObject> life = life_;
  MyAdManager::Instance().ShowRewardAD(kFreeBuilding, [info, life] {
    // The model lives for the run; the badge only tells that the scene does.
    if (life.Get() != nullptr) info->LvUp(true);
  });
}

FarmDecorationView::FarmDecorationView(FarmView* owner, FarmDecorationType kind, int32_t show,
                                       eng::GameObject& piece)
    : farmView(owner), type(kind), showLv(show), tr(&piece) {
  if (owner != nullptr && owner->farmInfo != nullptr) info = owner->farmInfo->GetDecorationInfo(kind);
  center = piece.Find("shadow");
  anim = piece.GetComponent<eng::Animator>();
  // Kept off until the piece is bought, so the animation does not play on pieces that are merely
  // loaded.
  if (anim != nullptr) anim->SetEnabled(false);
  // The resting place, remembered before any drop moves the piece; PlayBought starts above it and
  // ends on it.
  defaultPoint = piece.GetTransform().Position();
  // The init flag lets pieces already owned appear without the purchase animation.
  Refresh(true);
}

void FarmDecorationView::Refresh(bool init) {
  if (info == nullptr) return;
  const int32_t lv = info->Lv();
  // Must run before SetShown below, as being still hidden at a sufficient level is the sign of a
  // fresh purchase. For showLv 3, the refresh after level 2 becomes 3 plays it, and later ones
  // find the piece active.
  if (!tr->ActiveSelf() && !init && lv >= showLv) PlayBought();
  SetShown(tr, lv >= showLv);
  ShowLockUI(lv < showLv);
}

void FarmDecorationView::PlayBought() {
  if (type == FarmDecorationType::Tube) {
    if (anim == nullptr) return;
    anim->SetEnabled(true);
    anim->Restart();
    // The routine resumes a frame later, when the animator may have been destroyed, so it gets a
    // weak reference.
    coDelayRoad = CoDelegator::Start(DelayRoad(eng::MakeWeak(*anim)));
    return;
  }
  eng::Transform& t = tr->GetTransform();
  // Lifted to the start of the fall at once, so the bounce covers the full kDropHeight.
  t.SetPosition(defaultPoint + glm::vec3(0, kDropHeight, 0));
  eng::DoMove(t, defaultPoint, kDropTime).SetEase(eng::Ease::OutBounce);
}

eng::Routine FarmDecorationView::DelayRoad(eng::WeakRef<eng::Animator> anim) {
  co_await eng::NextFrame{};
  // A piece bought while its parent was hidden wakes its animator only now.
  eng::Animator* a = anim.Get();
  // An animator that is already enabled is left alone, or its animation would jump back to the
  // start.
  if (a != nullptr && !a->Enabled()) {
    a->SetEnabled(true);
    a->Restart();
  }
}

void FarmDecorationView::ShowLockUI(bool show) {
  if (farmView == nullptr) return;
  if (!show) {
    if (DecorationLockUI != nullptr) {
      // Detached before it joins the free list, so the next piece to take it finds it hidden and
      // without a view. Clearing the pointer afterwards keeps this piece from using a badge it no
      // longer holds.
      DecorationLockUI->Detach();
      farmView->lockUIList.push_back(DecorationLockUI);
      DecorationLockUI = nullptr;
    }
    return;
  }
  // A piece holds at most one badge; taking another here would lose the first one to the free list
  // for good.
  if (DecorationLockUI != nullptr) {
    DecorationLockUI->Refresh();
    return;
  }
  if (info == nullptr || info->IsLock(showLv)) return;
  FarmDecorationLockUI* badge = farmView->TakeLockUI();
  // With no badge to be had the piece goes without, and the next Refresh asks again.
  if (badge == nullptr) return;
  DecorationLockUI = badge;
  // The badge hangs one unit above the "shadow" child, or above the piece itself when there is no
  // such child.
  const glm::vec3 base = center != nullptr ? center->GetTransform().Position() : tr->GetTransform().Position();
  badge->Attach(this, base + glm::vec3(0, 1, 0));
}

}  // namespace game
