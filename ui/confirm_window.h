#pragma once
// The question before a spend that cannot be taken back (diamonds): a text,
// "OK" and "Cancel".
//
//   ConfirmWindow::Ask("Spend {0} diamonds?", {std::string("50")}, [] { ... });
//
// onConfirm runs once, after OK, and never after Cancel, the close cross or a
// later question replacing this one; it must check again that what it does
// is still possible (the balance or the asking window may have changed while
// the question was up). Without the dialog's template the action runs at
// once: the question is an extra, it must not lock the player out.
#include <functional>
#include <string_view>

#include "core/send.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class ConfirmWindow : public BaseWindowWrapper<ConfirmWindow> {
 public:
  eng::Text* txtDes = nullptr;
  eng::Button* btnOK = nullptr;
  eng::Button* btnCancel = nullptr;
  eng::Button* btnClose = nullptr;

  static void Ask(std::string_view key, const Objs& args, std::function<void()> onConfirm);
  // The question waits for an answer.
  bool Pending() const { return static_cast<bool>(onConfirm_); }

  void OnOKClick();
  void OnCancelClick();

  void InitCtrl() override;
  void OnPreClose() override;

 private:
  std::function<void()> onConfirm_;
};

// A diamond spend: runs spend at once when the player already said yes in
// this opening of the spending window (confirmed), else asks "Spend {0}
// diamonds?" with the price and spends on OK. spend looks its window up
// again and records the yes for the rest of the opening.
void ConfirmDiamondSpend(double diamonds, bool confirmed, std::function<void()> spend);

}  // namespace game
