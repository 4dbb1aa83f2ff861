#include "ui/sound_mgr.h"

#include "core/settings_mgr.h"
#include "refdata/local_asset_mgr.h"

namespace game {

bool SoundMgr::PlayMusic(std::string_view name) {
  auto clip = LocalAssetMgr::Instance().Load_Music(name);
  if (!clip) {
    playing_ = false;
    return false;
  }
  currentMusic_ = std::string(name);
  playing_ = SettingsMgr::Instance().OpenMusic();
  return true;
}

void SoundMgr::StopMusic() { playing_ = false; }

}  // namespace game
