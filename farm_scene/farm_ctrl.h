#pragma once
// The farm scene's controller: builds the farm area once at start-up (far
// above the factories), shows and hides it on ShowFarm, and hands the farm
// model's messages to the farm view.
#include "core/send.h"
#include "core/singleton.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak_ref.h"

namespace game {

class FarmView;

class FarmCtrl : public Singleton<FarmCtrl>, public BusReceiver {
 public:
  static constexpr float kFarmHeight = 200;

  ~FarmCtrl();
  void Init();
  void ShowFarm(bool show, bool isInit);
  void Clear();
  // Once per frame of play, after the factory views.
  void Update(float deltaTime);

  bool HaveCollect() const { return m_collect; }
  // Saved as "HaveCollect".
  void SetHaveCollect(bool value);

  FarmView* m_farm = nullptr;
  bool isShowFarm = false;
  bool m_collect = false;

 private:
  void Refresh(const Objs& objs);
  void OnShowFarm(const Objs& objs);
  void OnShowFarmEarn(const Objs& objs);
  void OnCreateFarmProduct(const Objs& objs);
  void OnResetWorld(const Objs& objs);
  bool Alive() const { return m_farm != nullptr && farmLife_.Get() != nullptr; }

  eng::WeakRef<eng::GameObject> root_;
  eng::WeakRef<eng::GameObject> farmLife_;
  bool registered_ = false;
};

}  // namespace game
