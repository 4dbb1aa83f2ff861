#pragma once
// The music and sound player on the start-up object. It picks the clip
// through the asset locator and honours the player's music setting; the audio
// device itself is driven by the engine's audio backend when one is present.
#include <string>
#include <string_view>

#include "core/singleton_mono.h"

namespace game {

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
 public:
  void Init() {}
  // Starts the named music loop; false when the clip is missing. With music
  // switched off the choice is remembered and nothing plays.
  bool PlayMusic(std::string_view name);
  void StopMusic();
  // The clip chosen last, and whether it is audible now.
  const std::string& CurrentMusic() const { return currentMusic_; }
  bool MusicPlaying() const { return playing_; }

 private:
  std::string currentMusic_;
  bool playing_ = false;
};

}  // namespace game
