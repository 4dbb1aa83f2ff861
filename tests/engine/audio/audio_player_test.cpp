// The audio player on SDL's dummy driver: clips by name through the content
// root, mutes, missing clips, and the fall-back when no device opens.
#include "engine/audio/audio_player.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A short 16-bit mono tone as a WAV file.
void WriteWav(const fs::path& file) {
  // A tenth of a second: 2205 samples.
  const uint32_t rate = 22050, samples = rate / 10;
  std::vector<int16_t> pcm(samples);
  // A square wave that changes sign every 25 samples, so one period is 50 samples, or 441 Hz at
  // this rate.
  for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>((i / 25 % 2) ? 3000 : -3000);
  const uint32_t dataBytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Writes the bytes in the machine's own order. WAV numbers are little-endian, so the helper
  // relies on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36 plus the data: 36 +
  // 4410 = 4446 here.
  out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVE", 4);
  // A 16-byte format block: PCM, one channel, the sample rate, 44100 bytes a second, 2 bytes per
  // sample frame, 16 bits per sample.
  out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4), u32(dataBytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
}

class AudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("factory-audio-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Sound");
    WriteWav(root_ / "Sound" / "BGM.wav");
    WriteWav(root_ / "Sound" / "click.wav");
    // The name resolves but the contents do not decode, which is a different failure from a clip
    // that is not there.
    std::ofstream(root_ / "Sound" / "broken.wav") << "not a sound";
    SetContentRoot(root_);
  }
  void TearDown() override {
    // The player is closed before its files are removed. The content root is global, so it is
    // reset too, or later tests would look in a deleted folder.
    player_.Close();
    SetContentRoot({});
    fs::remove_all(root_);
  }
  fs::path root_;
  AudioPlayer player_;
};

TEST_F(AudioPlayerTest, MusicLoopsByNameAndMuteSilencesWithoutForgetting) {
  // Passing true asks for the dummy driver straight away, so the test needs no sound hardware.
  ASSERT_TRUE(player_.Open(true));
  EXPECT_TRUE(player_.UsingDummyDriver());
  ASSERT_TRUE(player_.PlayMusic("Sound/BGM"));
  EXPECT_EQ(player_.CurrentMusic(), "Sound/BGM");
  EXPECT_TRUE(player_.MusicAudible());
  player_.SetMusicMuted(true);
  EXPECT_FALSE(player_.MusicAudible());
  // Muting changes what is heard, not what is playing: the name stays, and unmuting needs no new
  // PlayMusic. StopMusic below clears the name.
  EXPECT_EQ(player_.CurrentMusic(), "Sound/BGM");
  player_.SetMusicMuted(false);
  EXPECT_TRUE(player_.MusicAudible());
  player_.StopMusic();
  EXPECT_FALSE(player_.MusicAudible());
  EXPECT_EQ(player_.CurrentMusic(), "");
}

TEST_F(AudioPlayerTest, MutedBeforeOpeningStaysMuted) {
  // The mute is set while no device is open and must be remembered until there is one.
  player_.SetMusicMuted(true);
  ASSERT_TRUE(player_.Open(true));
  ASSERT_TRUE(player_.PlayMusic("Sound/BGM"));
  EXPECT_FALSE(player_.MusicAudible());
}

TEST_F(AudioPlayerTest, SoundsPlayUnlessMuted) {
  ASSERT_TRUE(player_.Open(true));
  EXPECT_TRUE(player_.PlaySound("Sound/click"));
  player_.SetSoundMuted(true);
  // False here means that nothing was played, although the clip exists and played a moment ago.
  EXPECT_FALSE(player_.PlaySound("Sound/click"));
  player_.SetSoundMuted(false);
  EXPECT_TRUE(player_.PlaySound("Sound/click"));
}

TEST_F(AudioPlayerTest, MissingAndBrokenClipsFailQuietlyWithOneLineEach) {
  ASSERT_TRUE(player_.Open(true));
  LogCapture cap;
  // Three rounds make six failed requests for the absent clip, through music and sound alike, and
  // three for the broken one. Each name may still log only one line.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(player_.PlayMusic("Sound/nothing"));
    EXPECT_FALSE(player_.PlaySound("Sound/nothing"));
    EXPECT_FALSE(player_.PlaySound("Sound/broken"));
  }
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Audio clip not found: Sound/nothing"), 1u);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Audio clip unreadable: Sound/broken"), 1u);
}

TEST_F(AudioPlayerTest, WithoutADeviceFallsBackToTheDummyDriverWithOneLine) {
  // A driver that does not exist stands for a machine without sound.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  LogCapture cap;
  // Without the argument the player tries a real device first. The open still succeeds on the
  // dummy driver, so callers need no special case for a silent machine.
  ASSERT_TRUE(player_.Open());
  EXPECT_TRUE(player_.UsingDummyDriver());
  EXPECT_TRUE(player_.PlayMusic("Sound/BGM"));
  size_t lines = 0;
  // Counts the lines that begin with this text; a find result of 0 means a match at the very
  // start.
  for (const LogLine& l : cap.Lines()) lines += l.text.find("audio: no sound device") == 0 ? 1 : 0;
  EXPECT_EQ(lines, 1u);
}

TEST_F(AudioPlayerTest, ClosedPlayerDoesNothing) {
  // The clips exist, so these calls fail only because Open was not called.
  EXPECT_FALSE(player_.PlayMusic("Sound/BGM"));
  EXPECT_FALSE(player_.PlaySound("Sound/click"));
  EXPECT_FALSE(player_.MusicAudible());
}

}  // namespace
}  // namespace eng
