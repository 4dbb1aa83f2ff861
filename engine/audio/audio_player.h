#pragma once
// Music and sound effects through SDL2_mixer, by logical path through the
// content loader ("Sound/BGM" -> Sound/BGM.ogg or .wav). The game never
// stops for sound: with no audio device the player falls back to SDL's
// dummy driver (one log line) and every call behaves as if heard.
//
// Muting music keeps the loop running silently, so unmuting resumes it where
// it is; muting sounds stops the effects playing and skips new ones.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

class AudioPlayer {
 public:
  AudioPlayer() = default;
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Opens the device; silent goes straight to the dummy driver (headless
  // runs, tests). Returns false only when not even the dummy driver opens,
  // and the player then does nothing.
  bool Open(bool silent = false);
  void Close();
  bool IsOpen() const { return open_; }
  // True when the sound goes nowhere (no device, or opened silent).
  bool UsingDummyDriver() const { return dummy_; }

  // Starts the clip as the looping music (the same clip again keeps
  // playing). False, with one log line per clip, when it is missing or unreadable.
  bool PlayMusic(std::string_view logical);
  void StopMusic();
  const std::string& CurrentMusic() const { return currentMusic_; }
  // Music chosen, playing and not muted.
  bool MusicAudible() const;

  // Plays an effect once; false when sounds are muted or the clip is missing.
  bool PlaySound(std::string_view logical);

  void SetMusicMuted(bool muted);
  void SetSoundMuted(bool muted);
  bool MusicMuted() const { return musicMuted_; }
  bool SoundMuted() const { return soundMuted_; }

 private:
  bool OpenDevice(int chunkSize, std::string& error);
  void LogMissingOnce(std::string_view logical, std::string_view why);

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  template <class V>
  using ByName = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

  bool open_ = false;
  bool dummy_ = false;
  bool musicMuted_ = false;
  bool soundMuted_ = false;
  std::string currentMusic_;
  _Mix_Music* music_ = nullptr;
  ByName<_Mix_Music*> musics_;
  ByName<Mix_Chunk*> chunks_;
  std::unordered_set<std::string> missing_;
};

// The game's player.
AudioPlayer& GetAudio();

}  // namespace eng
