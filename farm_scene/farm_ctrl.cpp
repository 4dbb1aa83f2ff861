/*
 * Connects the message bus to the farm view. Init creates a persistent root, builds the farm
 * hidden under it and subscribes; after that the handlers unpack their arguments and pass them on.
 * The view is a raw pointer whose object may be destroyed with its scene, so its users test Alive
 * first and otherwise drop the message or the frame.
 */
#include "farm_scene/farm_ctrl.h"

#include <any>

#include "core/local_save.h"
#include "farm/farm_mgr.h"
#include "farm_scene/farm_keys_scene.h"
#include "farm_scene/farm_view.h"
#include "refdata/object_pool.h"

namespace game {
namespace {

// Gives null when the argument is absent or of another type, without throwing. The type has to
// match exactly: an int sent where a double is read counts as absent.
template <class T>
const T* ArgAt(const Objs& objs, size_t i) {
  return i < objs.size() ? std::any_cast<T>(&objs[i]) : nullptr;
}

}  // namespace

FarmCtrl::~FarmCtrl() { Clear(); }

void FarmCtrl::Init() {
  m_collect = LocalSave::Get(keys::HaveCollect);
  eng::GameObject& go = eng::Scene::Active().CreateObject("FarmCtrl");
  go.MarkPersistent();
  go.GetTransform().SetPosition({0, kFarmHeight, 0});
  root_ = eng::MakeWeak(go);
  ShowFarm(false, true);
  // A repeated Init stops here, since subscribing twice would risk running the handlers twice per
  // message.
  if (registered_) return;
  registered_ = true;
  Send::RegisterMsg(SendType::ShowFarm, {this, &FarmCtrl::OnShowFarm});
  Send::RegisterMsg(SendType::FactoryMachineUpgrade, {this, &FarmCtrl::Refresh});
  Send::RegisterMsg(SendType::FarmDecorationUpgrade, {this, &FarmCtrl::Refresh});
  Send::RegisterMsg(SendType::DiamondChange, {this, &FarmCtrl::Refresh});
  Send::RegisterMsg(SendType::ShowFarmEarn, {this, &FarmCtrl::OnShowFarmEarn});
  Send::RegisterMsg(SendType::CreateFarmProduct, {this, &FarmCtrl::OnCreateFarmProduct});
  Send::RegisterMsg(SendType::ResetWorld, {this, &FarmCtrl::OnResetWorld});
}

void FarmCtrl::Clear() {
  // The destructor also ends up here, possibly after the bus itself is gone, so its existence is
  // checked before it is used. The flag makes a second Clear do nothing.
  if (!registered_ || !Send::HasInstance()) return;
  registered_ = false;
  Send::UnregisterMsg(SendType::ShowFarm, {this, &FarmCtrl::OnShowFarm});
  Send::UnregisterMsg(SendType::FactoryMachineUpgrade, {this, &FarmCtrl::Refresh});
  Send::UnregisterMsg(SendType::FarmDecorationUpgrade, {this, &FarmCtrl::Refresh});
  Send::UnregisterMsg(SendType::DiamondChange, {this, &FarmCtrl::Refresh});
  Send::UnregisterMsg(SendType::ShowFarmEarn, {this, &FarmCtrl::OnShowFarmEarn});
  Send::UnregisterMsg(SendType::CreateFarmProduct, {this, &FarmCtrl::OnCreateFarmProduct});
  Send::UnregisterMsg(SendType::ResetWorld, {this, &FarmCtrl::OnResetWorld});
}

void FarmCtrl::ShowFarm(bool show, bool isInit) {
  if (!Alive()) {
    // Only the call from Init may build the farm. A ShowFarm message that finds no living farm is
    // ignored.
    if (!isInit) return;
    eng::GameObject* root = root_.Get();
    if (root == nullptr) return;
    eng::GameObject* go = ObjectPool::Instance().Get("Farm", "Factory_1", &root->GetTransform(), true);
    if (go == nullptr) return;
    m_farm = &go->AddMissingComponent<FarmView>();
    // Set together with m_farm, which is not cleared when its object dies; this weak reference is
    // what lets Alive notice.
    farmLife_ = eng::MakeWeak(*go);
    // The model is null when the machine table has no row for farm 1.
    m_farm->Init(FarmMgr::Instance().GetFramInfo(1));
  }
  m_farm->Show(show);
}

void FarmCtrl::Update(float deltaTime) {
  if (Alive()) m_farm->Tick(deltaTime);
}

void FarmCtrl::SetHaveCollect(bool value) {
  m_collect = value;
  LocalSave::Set(keys::HaveCollect, value);
}

// Shared by both upgrade messages and by DiamondChange, because the button colours and advert
// offers depend on the diamonds held as well as on the levels.
void FarmCtrl::Refresh(const Objs&) {
  if (!Alive()) return;
  m_farm->RefreshMachine();
  m_farm->RefreshDecoration();
}

void FarmCtrl::OnShowFarm(const Objs& objs) {
  const bool* show = ArgAt<bool>(objs, 0);
  if (show == nullptr) return;
  ShowFarm(*show, false);
  // Follows the message alone: the hidden build in Init calls ShowFarm directly and leaves this
  // flag as it was.
  isShowFarm = *show;
}

void FarmCtrl::OnShowFarmEarn(const Objs& objs) {
  const double* cash = ArgAt<double>(objs, 0);
  const double* diamond = ArgAt<double>(objs, 1);
  // Both amounts are required, so a message with only one of them changes nothing.
  if (!Alive() || cash == nullptr || diamond == nullptr) return;
  m_farm->AddOil(*cash, *diamond);
  m_farm->AddReward(*cash, *diamond);
}

void FarmCtrl::OnCreateFarmProduct(const Objs& objs) {
  const int32_t* index = ArgAt<int32_t>(objs, 0);
  if (Alive() && index != nullptr) m_farm->CreateFarmProduct(*index);
}

void FarmCtrl::OnResetWorld(const Objs&) {
  if (Alive()) m_farm->ResetAll();
}

}  // namespace game
