#pragma once
// The factory scene: one view per factory, built the first time the factory
// is shown and kept; the view of the current factory is on screen. Listens
// to the model's messages and forwards them to that view, slides between
// factories when the player steps to the next or previous one, and shows the
// portal between worlds.
//
// The model reaches it once, through ModelHooks.addOil (filled by the
// composition root): a product of the factory on screen has arrived.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/send.h"
#include "core/singleton.h"
#include "economy/factory_info.h"
#include "engine/scene/game_object.h"

namespace game {

class BaseFactoryView;

class FactoryViewMgr : public Singleton<FactoryViewMgr>, public BusReceiver {
 public:
  static constexpr float FLOOR_HEIGHT = -1.5f;
  // The one window the portal opens and closes.
  static constexpr std::string_view NEW_WORLD_WINDOW = "NewWorldWindow";

  FactoryViewMgr();
  ~FactoryViewMgr();

  // After the camera manager's Init: the current factory's view, then the messages.
  void Init();
  void Clear();
  // Once per frame of play, after the model's update.
  void Update(float deltaTime);

  void InitFactory();
  // The view of factoryInfo, built on first use; nullptr when factoryInfo is
  // the factory CreateView produced last, or when no view can be built.
  BaseFactoryView* CreateView(game::FactoryInfo* factoryInfo, int32_t factoryID, bool isShowAnim, bool isRight,
                              std::function<void()> action);
  void NextFactor(bool isNext);
  void ShowPortal();
  void HidePortal();
  // Shows the portal named nameKey (building it on first use) and hides the
  // others; an empty key hides them all.
  void SetPortal(std::string_view nameKey);
  void AddOil();
  void RefreshUI();
  void MoveComplete(int32_t FloorID, const std::string& ProductSID, game::ProductInfo* productInfo);

  BaseFactoryView* CurrentFactoryView() const { return currentFactoryView; }
  BaseFactoryView* FactoryViewOf(int32_t factoryID) const;
  bool InChange() const { return inChange; }
  eng::GameObject* PortalObject(std::string_view nameKey) const;

 private:
  void InitMsg();
  void ClearMsg();
  template <class F>
  void OnCurrent(F&& f) {
    if (currentFactoryView) f(*currentFactoryView);
  }
  void ClearAllViews();

  void OnGoldChange(const Objs& objs);
  void OnFactoryChange(const Objs& objs);
  void OnFloorEarnCoin(const Objs& objs);
  void OnFloorUnlock(const Objs& objs);
  void OnFloorUpgrade(const Objs& objs);
  void OnProductMoveComplete(const Objs& objs);
  void OnCheckUnlockTimeChange(const Objs& objs);
  void OnFactoryCoinChange(const Objs& objs);
  void OnProductInfoChange(const Objs& objs);
  void OnFactoryCoinCollect(const Objs& objs);
  void OnSpeedBoostOpen(const Objs& objs);
  void OnHidePortal(const Objs& objs);
  void OnWorldChange(const Objs& objs);
  void OnShowPortal(const Objs& objs);
  void OnNextFactory(const Objs& objs);
  void OnPreFactory(const Objs& objs);
  void OnShowNewFloor(const Objs& objs);
  void OnUnlockFloorSuccess(const Objs& objs);
  void OnUnlockAllView(const Objs& objs);
  void OnFloorPrestigeUpgrade(const Objs& objs);
  void OnRefreshAllFloorGain(const Objs& objs);
  void OnDigProgressChange(const Objs& objs);
  void OnFloorStateChange(const Objs& objs);
  void OnResetWorld(const Objs& objs);
  void OnNotationChange(const Objs& objs);

  std::vector<std::pair<std::string, eng::WeakRef<eng::GameObject>>> portalDic;
  std::vector<std::pair<int32_t, std::unique_ptr<BaseFactoryView>>> factoryViewDic;
  // Factories whose map row builds no view, logged once each.
  std::vector<int32_t> noViewLogged;
  BaseFactoryView* currentFactoryView = nullptr;
  game::FactoryInfo* lastFactoryInfo = nullptr;
  bool inChange = false;
  bool msgRegistered = false;
  bool nullViewLogged = false;
};

}  // namespace game
