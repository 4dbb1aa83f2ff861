/*
 * Declares a decoration piece and a badge that refer to each other: the piece holds the badge
 * standing over it, and the badge knows the piece it is attached to. Neither owns the other; the
 * farm view owns both and lends badges out through TakeLockUI.
 */
#pragma once
// The decoration pieces of the farm (the oil tank, the tube pieces) and the
// purchase badge that stands over the next piece to buy.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak_ref.h"
#include "engine/ui/ui_event.h"
#include "farm/farm_types.h"

namespace eng {
class Animator;
class Button;
class Text;
}  // namespace eng

namespace game {

class FarmDecorationInfo;
class FarmDecorationView;
class FarmView;

class FarmDecorationLockUI {
 public:
  explicit FarmDecorationLockUI(eng::GameObject& badge);
  ~FarmDecorationLockUI();
  FarmDecorationLockUI(const FarmDecorationLockUI&) = delete;
  FarmDecorationLockUI& operator=(const FarmDecorationLockUI&) = delete;

  void Attach(FarmDecorationView* view, const glm::vec3& at);
  void Detach();
  void Refresh();
  void OnUnlockClick();
  void OnADClick();

  eng::GameObject* tr;
  eng::Button* btnUpgrade = nullptr;
  eng::Button* btnAD = nullptr;
  eng::Text* txtCost = nullptr;
  eng::Text* txtADMoney = nullptr;
  eng::Text* txtLvUnlock = nullptr;
  eng::Text* txtLvAD = nullptr;
  FarmDecorationView* decorationView = nullptr;

 private:
  eng::WeakRef<eng::GameObject> life_;
  // Each button is kept with its listener id, because removing a listener needs both.
  std::vector<std::pair<eng::Button*, eng::ListenerId>> listeners_;
};

class FarmDecorationView {
 public:
  FarmDecorationView(FarmView* owner, FarmDecorationType kind, int32_t show, eng::GameObject& piece);

  void Refresh(bool init);
  void ShowLockUI(bool show);

  FarmView* farmView;
  FarmDecorationType type;
  // Given as 1 for the oil tank, while tube pieces count on from 1 across the stations.
  int32_t showLv;
  FarmDecorationInfo* info = nullptr;
  eng::GameObject* tr;
  eng::Animator* anim = nullptr;
  glm::vec3 defaultPoint{0.0f};
  eng::GameObject* center = nullptr;
  FarmDecorationLockUI* DecorationLockUI = nullptr;
  eng::RoutineHandle coDelayRoad;

 private:
  void PlayBought();
  // Static and handed a weak animator, so the routine holds no pointer to the view and can tell
  // when the animator is gone.
  static eng::Routine DelayRoad(eng::WeakRef<eng::Animator> anim);
};

}  // namespace game
