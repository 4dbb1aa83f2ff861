/*
 * Turns a gear for as long as the window is up and records load progress from messages.
 */
#include "ui/loading_window.h"

#include <any>

#include "engine/motion/transform_tweens.h"

namespace game {

void LoadingWindow::InitCtrl() { spinner_ = GetTransform().Find("Root/Spinner/Gear"); }

void LoadingWindow::OnPreOpen() {
  progress = 0;
  // A reopening before OnClose has run finds the gear still turning and leaves it.
  if (!spinner_ || spin_) return;
  // One turn every 1.6 s of real time, so it turns while the game is paused.
  spinner_->SetLocalEulerAngles(glm::vec3(0.0f));
  spin_ = eng::DoLocalRotate(*spinner_, {0, 0, -360}, 1.6f, eng::RotateMode::Beyond360)
              .SetEase(eng::Ease::Linear)
              .SetLoops(-1)
              .SetUnscaled();
}

// The spin loops without end, so it has to be killed here.
void LoadingWindow::OnClose() { spin_.Kill(); }

void LoadingWindow::InitMsg() {
  Send::RegisterMsg(SendType::LoadingProgress, BroadcastCallBack(this, &LoadingWindow::OnLoadingProgress));
}

void LoadingWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::LoadingProgress, BroadcastCallBack(this, &LoadingWindow::OnLoadingProgress));
}

void LoadingWindow::OnLoadingProgress(const Objs& objs) {
  if (objs.empty()) return;
  // A payload that is not exactly a float leaves progress as it was.
  if (const auto* p = std::any_cast<float>(&objs[0])) progress = *p;
}

}  // namespace game
