#pragma once
// The music and sound player on the start-up object. It finds clips through
// the asset locator, plays them on the engine's audio player, and follows the
// player's sound and music switches.
#include <string>
#include <string_view>

#include "core/singleton_mono.h"

namespace game {

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
 public:
  void Init() { ApplySettings(); }
  // Starts the named music loop ("BGM" plays Sound/BGM); false when the clip
  // is missing. With music switched off the loop runs muted, so switching it
  // on resumes it.
  bool PlayMusic(std::string_view name);
  void StopMusic();
  // Plays a named effect once, unless sounds are switched off.
  bool PlaySound(std::string_view name);
  // Applies the settings' sound and music switches; the settings window
  // calls it after a change.
  void ApplySettings();

  const std::string& CurrentMusic() const { return currentMusic_; }
  // Chosen, playing and not muted.
  bool MusicPlaying() const;

 private:
  std::string currentMusic_;
};

}  // namespace game
