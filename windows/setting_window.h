#pragma once
// The settings: sound, music and vibration switches (stored, and applied to
// the audio player at once), the notation of amounts (letter units or
// scientific, stored) and the way to the language list.
#include "core/send.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class SettingWindow : public BaseWindowWrapper<SettingWindow>, public BusReceiver {
 public:
  eng::Button* btnClose = nullptr;
  eng::Button* btnSound = nullptr;
  eng::Image* imgSound = nullptr;
  eng::Button* btnMusic = nullptr;
  eng::Image* imgMusic = nullptr;
  eng::Button* btnVibrate = nullptr;
  eng::Image* imgVibrate = nullptr;
  eng::Button* btnLanguage = nullptr;
  eng::Text* txtLanguage = nullptr;
  // Letter units or scientific notation; the button shows a sample amount.
  eng::Button* btnNotation = nullptr;
  eng::Text* txtNotation = nullptr;

  void OnSoundClick();
  void OnMusicClick();
  void OnVibrateClick();
  void OnNotationClick();
  void RefreshIcons();
  void RefreshLanguage();
  void RefreshNotation();

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

 private:
  void OnLangChange(const Objs&) { RefreshLanguage(); }
};

}  // namespace game
