#pragma once
// The base of the tip windows: the close and OK buttons, the title, the OK
// button's text and the icon, and the tip shown. A tip is handed back to its
// group (Recycle) when its window starts closing.
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "goals/tip_info.h"
#include "ui/base_window_wrapper.h"
#include "ui/window_ctrl.h"

namespace game {

template <class T>
class TipInfoWindow : public BaseWindowWrapper<T> {
 public:
  eng::Button* btnClose = nullptr;
  eng::Button* btnOK = nullptr;
  eng::Text* txtTitle = nullptr;
  eng::Text* txtBtn = nullptr;
  eng::Image* imgIcon = nullptr;
  TipInfo* tipInfo = nullptr;

  void InitCtrl() override {
    eng::GameObject* root = &this->Owner();
    const std::string name = this->WindowName();
    btnClose = FindCtrl<eng::Button>(root, name, "Root/BG/btnClose");
    btnOK = FindCtrl<eng::Button>(root, name, "Root/BG/btnOK");
    txtTitle = FindCtrl<eng::Text>(root, name, "Root/BG/title");
    txtBtn = FindCtrl<eng::Text>(root, name, "Root/BG/btnOK/Text");
    imgIcon = FindCtrl<eng::Image>(root, name, "Root/BG/icon");
    auto self = eng::MakeWeak(*static_cast<T*>(this));
    Util::AddListener(btnClose, [self] {
      if (self) self->OnCloseClick();
    });
    Util::AddListener(btnOK, [self] {
      if (self) self->OnOKClick();
    });
  }
  void OnPreOpen() override { Refresh(); }
  void OnPreClose() override {
    if (tipInfo) tipInfo->Recycle();
    tipInfo = nullptr;
  }

  virtual void OnCloseClick() {}
  virtual void OnOKClick() {}
  virtual void Refresh() {}
};

}  // namespace game
