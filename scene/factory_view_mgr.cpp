/*
 * Keeps the view on screen in step with the model's current factory. CreateView finds or builds a
 * view and fills it, InitFactory puts the current factory up without animation, and NextFactor
 * slides from one view to the next. They share three fields: lastFactoryInfo stops the same
 * factory from being set up twice in a row, inChange blocks a step while a slide runs, and
 * currentFactoryView is the view that receives updates and forwarded calls. factoryViewDic owns
 * the views, and the plain pointers only borrow them.
 */
#include "scene/factory_view_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/factory_mgr.h"
#include "economy/floor_info.h"
#include "engine/core/log.h"
#include "refdata/object_pool.h"
#include "scene/base_factory_view.h"
#include "scene/base_floor_view.h"
#include "scene/camera_view_mgr.h"
#include "scene/factory_view.h"
#include "scene/factory_view_2.h"
#include "ui/window_mgr.h"

namespace game {

FactoryViewMgr::FactoryViewMgr() = default;

FactoryViewMgr::~FactoryViewMgr() {
  // Clear may have unregistered the handlers already, and the flag keeps that from being done
  // twice.
  if (msgRegistered) ClearMsg();
}

void FactoryViewMgr::Init() {
  // The view is set up before the handlers are registered, so a message handled later already
  // finds it if it could be built.
  InitFactory();
  InitMsg();
}

void FactoryViewMgr::Clear() { ClearMsg(); }

void FactoryViewMgr::Update(float deltaTime) {
  // Only the current view is ticked from here. Once NextFactor has replaced it, the view sliding
  // out gets no more updates from this method.
  if (currentFactoryView) currentFactoryView->Update(deltaTime);
}

BaseFactoryView* FactoryViewMgr::FactoryViewOf(int32_t factoryID) const {
  for (const auto& [id, view] : factoryViewDic)
    if (id == factoryID) return view.get();
  return nullptr;
}

eng::GameObject* FactoryViewMgr::PortalObject(std::string_view nameKey) const {
  for (const auto& [key, portal] : portalDic)
    if (key == nameKey) return portal.Get();
  return nullptr;
}

void FactoryViewMgr::InitFactory() {
  FactoryMgr& factories = FactoryMgr::Instance();
  game::FactoryInfo* factory = factories.GetCurrentFactory();
  if (!factory) return;
  BaseFactoryView* view = CreateView(factory, factories.CurFactoryID(), false, false, {});
  // A null result means either that this factory was the last one set up or that it has no view.
  // Both leave the current view and the camera as they are, so a repeated FactoryChange is
  // harmless.
  if (!view) return;
  // A view still on screen from before (a factory chosen from outside the
  // scene) goes, so two factories never overlap.
  if (currentFactoryView && currentFactoryView != view && currentFactoryView->State == ItemState::InUse)
    currentFactoryView->HideFactoryView(false, false);
  currentFactoryView = view;
  CameraViewMgr::Instance().SetCameraProperty(view->cameraProperty);
}

BaseFactoryView* FactoryViewMgr::CreateView(game::FactoryInfo* factoryInfo, int32_t factoryID, bool isShowAnim,
                                            bool isRight, std::function<void()> action) {
  // The comparison is with the last factory requested, not with the view on screen. The caller's
  // action is dropped on this path and on the other null returns, so a caller waiting for it must
  // handle nullptr itself.
  if (factoryInfo == lastFactoryInfo) return nullptr;
  // Stored before the build is tried, so a factory that fails to build also counts as the last one
  // until another is requested or ClearAllViews resets it.
  lastFactoryInfo = factoryInfo;
  if (!factoryInfo) return nullptr;
  const RefMap* map = FactoryMgr::Instance().GetMapFromID(factoryID);
  BaseFactoryView* view = FactoryViewOf(factoryInfo->FactoryID);
  if (!view) {
    // The map row is needed only to build. A view that already exists is filled again without it.
    if (!map) return nullptr;
    // Content does not change while the game runs: a factory that could not
    // be built is not tried (nor logged) again.
    if (std::find(noViewLogged.begin(), noViewLogged.end(), factoryInfo->FactoryID) != noViewLogged.end())
      return nullptr;
    // The pool is asked for a template only when the type has a view class. The same flag later
    // picks which of the two error messages is logged.
    const bool known = map->FactoryType == FactoryType::Well || map->FactoryType == FactoryType::Bend ||
                       map->FactoryType == FactoryType::Oil;
    eng::GameObject* go = known ? ObjectPool::Instance().Get("Factory", map->MapName, nullptr, true) : nullptr;
    if (!go) {
      noViewLogged.push_back(factoryInfo->FactoryID);
      eng::LogError(known ? fmt::format("Factory {0}: map row {1} names the template Factory/{2}, which is missing; "
                                        "the factory is not drawn",
                                        factoryInfo->FactoryID, factoryID, map->MapName)
                          : fmt::format("Factory {0}: map row {1} has the factory type {2}, which has no view yet; "
                                        "the factory is not drawn",
                                        factoryInfo->FactoryID, factoryID, eng::ToString(map->FactoryType)));
      return nullptr;
    }
    std::unique_ptr<BaseFactoryView> made;
    if (map->FactoryType == FactoryType::Bend)
      made = std::make_unique<FactoryView_3>(*go);
    else if (map->FactoryType == FactoryType::Oil)
      made = std::make_unique<FactoryView_2>(*go);
    else
      made = std::make_unique<FactoryView>(*go);
    view = made.get();
    // The list may move its entries when it grows, but each view stays at its own heap address, so
    // the raw pointers held elsewhere remain valid.
    factoryViewDic.emplace_back(factoryInfo->FactoryID, std::move(made));
  }
  view->SetData(factoryInfo, isShowAnim, isRight, std::move(action));
  return view;
}

void FactoryViewMgr::NextFactor(bool isNext) {
  // Further presses are ignored until the new view runs the action given to CreateView below,
  // which clears the flag.
  if (inChange) return;
  FactoryMgr& factories = FactoryMgr::Instance();
  // With the portal open, a step in either direction only closes it and the factory stays the
  // same.
  if (factories.InPortal) {
    HidePortal();
    return;
  }
  game::FactoryInfo* next = factories.GetNextFactory(isNext);
  if (!next || next->FactoryID == 0) return;
  inChange = true;
  // The old and the new view get the same direction, so both slide the same way.
  if (currentFactoryView) currentFactoryView->HideFactoryView(true, isNext);
  BaseFactoryView* view = CreateView(next, next->FactoryID, true, isNext, [this] { inChange = false; });
  // A factory that cannot be drawn is still the player's current one; the
  // scene shows nothing for it and the next step is not held up.
  currentFactoryView = view;
  // Without a view nobody holds the action that clears the flag, so it is cleared here. Otherwise
  // later steps would be refused.
  if (!view) inChange = false;
  // The view and lastFactoryInfo are already the new ones here, so a FactoryChange for this
  // factory ends early in CreateView and does not restart the slide.
  factories.SetCurFactoryID(next->FactoryID);
  if (view) CameraViewMgr::Instance().SetCameraProperty(view->cameraProperty);
}

void FactoryViewMgr::ShowPortal() {
  // Set before the message goes out, so its receivers can already see that the portal is open.
  FactoryMgr::Instance().InPortal = true;
  CameraViewMgr::Instance().ShowCamera(false);
  SetPortal("portal");
  Send::SendMsg(SendType::FactoryChange);
  WindowMgr::Instance().OpenWindow(NEW_WORLD_WINDOW);
}

void FactoryViewMgr::HidePortal() {
  FactoryMgr& factories = FactoryMgr::Instance();
  // A second call does nothing, so FactoryChange is not sent again for a portal that is already
  // closed.
  if (!factories.InPortal) return;
  factories.InPortal = false;
  SetPortal({});
  CameraViewMgr::Instance().ShowCamera(true);
  Send::SendMsg(SendType::FactoryChange);
  WindowMgr::Instance().CloseWindow(NEW_WORLD_WINDOW);
}

void FactoryViewMgr::SetPortal(std::string_view nameKey) {
  if (!nameKey.empty() && !PortalObject(nameKey)) {
    if (eng::GameObject* go = ObjectPool::Instance().Get("Portal", nameKey, nullptr, true))
      portalDic.emplace_back(std::string(nameKey), eng::MakeWeak(*go));
  }
  // Only non-empty names are stored, so an empty key matches no entry and switches them all off.
  // The references are weak, and a portal object that is gone is skipped.
  for (auto& [key, portal] : portalDic)
    if (eng::GameObject* go = portal.Get()) go->SetActive(key == nameKey);
}

void FactoryViewMgr::AddOil() {
  OnCurrent([](BaseFactoryView& v) { v.AddOil(); });
}

void FactoryViewMgr::RefreshUI() {
  OnCurrent([](BaseFactoryView& v) { v.RefreshUI(); });
}

void FactoryViewMgr::MoveComplete(int32_t FloorID, const std::string& /*ProductSID*/, game::ProductInfo* productInfo) {
  if (!currentFactoryView) {
    // Products arrive in every factory of the world: one line per stretch
    // without a view, not one per product.
    if (!nullViewLogged) eng::LogError("current Factory View is null!");
    nullViewLogged = true;
    return;
  }
  nullViewLogged = false;
  if (BaseFloorView* floor = currentFactoryView->GetFloorViewWithID(FloorID)) floor->ProductComplete(productInfo);
}

void FactoryViewMgr::ClearAllViews() {
  // The views are emptied but kept in the list, so showing a factory again fills its old view
  // instead of building one.
  for (auto& [id, view] : factoryViewDic) view->ClearData();
  // Nothing is on screen now: the next factory shown gets its view back even
  // when it is the one that was shown before.
  lastFactoryInfo = nullptr;
}

}  // namespace game
