#pragma once
// One animal station of the farm: its models by level, its barrier while not
// bought, and its panel with the upgrade and advert buttons. The balls run
// along its "Path" towards the station downstream.
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/weak_ref.h"
#include "engine/ui/color.h"
#include "engine/ui/ui_event.h"

namespace eng {
class Button;
class Image;
class ParticleSystem;
class Shadow;
class Spline;
class Text;
}  // namespace eng

namespace game {

class FactoryMachineInfo;

class FactoryMachineView {
 public:
  static constexpr const char* normalColor = "#36BEF5";
  static constexpr const char* grayColor = "#969696";
  static constexpr const char* noamalShadowColor = "#334F76";
  static constexpr const char* grayShadowColor = "#505050";

  // item: the station; panel: its panel (may be missing); barrier: its block.
  FactoryMachineView(eng::GameObject& item, eng::GameObject* panel, eng::GameObject* barrier);
  ~FactoryMachineView();
  FactoryMachineView(const FactoryMachineView&) = delete;
  FactoryMachineView& operator=(const FactoryMachineView&) = delete;

  void Refresh();
  void OnUpgradeClick();
  void OnADClick();
  int32_t AnimalIndex() const;

  eng::GameObject* ItemGO;
  FactoryMachineInfo* factoryMachineInfo = nullptr;
  eng::GameObject* ui = nullptr;
  eng::Image* imgBuild = nullptr;
  eng::Image* imgUpgrade = nullptr;
  eng::Text* txtMoney = nullptr;
  eng::Text* txtLv = nullptr;
  eng::Text* txtLvAD = nullptr;
  eng::Button* btnUpgrade = nullptr;
  eng::Image* imgBtnUpgrade = nullptr;
  eng::Shadow* shadowUpgrade = nullptr;
  eng::Button* btnAD = nullptr;
  eng::GameObject* block = nullptr;
  eng::GameObject* machineRoot = nullptr;
  std::vector<eng::GameObject*> stepModelList;
  eng::ParticleSystem* psOil = nullptr;
  eng::ParticleSystem* psUpgrade = nullptr;
  eng::Spline* path = nullptr;
  FactoryMachineView* nextMachine = nullptr;
  eng::Spline* nextPath = nullptr;

 private:
  void PlayUpgrade();
  eng::WeakRef<eng::GameObject> panelLife_;
  std::vector<std::pair<eng::Button*, eng::ListenerId>> listeners_;
  eng::Color normal_, gray_, normalShadow_, grayShadow_;
};

}  // namespace game
