#pragma once
// The base of every window: a component on the window's root object that
// the window manager creates once and then opens and closes.
//
// A window's class is its identity: the manager names it after the class
// ("RateWindow"), loads "ui/Win_RateWindow", and keeps exactly one instance.
//
// Lifecycle: closed (object inactive) -> opening (hasOpen, object active,
// open animation running) -> open (OnOpen has run) -> closing (hasOpen false,
// close animation running) -> closed (object inactive, OnClose has run).
// Message subscriptions live from InitMsg (opening) to ClearMsg (closing).
// Open and close animations run on unscaled time, so they play while the
// game's time scale is 0.
#include <memory>
#include <string>

#include "engine/motion/tween.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "ui/window_info.h"

namespace game {

class MaskItemView;

class BaseWindow : public eng::Component {
 public:
  // The "EmptyClose" button, made once when closeOnEmpty is set.
  eng::GameObject* emptyClose = nullptr;
  // The mask held behind this window while it is open.
  std::shared_ptr<MaskItemView> mask;
  bool hasOpen = false;
  // The running open or close animation (inactive when none runs).
  eng::Tween tweener;
  eng::CanvasGroup* canvasGroup = nullptr;

  // The window's settings, fetched from the window object on first use (a
  // default record is added when the template has none).
  WindowInfo& windowInfo();
  // The class name the manager knows this window by.
  std::string WindowName() const;

  // ---- hooks, empty here; the manager never calls DestroyUI or InitBtn ----
  virtual void InitCtrl() {}
  virtual void DestroyUI() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  virtual void OnClose() {}
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  virtual void InitBtn() {}
  // Closes this window through the manager, by its own class name.
  virtual void CloseWindow();
  // Once per frame while the window object is active, with the frame's
  // (scaled) seconds; the window manager's frame step calls it.
  virtual void Tick(float /*deltaTime*/) {}

  void DoOpen();
  void DoClose(bool animate);
  void ResetWindow();
  void PlayOpenAnim();
  void PlayCloseAnim();
  void AddMask();
  void AddClose();

  // The creation step: the close-on-empty button, the child controls, the
  // alpha group.
  void Awake() override;
  void OnDestroy() override;

 private:
  // The animation of one type towards the open or the closed state.
  void StartAnim(OpenAnimType type, bool opening);
  void OnOpenDone();
  void OnCloseDone();
  void KillAnims();
  void ReleaseMask();
  eng::Tween Unscaled(eng::Tween tween);

  WindowInfo* m_windowInfo = nullptr;
  // The alpha half of a ScaleAndAlpha animation (tweener holds the scale).
  eng::Tween alphaTweener_;
};

}  // namespace game
