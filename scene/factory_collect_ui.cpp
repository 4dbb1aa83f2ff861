/*
 * Shows a factory's cash and income on its collect panel. SetData binds the view, fills both texts
 * and shows the panel; ClearData unbinds the view and hides it. The two refreshes read the model
 * through the bound view, so a call before SetData or after ClearData has no effect.
 */
#include "scene/factory_collect_ui.h"

#include <fmt/format.h>

#include "economy/boost_mgr.h"
#include "economy/factory_mgr.h"
#include "refdata/tool_mgr.h"
#include "scene/factory_view.h"
#include "scene/scene_text.h"

namespace game {

namespace {
eng::GameObject* ChildObject(eng::GameObject* go, std::string_view path) { return go ? go->Find(path) : nullptr; }
}  // namespace

FactoryCollectUI::FactoryCollectUI(eng::GameObject* go)
    : ItemGO(go), txtEarn(ChildObject(go, "Canvas/txtEarn")), txtCurCoin(ChildObject(go, "Canvas/txtCurCoin")) {}

void FactoryCollectUI::SetData(FactoryView* _factoryView) {
  factoryView = _factoryView;
  RefreshCoin();
  RefreshIncome();
  if (ItemGO) ItemGO->SetActive(true);
}

void FactoryCollectUI::ClearData() {
  factoryView = nullptr;
  if (ItemGO) ItemGO->SetActive(false);
}

void FactoryCollectUI::RefreshCoin() {
  if (!factoryView || !factoryView->FactoryInfo) return;
  SetSceneText(txtCurCoin, ToolMgr::Instance().ACNum(factoryView->FactoryInfo->Coin(), false, 3));
}

void FactoryCollectUI::RefreshIncome() {
  if (!factoryView || !factoryView->FactoryInfo) return;
  // A floor income of 100 with multipliers 2 and 1.5 comes to 300 per second.
  const double income = factoryView->FactoryInfo->FloorsPerSecondIncome * BoostMgr::Instance().GetTotalMul() *
                        FactoryMgr::Instance().GetBoostSpeedMul();
  SetSceneText(txtEarn, fmt::format("{0}/s", ToolMgr::Instance().ACNum(income, false, 3)));
}

}  // namespace game
