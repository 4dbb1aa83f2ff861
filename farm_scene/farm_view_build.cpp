// Building the farm view over its template: the parts found by path, the
// stations with their panels, barriers and tube pieces, the piles.
#include <string>

#include "engine/core/log.h"
#include "engine/motion/spline.h"
#include "engine/scene/camera.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "farm/farm_info.h"
#include "farm_scene/farm_ai_ctrl.h"
#include "farm_scene/farm_view.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"
#include "ui/window_mgr.h"

namespace game {
namespace {

constexpr std::string_view kView = "Farm";

}  // namespace

// A part that is not found leaves its pointer null. The order matters: the piles and texts must be
// found, and the pending amounts read from farmInfo, before the first refresh at the end.
void FarmView::Init(FarmInfo* info) {
  farmInfo = info;
  eng::GameObject* root = &Owner();
  farmSceneTr = FindCtrlObject(root, kView, "FactoryBuild/Scene");
  m_camera = FindCtrl<eng::Camera>(root, kView, "FactoryBuild/Scene/FactoryCamera");
  if (m_camera != nullptr) {
    defaultCameraPos = m_camera->GetTransform().LocalPosition();
    // Only the height is forced; x and z come from the template.
    defaultCameraPos.y = kCameraHeight;
    m_camera->GetTransform().SetLocalPosition(defaultCameraPos);
  }
  // Target and position start out equal, so the camera does not glide in the first frames.
  targetPos = defaultCameraPos;

  if (eng::GameObject* ai = FindCtrlObject(root, kView, "FarmAI")) {
    aiCtrl = &ai->AddMissingComponent<FarmAICtrl>();
    aiCtrl->Init(this);
    if (eng::GameObject* workers = FindCtrlObject(root, kView, "FactoryBuild/WorkerRoot"))
      for (eng::GameObject* character : workers->Children()) aiCtrl->AddCharacter(*character);
  }
  FindParts();
  if (eng::GameObject* tank = FindCtrlObject(root, kView, "FactoryBuild/Scene/OilTank"))
    decorationViewList.push_back(std::make_unique<FarmDecorationView>(this, FarmDecorationType::OilTank, 1, *tank));
  BuildStations();
  if (eng::GameObject* cash = FindCtrlObject(root, kView, "FactoryBuild/Scene/collect/Cash"))
    cashModelList = cash->Children();
  if (eng::GameObject* gems = FindCtrlObject(root, kView, "FactoryBuild/Scene/collect/Diamond"))
    diamondModeList = gems->Children();
  if (farmInfo != nullptr) {
    rewardCash = farmInfo->RewardCash();
    rewardDiamond = farmInfo->RewardDiamond();
  }
  products.reserve(64);
  productPool.reserve(64);
  drops.reserve(16);
  // With init set, each diamond pile gets a random turn, hidden ones too. The zero seconds below
  // set the oil level at once instead of tweening to it.
  RefreshRewardModel(true);
  RefreshOilTank(0);
}

void FarmView::FindParts() {
  eng::GameObject* root = &Owner();
  DecorationLockUITemplate = FindCtrlObject(root, kView, "FactoryBuild/Scene/Lock");
  // Serves only as the pattern that TakeLockUI clones.
  if (DecorationLockUITemplate != nullptr) DecorationLockUITemplate->SetActive(false);
  btnCEO = FindCtrl<eng::Button>(root, kView, "FactoryBuild/Scene/CEO/Canvas/btnCEO");
  btnCollect = FindCtrl<eng::Button>(root, kView, "FactoryBuild/Scene/collect/money/bg");
  // Each listener id is stored with a weak reference to its button, so the destructor can skip a
  // button that is already gone.
  if (btnCEO != nullptr)
    listeners_.push_back(
        {eng::MakeWeak(*btnCEO), Util::AddListener(btnCEO, [] { WindowMgr::Instance().OpenWindow("CEOWindow"); })});
  if (btnCollect != nullptr)
    listeners_.push_back({eng::MakeWeak(*btnCollect), Util::AddListener(btnCollect, [this] { Collect(); })});
  txtRewardCash = FindCtrl<eng::Text>(root, kView, "FactoryBuild/Scene/collect/money/bg/txtmoney");
  txtRewardDiamond = FindCtrl<eng::Text>(root, kView, "FactoryBuild/Scene/collect/money/bg/txtdiamond");
  goFinger = FindCtrlObject(root, kView, "FactoryBuild/Scene/collect/money/finger");
  flyRoot = FindCtrlObject(root, kView, "FactoryBuild/Scene/collect/money/FlyRoot");
  pathOilTank = FindCtrl<eng::Spline>(root, kView, "FactoryBuild/Scene/OilTank/Path");
  tankOil = FindCtrlObject(root, kView, "FactoryBuild/Scene/OilTank/Item/Prop_FuelSilo_01_Big/Cylinder");
}

// Stations are matched to panels, barriers and infos purely by order. Only children with LV in
// their name are counted, so the third such child takes panel 2, block 2 and info 3, and other
// children in between shift nothing.
void FarmView::BuildStations() {
  eng::GameObject* root = &Owner();
  eng::GameObject* oil = FindCtrlObject(root, kView, "FactoryBuild/Scene/Oil");
  eng::GameObject* panels = FindCtrlObject(root, kView, "FactoryBuild/Scene/MachineUI");
  eng::GameObject* blocks = FindCtrlObject(root, kView, "FactoryBuild/Scene/block");
  if (oil == nullptr) return;
  int32_t tubePieces = 0;
  size_t i = 0;
  for (eng::GameObject* item : oil->Children()) {
    if (item->Name().find("LV") == std::string::npos) continue;
    // With fewer panels or blocks than stations, the later stations get null instead.
    eng::GameObject* panel = panels != nullptr && i < panels->Children().size() ? panels->Children()[i] : nullptr;
    eng::GameObject* barrier = nullptr;
    if (blocks != nullptr && i < blocks->Children().size()) barrier = blocks->Children()[i]->Find("cycle_2");
    auto station = std::make_unique<FactoryMachineView>(*item, panel, barrier);
    if (farmInfo != nullptr) station->factoryMachineInfo = farmInfo->GetAnimalInfo(static_cast<int32_t>(i) + 1);
    station->Refresh();
    machineViewList.push_back(std::move(station));
    // The piece count runs on over the stations: if the first has 3 pieces, the second starts at
    // 4.
    if (eng::GameObject* tube = item->Find("tube"))
      for (eng::GameObject* piece : tube->Children())
        decorationViewList.push_back(
            std::make_unique<FarmDecorationView>(this, FarmDecorationType::Tube, ++tubePieces, *piece));
    ++i;
  }
  if (machineViewList.size() < 5) eng::LogWarning("Farm: fewer than five stations");
  // Linked once the stations exist, each to the one before it, so balls run towards the first,
  // which gets no link here and is where FarmProduct::Tick recycles them. With fewer than two
  // stations the loop does nothing.
  for (size_t k = machineViewList.size(); k-- > 1;) {
    machineViewList[k]->nextMachine = machineViewList[k - 1].get();
    machineViewList[k]->nextPath = machineViewList[k - 1]->path;
  }
}

// The caller only borrows the badge: badges_ owns it, and its address holds when that vector
// grows, because it sits behind a unique_ptr. The result is null when the template is missing or
// cloning fails.
FarmDecorationLockUI* FarmView::TakeLockUI() {
  if (!lockUIList.empty()) {
    FarmDecorationLockUI* badge = lockUIList.front();
    // Taken off the list so that no two pieces are lent the same badge.
    lockUIList.erase(lockUIList.begin());
    return badge;
  }
  if (DecorationLockUITemplate == nullptr) return nullptr;
  eng::GameObject* copy = eng::Clone(*DecorationLockUITemplate, DecorationLockUITemplate->GetTransform().Parent());
  if (copy == nullptr) return nullptr;
  // Named like the pool's copies, apart from the hidden template.
  copy->SetName("Lock(Clone)");
  badges_.push_back(std::make_unique<FarmDecorationLockUI>(*copy));
  return badges_.back().get();
}

}  // namespace game
