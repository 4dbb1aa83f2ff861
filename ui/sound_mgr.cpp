/*
 * Resolves names to clips, hands their logical paths to the engine's audio player and keeps the
 * name of the chosen music.
 */
#include "ui/sound_mgr.h"

#include "core/settings_mgr.h"
#include "engine/audio/audio_player.h"
#include "refdata/local_asset_mgr.h"

namespace game {

bool SoundMgr::PlayMusic(std::string_view name) {
  auto clip = LocalAssetMgr::Instance().Load_Music(name);
  // A missing clip leaves the music already playing, and its name, as they were.
  if (!clip) return false;
  // The mute flags are set before the loop starts, so switched-off music begins silent.
  ApplySettings();
  currentMusic_ = std::string(name);
  return eng::GetAudio().PlayMusic(clip->logicalPath);
}

void SoundMgr::StopMusic() {
  currentMusic_.clear();
  eng::GetAudio().StopMusic();
}

bool SoundMgr::PlaySound(std::string_view name) {
  if (!SettingsMgr::Instance().OpenSound()) return false;
  auto clip = LocalAssetMgr::Instance().Load_Music(name);
  return clip && eng::GetAudio().PlaySound(clip->logicalPath);
}

void SoundMgr::ApplySettings() {
  auto& audio = eng::GetAudio();
  audio.SetMusicMuted(!SettingsMgr::Instance().OpenMusic());
  audio.SetSoundMuted(!SettingsMgr::Instance().OpenSound());
}

bool SoundMgr::MusicPlaying() const { return !currentMusic_.empty() && eng::GetAudio().MusicAudible(); }

}  // namespace game
