// The factory view manager's message handlers: each addresses the view on
// screen and does nothing while there is none.
#include "economy/factory_mgr.h"
#include "economy/floor_info.h"
#include "monetization/my_ad_manager.h"
#include "scene/base_factory_view.h"
#include "scene/base_floor_view.h"
#include "scene/camera_view_mgr.h"
#include "scene/factory_view_mgr.h"

namespace game {

namespace {

}  // namespace

// One table drives both registering and unregistering, so the two cannot drift apart. A new
// message needs one row here and a handler taking const Objs&. A handler may stand in several
// rows, as OnGoldChange does.
#define FACTORY_VIEW_MSGS(X)                         \
  X(GoldChange, OnGoldChange)                        \
  X(FactoryChange, OnFactoryChange)                  \
  X(FloorEarnCoin, OnFloorEarnCoin)                  \
  X(DiamondChange, OnGoldChange)                     \
  X(FloorUnlock, OnFloorUnlock)                      \
  X(FloorUpgrade, OnFloorUpgrade)                    \
  X(ProductMoveComplete, OnProductMoveComplete)      \
  X(CheckUnlockTimeChange, OnCheckUnlockTimeChange)  \
  X(FactoryCoinChange, OnFactoryCoinChange)          \
  X(ProductInfoChange, OnProductInfoChange)          \
  X(FactoryCoinCollect, OnFactoryCoinCollect)        \
  X(SpeedBoostOpen, OnSpeedBoostOpen)                \
  X(HidePortal, OnHidePortal)                        \
  X(WorldChange, OnWorldChange)                      \
  X(ShowPortal, OnShowPortal)                        \
  X(NextFactory, OnNextFactory)                      \
  X(PreFactory, OnPreFactory)                        \
  X(ShowNewFloor, OnShowNewFloor)                    \
  X(RefreshFloorView, OnGoldChange)                  \
  X(UnlockFloorSuccess, OnUnlockFloorSuccess)        \
  X(UnlockAllView, OnUnlockAllView)                  \
  X(FloorPrestigeUpgrade, OnFloorPrestigeUpgrade)    \
  X(RefreshAllFloorGain, OnRefreshAllFloorGain)      \
  X(DigProgressChange, OnDigProgressChange)          \
  X(FloorStateChange, OnFloorStateChange)            \
  X(ResetWorld, OnResetWorld)                        \
  X(NotationChange, OnNotationChange)

void FactoryViewMgr::InitMsg() {
  // A second Init without a Clear between must not register the handlers again, or each message
  // would be handled twice.
  if (msgRegistered) return;
  msgRegistered = true;
#define REGISTER_MSG(type, handler) Send::RegisterMsg(SendType::type, BroadcastCallBack(this, &FactoryViewMgr::handler));
  FACTORY_VIEW_MSGS(REGISTER_MSG)
#undef REGISTER_MSG
}

void FactoryViewMgr::ClearMsg() {
  // Resetting the flag lets InitMsg register again later and tells the destructor that nothing is
  // left to do.
  msgRegistered = false;
// The callback is built anew from the same object and method as in InitMsg, not kept from there,
// so both macros must name the handler in the same way.
#define UNREGISTER_MSG(type, handler) \
  Send::UnregisterMsg(SendType::type, BroadcastCallBack(this, &FactoryViewMgr::handler));
  FACTORY_VIEW_MSGS(UNREGISTER_MSG)
#undef UNREGISTER_MSG
}

#undef FACTORY_VIEW_MSGS

// GoldChange, DiamondChange and RefreshFloorView.
void FactoryViewMgr::OnGoldChange(const Objs&) { RefreshUI(); }

// Does nothing visible when the factory is the one CreateView handled last, which is the usual
// case after the portal opens or closes.
void FactoryViewMgr::OnFactoryChange(const Objs&) { InitFactory(); }

// Every amount the factory shows, written again in the chosen notation.
void FactoryViewMgr::OnNotationChange(const Objs&) {
  OnCurrent([](BaseFactoryView& v) {
    v.RefreshUI();
    v.RefreshUnlock();
    v.RefreshCollectCoin();
    v.RefreshIncome();
  });
}

void FactoryViewMgr::OnFloorEarnCoin(const Objs& objs) {
  const int32_t* id = Arg<int32_t>(objs, 0);
  const double* gain = Arg<double>(objs, 1);
  // A message without its arguments is dropped, and so is one for a floor that has no view in the
  // factory on screen.
  if (!id || !gain || !currentFactoryView) return;
  if (BaseFloorView* floor = currentFactoryView->GetFloorViewWithID(*id)) floor->ShowEarn(*gain);
}

void FactoryViewMgr::OnFloorUnlock(const Objs&) {
  OnCurrent([](BaseFactoryView& v) {
    // Floor views come first, so that the unlock state is refreshed with any new floor in place.
    v.CreateFloorView(false, false);
    v.RefreshUnlock();
  });
}

void FactoryViewMgr::OnFloorUpgrade(const Objs& objs) {
  // The floor id is the second argument here, while the other floor handlers read it from the
  // first. Without it the floors are still refreshed and only the effect is left out.
  const int32_t* id = Arg<int32_t>(objs, 1);
  // The lambda runs at once inside OnCurrent, so the captured pointer into the message's arguments
  // is still valid.
  OnCurrent([id](BaseFactoryView& v) {
    v.RefreshFloor();
    if (id) v.ShowUpgradeEffect(*id);
  });
}

void FactoryViewMgr::OnProductMoveComplete(const Objs& objs) {
  const int32_t* id = Arg<int32_t>(objs, 0);
  ProductInfo* const* product = Arg<ProductInfo*>(objs, 2);
  if (!id || !product) return;
  // The text argument is optional, unlike the id and the product. The static empty string gives
  // MoveComplete something to refer to when it is absent.
  static const std::string kNoSid;
  const std::string* sid = TextArg(objs, 1);
  MoveComplete(*id, sid ? *sid : kNoSid, *product);
}

void FactoryViewMgr::OnCheckUnlockTimeChange(const Objs&) {
  OnCurrent([](BaseFactoryView& v) { v.RefreshUnlock(); });
}

void FactoryViewMgr::OnFactoryCoinChange(const Objs&) {
  OnCurrent([](BaseFactoryView& v) { v.RefreshCollectCoin(); });
}

void FactoryViewMgr::OnProductInfoChange(const Objs& objs) {
  const int32_t* id = Arg<int32_t>(objs, 0);
  if (!id || !currentFactoryView) return;
  if (BaseFloorView* floor = currentFactoryView->GetFloorViewWithID(*id)) floor->RefreshProductView();
}

void FactoryViewMgr::OnFactoryCoinCollect(const Objs&) {
  OnCurrent([](BaseFactoryView& v) { v.CollectOil(); });
}

void FactoryViewMgr::OnSpeedBoostOpen(const Objs&) {
  OnCurrent([](BaseFactoryView& v) { v.RefreshSpeed(); });
}

void FactoryViewMgr::OnHidePortal(const Objs&) { HidePortal(); }

void FactoryViewMgr::OnWorldChange(const Objs&) {
  // Only the portal objects are switched off here. HidePortal would also send FactoryChange, and
  // so start InitFactory before the views are cleared.
  SetPortal({});
  // Must come before InitFactory. It resets lastFactoryInfo, without which CreateView would return
  // nullptr if the current factory is still the same object.
  ClearAllViews();
  InitFactory();
  OnCurrent([](BaseFactoryView& v) { v.RefreshUnlock(); });
}

void FactoryViewMgr::OnShowPortal(const Objs&) { ShowPortal(); }

void FactoryViewMgr::OnNextFactory(const Objs&) { NextFactor(true); }

void FactoryViewMgr::OnPreFactory(const Objs&) { NextFactor(false); }

void FactoryViewMgr::OnShowNewFloor(const Objs& objs) {
  FloorInfo* const* floor = Arg<FloorInfo*>(objs, 0);
  if (!floor || !*floor) return;
  // The first floor brings no interstitial, nor does a floor that was unlocked through an ad.
  // Floor 2 with IsAdUnlock false shows one, and with it true shows none. The view on screen plays
  // no part in this.
  if ((*floor)->GetFloorID() > 1 && !(*floor)->IsAdUnlock) MyAdManager::Instance().ShowInterstitialAD();
}

void FactoryViewMgr::OnUnlockFloorSuccess(const Objs&) {}

void FactoryViewMgr::OnUnlockAllView(const Objs&) {
  OnCurrent([](BaseFactoryView& v) {
    // Missing floor views are made before the refreshes, so that these can reach the new floors as
    // well.
    v.CreateFloorView(false, false);
    v.RefreshFloor();
    v.RefreshUI();
    v.RefreshGround(true);
    v.RefreshFloor();
  });
}

void FactoryViewMgr::OnFloorPrestigeUpgrade(const Objs&) {
  OnCurrent([](BaseFactoryView& v) { v.RefreshFloor(); });
}

void FactoryViewMgr::OnRefreshAllFloorGain(const Objs&) {
  OnCurrent([](BaseFactoryView& v) { v.RefreshAllFloorIncome(); });
}

void FactoryViewMgr::OnDigProgressChange(const Objs&) {
  OnCurrent([](BaseFactoryView& v) {
    v.RefreshUI();
    v.CreateFloorView(false, false);
    // The ground is refreshed with animation, after the floor views have been brought up to date.
    v.RefreshGround(true);
  });
}

void FactoryViewMgr::OnFloorStateChange(const Objs&) {
  OnCurrent([](BaseFactoryView& v) { v.CreateFloorView(false, false); });
  // Stands outside OnCurrent, so the camera is asked to move even when no view is shown. With a
  // view, its floors are updated first.
  CameraViewMgr::Instance().CameraToLastCanUnlockFloor();
}

void FactoryViewMgr::OnResetWorld(const Objs&) {
  SetPortal({});
  // As on a world change, lastFactoryInfo has to be forgotten first, because after a reset the
  // current factory may well be the one already shown.
  ClearAllViews();
  InitFactory();
}

}  // namespace game
