/*
 * Runs the settings window: each switch click flips a value stored in SettingsMgr, then redraws
 * the button from that stored value. The window keeps no copy of the settings, so the Refresh
 * methods can run at any time after InitCtrl has filled the control pointers. Language is the
 * exception: its button only opens LanguageWindow, and the label follows later through the
 * LangChange message.
 */
#include "windows/setting_window.h"

#include "core/settings_mgr.h"
#include "refdata/language_mgr.h"
#include "refdata/tool_mgr.h"
#include "ui/sound_mgr.h"
#include "ui/util_ui.h"
#include "windows/language_window.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {

constexpr std::string_view kName = "SettingWindow";

// The switches reach the player at once: the audio player's mutes follow
// the stored sound and music settings.
void ApplyAudio() {
  SoundMgr::Instance().ApplySettings();
}

}  // namespace

void SettingWindow::InitCtrl() {
  eng::GameObject& root = Owner();
  btnClose = FindCtrl<eng::Button>(&root, kName, "Root/BG/btnClose");
  btnSound = FindCtrl<eng::Button>(&root, kName, "Root/BG/btnSound");
  imgSound = FindCtrl<eng::Image>(&root, kName, "Root/BG/btnSound/Image");
  btnMusic = FindCtrl<eng::Button>(&root, kName, "Root/BG/btnMusic");
  imgMusic = FindCtrl<eng::Image>(&root, kName, "Root/BG/btnMusic/Image");
  btnVibrate = FindCtrl<eng::Button>(&root, kName, "Root/BG/btnVibrate");
  imgVibrate = FindCtrl<eng::Image>(&root, kName, "Root/BG/btnVibrate/Image");
  btnLanguage = FindCtrl<eng::Button>(&root, kName, "Root/BG/Language/Button");
  txtLanguage = FindCtrl<eng::Text>(&root, kName, "Root/BG/Language/Button/Text");
  btnNotation = FindCtrl<eng::Button>(&root, kName, "Root/BG/btnNotation");
  txtNotation = FindCtrl<eng::Text>(&root, kName, "Root/BG/btnNotation/Text");
  // The listeners hold a weak reference instead of this, so a click that arrives after the window
  // is gone does nothing.
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnClose, [self] {
    if (self) WindowMgr::Instance().CloseWindow<SettingWindow>();
  });
  Util::AddListener(btnSound, [self] {
    if (SettingWindow* w = self.Get()) w->OnSoundClick();
  });
  Util::AddListener(btnMusic, [self] {
    if (SettingWindow* w = self.Get()) w->OnMusicClick();
  });
  Util::AddListener(btnVibrate, [self] {
    if (SettingWindow* w = self.Get()) w->OnVibrateClick();
  });
  Util::AddListener(btnNotation, [self] {
    if (SettingWindow* w = self.Get()) w->OnNotationClick();
  });
  Util::AddListener(btnLanguage, [self] {
    if (self) WindowMgr::Instance().OpenWindow<LanguageWindow>();
  });
}

// Redraws all the labels and icons from the stored values, so changes made elsewhere show up on
// the next opening.
void SettingWindow::OnPreOpen() {
  RefreshIcons();
  RefreshLanguage();
  RefreshNotation();
}

void SettingWindow::InitMsg() {
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &SettingWindow::OnLangChange));
}

void SettingWindow::ClearMsg() {
  // Must name the same message and method as InitMsg, or the registration would not be matched.
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(this, &SettingWindow::OnLangChange));
}

void SettingWindow::OnSoundClick() {
  auto& settings = SettingsMgr::Instance();
  // Store first: ApplyAudio takes no arguments and works from the stored settings, so calling it
  // earlier would apply the old value.
  settings.SetOpenSound(!settings.OpenSound());
  ApplyAudio();
  RefreshIcons();
}

void SettingWindow::OnMusicClick() {
  auto& settings = SettingsMgr::Instance();
  settings.SetOpenMusic(!settings.OpenMusic());
  ApplyAudio();
  RefreshIcons();
}

// Needs no ApplyAudio, since vibration is not part of the sound and music mutes.
void SettingWindow::OnVibrateClick() {
  auto& settings = SettingsMgr::Instance();
  settings.SetOpenVibrate(!settings.OpenVibrate());
  RefreshIcons();
}

void SettingWindow::OnNotationClick() {
  auto& settings = SettingsMgr::Instance();
  settings.SetScientificNotation(!settings.ScientificNotation());
  // Only the sample text depends on the notation, so the icons are left alone.
  RefreshNotation();
}

void SettingWindow::RefreshNotation() {
  // A sample amount in the notation in use: "1.23K" or "1.23e3".
  if (txtNotation) txtNotation->SetText(ToolMgr::Instance().ACNum(1234.0));
}

void SettingWindow::RefreshIcons() {
  const auto& settings = SettingsMgr::Instance();
  // The sprite shows the current state, not what a click will do: with sound on, "UI_btn_sound_on"
  // is drawn.
  Util::SetSprite(imgSound, settings.OpenSound() ? "UI_btn_sound_on" : "UI_btn_sound_off", "UI");
  Util::SetSprite(imgMusic, settings.OpenMusic() ? "sound03" : "sound03_off", "UI");
  Util::SetSprite(imgVibrate, settings.OpenVibrate() ? "virateOn" : "virateOff", "UI");
}

void SettingWindow::RefreshLanguage() {
  // A language's name is shown in its own script, never translated.
  if (txtLanguage) txtLanguage->SetText(LanguageMgr::Instance().GetLanguageDesc(LanguageMgr::Instance().CurLang()));
}

}  // namespace game
