#pragma once
// The factory's dig panel over its "FactoryUI" child: placed under the next
// floor to dig, it shows the dig cost on the dig button, the dig progress
// bought with it (bar, percentage, one worker icon per digger it pays for)
// and the button that hires the special worker.
//
// It also holds the unlock-wait display ("Lock/unlockWait"): while the next
// floor to unlock sits out its unlock wait, a countdown and the two ways to
// skip it (diamonds, or a rewarded video "skip_unlock_time").
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/scene/game_object.h"
#include "engine/ui/color.h"
#include "engine/ui/ui_event.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class BaseFactoryView;
class FactoryInfo;
class FloorInfo;

// Diggers the dig progress pays for: one per started fifth, at most five.
int32_t DigCrowdSize(float digProgress);

class FactoryUI {
 public:
  static constexpr const char* COLOR_UNLOCK = "#45C7FFFF";
  static constexpr const char* COLOR_LOCK = "#265FD9FF";
  static constexpr float FILL_TIME = 0.3f;
  // How far above the dig heap the panel sits (world units).
  static constexpr float HEAP_RAISE = 0.645f;
  static constexpr const char* HIRE_WINDOW = "CharWindow";
  static constexpr const char* SKIP_AD = "skip_unlock_time";

  // Over the view's "FactoryUI" child (may be missing: nothing shows).
  explicit FactoryUI(eng::GameObject* go);
  ~FactoryUI();
  FactoryUI(const FactoryUI&) = delete;
  FactoryUI& operator=(const FactoryUI&) = delete;

  void SetData(BaseFactoryView* _factoryView);
  void RefreshUI();
  void ClearData();
  void OnUnlockClick();
  void Dig();
  void OnBtnSPWorkerClick();
  void RefreshWorkerIcon();
  // The unlock-wait countdown, once per frame while the panel shows it.
  void Update();
  void OnSkipDiamondClick();
  void OnSkipADClick();

  // Icons shown now (for the views' tests and the screenshots).
  int32_t ShownWorkerIcons() const;

  BaseFactoryView* FactoryView = nullptr;
  game::FactoryInfo* FactoryInfo = nullptr;
  game::FloorInfo* FloorInfo = nullptr;

  eng::GameObject* ItemGO = nullptr;
  eng::GameObject* Lock = nullptr;
  eng::Text* txtCost = nullptr;
  eng::Button* btnUnlock = nullptr;
  eng::Image* imgUnlock = nullptr;
  eng::GameObject* goFill = nullptr;
  eng::Image* imgFill = nullptr;
  eng::Text* txtFill = nullptr;
  std::vector<eng::GameObject*> imgWorkerList;
  eng::Button* btnSPWroker = nullptr;
  eng::GameObject* goUnlockWait = nullptr;
  eng::Text* txtUnlockTime = nullptr;
  eng::Button* btnSkipDiamond = nullptr;
  eng::Button* btnSkipAD = nullptr;
  eng::Text* txtSkipCost = nullptr;

 private:
  void Hide();
  void PlaceLock();
  void RefreshCost();
  void RefreshProgress();
  void RefreshUnlockWait();
  bool IsWaiting() const;
  void AddListener(eng::Button* button, void (FactoryUI::*handler)());

  eng::WeakRef<eng::GameObject> self_;
  std::vector<std::pair<eng::Button*, eng::ListenerId>> listeners_;
  eng::Color colorUnlock_, colorLock_;
  eng::Tween fillTW;
  // The countdown's last shown second and its text (no allocation per frame).
  int64_t shownSeconds_ = -1;
  std::array<char, 24> timeBuf_{};
};

}  // namespace game
