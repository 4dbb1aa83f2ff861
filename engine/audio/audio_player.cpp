#include "engine/audio/audio_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/core/log.h"

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 2048;
// The silent driver's mixing thread sleeps a buffer between wake-ups and
// twice that when the device closes, so a short buffer lets a headless
// process exit at once (2048 samples held every exit for ~140 ms).
constexpr int kSilentChunkSize = 256;
constexpr int kChannels = 16;

}  // namespace

AudioPlayer& GetAudio() {
  static AudioPlayer player;
  return player;
}

AudioPlayer::~AudioPlayer() { Close(); }

bool AudioPlayer::OpenDevice(int chunkSize, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, chunkSize) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool AudioPlayer::Open(bool silent) {
  if (open_) return true;
  Mix_Init(MIX_INIT_OGG);
  std::string error;
  bool ok = false;
  if (!silent) {
    ok = OpenDevice(kChunkSize, error);
    if (!ok) LogWarning(fmt::format("audio: no sound device ({}); playing silently", error));
  }
  if (!ok) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ok = OpenDevice(kSilentChunkSize, error);
    dummy_ = true;
    if (!ok) {
      LogError(fmt::format("audio: not even the silent driver opens ({}); no sound", error));
      Mix_Quit();
      return false;
    }
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  SetMusicMuted(musicMuted_);
  return true;
}

void AudioPlayer::Close() {
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [name, m] : musics_)
    if (m) Mix_FreeMusic(m);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  musics_.clear();
  chunks_.clear();
  music_ = nullptr;
  currentMusic_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  dummy_ = false;
}

void AudioPlayer::LogMissingOnce(std::string_view logical, std::string_view why) {
  if (missing_.insert(std::string(logical)).second) LogWarning(fmt::format("Audio clip {}: {}", why, logical));
}

bool AudioPlayer::PlayMusic(std::string_view logical) {
  if (!open_) return false;
  if (music_ && currentMusic_ == logical && Mix_PlayingMusic()) return true;
  _Mix_Music* m = nullptr;
  if (auto it = musics_.find(logical); it != musics_.end()) {
    m = it->second;
  } else {
    // A clip that failed once is remembered as absent, so it is not read again every time.
    auto file = GetContent().Resolve(logical, AssetKind::Audio);
    if (!file) LogMissingOnce(logical, "not found");
    m = file ? Mix_LoadMUS(file->string().c_str()) : nullptr;
    if (file && !m) LogMissingOnce(logical, "unreadable");
    musics_.emplace(std::string(logical), m);
  }
  if (!m) return false;
  if (Mix_PlayMusic(m, -1) != 0) {
    LogMissingOnce(logical, "does not play");
    return false;
  }
  music_ = m;
  currentMusic_ = std::string(logical);
  return true;
}

void AudioPlayer::StopMusic() {
  if (open_) Mix_HaltMusic();
  music_ = nullptr;
  currentMusic_.clear();
}

bool AudioPlayer::MusicAudible() const { return open_ && music_ && !musicMuted_ && Mix_PlayingMusic() != 0; }

bool AudioPlayer::PlaySound(std::string_view logical) {
  if (!open_ || soundMuted_) return false;
  Mix_Chunk* chunk = nullptr;
  if (auto it = chunks_.find(logical); it != chunks_.end()) {
    chunk = it->second;
  } else {
    auto file = GetContent().Resolve(logical, AssetKind::Audio);
    if (!file) LogMissingOnce(logical, "not found");
    // Our own stream, closed by us: the mixer does not free it when it cannot read the clip.
    SDL_RWops* rw = file ? SDL_RWFromFile(file->string().c_str(), "rb") : nullptr;
    chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (file && !chunk) LogMissingOnce(logical, "unreadable");
    chunks_.emplace(std::string(logical), chunk);
  }
  if (!chunk) return false;
  // All channels busy: the effect is dropped, which is what a player expects of a burst of clicks.
  return Mix_PlayChannel(-1, chunk, 0) >= 0;
}

void AudioPlayer::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  if (open_) Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
}

void AudioPlayer::SetSoundMuted(bool muted) {
  soundMuted_ = muted;
  if (open_ && muted) Mix_HaltChannel(-1);
}

}  // namespace eng
