/*
 * Draws one animal station from its FactoryMachineInfo and turns button presses into upgrades of
 * it. The constructor looks up the models and panel controls by name, but the model pointer is set
 * from outside, and until then Refresh and both click handlers do nothing. The handlers change the
 * model and play the effect without redrawing; a redraw is a separate call to Refresh. Controls
 * that were not found stay null and are passed over.
 */
#include "farm_scene/factory_machine_view.h"

#include <fmt/format.h>

#include <string>

#include "economy/currency_mgr.h"
#include "engine/anim/particle_system.h"
#include "engine/motion/spline.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "farm/factory_machine_info.h"
#include "monetization/my_ad_manager.h"
#include "refdata/tool_mgr.h"
#include "ui/msg_tip_window.h"
#include "ui/util_ui.h"

namespace game {
namespace {

constexpr const char* kFreeBuilding = "FreeFarmBuilding";
// The advert is offered for small prices only.
constexpr double kAdvertPriceLimit = 10;

void SetShown(eng::GameObject* go, bool shown) {
  // SetActive is called only on a real change, since Refresh runs often and mostly finds things as
  // they should be.
  if (go != nullptr && go->ActiveSelf() != shown) go->SetActive(shown);
}
// Shows a component by way of the object that owns it. A GameObject pointer picks the plain
// overload above, which is where the inner call ends up.
template <class T>
void SetShown(T* c, bool shown) {
  if (c != nullptr) SetShown(&c->Owner(), shown);
}
void SetText(eng::Text* t, const std::string& s) {
  if (t != nullptr) t->SetText(s);
}

}  // namespace

FactoryMachineView::FactoryMachineView(eng::GameObject& item, eng::GameObject* panel, eng::GameObject* barrier)
    : ItemGO(&item), ui(panel), block(barrier) {
  machineRoot = item.Find("drill");
  if (machineRoot != nullptr) {
    for (eng::GameObject* child : machineRoot->Children())
      if (child->Name().find("LV") != std::string::npos) stepModelList.push_back(child);
    psOil = Util::GetChildControl<eng::ParticleSystem>(machineRoot, "splash");
    psUpgrade = Util::GetChildControl<eng::ParticleSystem>(machineRoot, "HealOnce02");
  }
  path = Util::GetChildControl<eng::Spline>(&item, "Path");
  if (panel != nullptr) {
    // The buttons belong to the panel and can be destroyed before this view, so the destructor
    // needs a way to tell.
    panelLife_ = eng::MakeWeak(*panel);
    imgBuild = Util::GetChildControl<eng::Image>(panel, "btnunlock/bg/icon");
    imgUpgrade = Util::GetChildControl<eng::Image>(panel, "btnunlock/bg/icon (1)");
    txtMoney = Util::GetChildControl<eng::Text>(panel, "btnunlock/txtmoney");
    txtLv = Util::GetChildControl<eng::Text>(panel, "btnunlock/txtLV");
    txtLvAD = Util::GetChildControl<eng::Text>(panel, "btnAD/txtLV");
    btnUpgrade = Util::GetChildControl<eng::Button>(panel, "btnunlock");
    imgBtnUpgrade = Util::GetChildControl<eng::Image>(panel, "btnunlock");
    shadowUpgrade = Util::GetChildControl<eng::Shadow>(panel, "btnunlock");
    btnAD = Util::GetChildControl<eng::Button>(panel, "btnAD");
    listeners_.push_back({btnUpgrade, Util::AddListener(btnUpgrade, [this] { OnUpgradeClick(); })});
    listeners_.push_back({btnAD, Util::AddListener(btnAD, [this] { OnADClick(); })});
  }
  const ToolMgr& tool = ToolMgr::Instance();
  // The colours are parsed once here, so Refresh only has to choose between them.
  normal_ = tool.HexToColor(normalColor);
  gray_ = tool.HexToColor(grayColor);
  normalShadow_ = tool.HexToColor(noamalShadowColor);
  grayShadow_ = tool.HexToColor(grayShadowColor);
}

FactoryMachineView::~FactoryMachineView() {
  // Once the panel is gone, the button pointers in listeners_ dangle and must not be touched.
  // Without a panel the list is empty anyway.
  if (panelLife_.Get() == nullptr) return;
  for (const auto& [button, id] : listeners_) Util::RemoveListener(button, id);
}

int32_t FactoryMachineView::AnimalIndex() const {
  return factoryMachineInfo != nullptr ? factoryMachineInfo->Index() : 0;
}

void FactoryMachineView::Refresh() {
  if (factoryMachineInfo == nullptr) return;
  const FactoryMachineInfo& animal = *factoryMachineInfo;
  const int32_t lv = animal.Lv();
  const ToolMgr& tool = ToolMgr::Instance();
  const std::string level = lv <= 0 ? std::string("Unlock") : fmt::format("Lv {0}", lv);
  SetText(txtLv, level);
  SetText(txtLvAD, level);
  SetText(txtMoney, animal.IsMax() ? std::string("Max") : tool.ACNum(animal.GetCost(), false, 3));
  // The barrier and the build icon belong to level 0, the models and the upgrade icon to level 1
  // and up, so each refresh switches both sets together.
  SetShown(block, lv <= 0);
  SetShown(imgBuild, lv <= 0);
  SetShown(machineRoot, lv > 0);
  SetShown(imgUpgrade, lv > 0);
  const bool locked = animal.IsLock();
  SetShown(btnUpgrade, !locked);
  const double price = animal.GetCost();
  // The advert appears when the diamonds fall short of a price below the limit. With 4 diamonds a
  // price of 6 offers it; a price of 10 does not, and neither does a price of 4.
  SetShown(btnAD, CurrencyMgr::Instance().Diamond() < price && price < kAdvertPriceLimit && !locked);
  const bool can = animal.CanUpgrade();
  if (imgBtnUpgrade != nullptr) imgBtnUpgrade->SetColor(can ? normal_ : gray_);
  if (shadowUpgrade != nullptr) shadowUpgrade->effectColor = can ? normalShadow_ : grayShadow_;
  // One model stands for ten levels, by whole-number division: levels 0 to 9 show the first, 10 to
  // 19 the second, and level 23 the third. The others are hidden in the same pass.
  for (size_t k = 0; k < stepModelList.size(); ++k)
    SetShown(stepModelList[k], static_cast<size_t>(lv / 10) == k);
  SetShown(psOil, lv > 0);
}

void FactoryMachineView::OnUpgradeClick() {
  if (factoryMachineInfo == nullptr || factoryMachineInfo->IsMax()) return;
  // The button stays clickable while grey, so a press that cannot be met is answered with a tip.
  if (!factoryMachineInfo->CanUpgrade()) {
    if (ZemMsgTipWindow* tip = ZemMsgTipWindow::Instance()) tip->ShowTip("Not much diamonds", {});
    return;
  }
  factoryMachineInfo->Upgrade(false);
  PlayUpgrade();
}

void FactoryMachineView::OnADClick() {
  if (factoryMachineInfo == nullptr) return;
  // The reward callback may run after the scene has gone. The item is therefore watched weakly and
  // tested first, before any member is read through this.
  eng::WeakRef<eng::GameObject> item = eng::MakeWeak(*ItemGO);
  MyAdManager::Instance().ShowRewardAD(kFreeBuilding, [this, item] {
    if (item.Get() == nullptr || factoryMachineInfo == nullptr) return;
    factoryMachineInfo->Upgrade(true);
    PlayUpgrade();
  });
}

void FactoryMachineView::PlayUpgrade() {
  if (psUpgrade != nullptr) psUpgrade->Play();
}

}  // namespace game
