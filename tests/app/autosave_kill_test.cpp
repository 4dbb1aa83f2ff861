// The real game, headless, stopped dead at random moments of play: what is
// on disk is never more than the save period of play behind what the game
// held, the database is always sound, and the game starts again from it.
//
// A kill leaves the files exactly as they are when the process stops, so
// each round freezes the game (SIGSTOP) and copies its save: that copy is
// the save a SIGKILL at that instant leaves. Then most rounds let the game
// quit through the saving path, which writes everything it held at the
// moment it was frozen, to compare against; every fourth round SIGKILLs it
// for real instead, and the save it leaves must be the copy byte for byte.
// Every round starts the game from the copy, as a restart after a crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "core/launch.h"
#include "engine/store/pref_store.h"
#include "support/agreed_save.h"
#include "support/save_file.h"

namespace fs = std::filesystem;

namespace {

// Written by every save, in the same commit as the cash boxes and the
// achievement counts: the fake-clock second of the last save.
constexpr const char* kSaveStamp = "BoostLastTime_Boost_x2";
constexpr const char* kCashBox = "Factory_FACTORY_COIN_KEY1";

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

struct Saved {
  int64_t stamp = 0;  // 0: never saved
  double cash = 0;
};

Saved Read(const fs::path& dir) {
  auto store = eng::PrefStore::Open(dir / "prefs.db");
  EXPECT_FALSE(store->MovedAside()) << dir;
  return {std::stoll(store->GetString(kSaveStamp, "0")), std::stod(store->GetString(kCashBox, "0"))};
}

// Until the save's stamp has changed twice: two saves of the running game.
bool SavedTwice(const fs::path& dir) {
  std::optional<std::string> last = testsupport::ReadSavedKey(dir / "prefs.db", kSaveStamp);
  int changes = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (changes < 2 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::optional<std::string> now = testsupport::ReadSavedKey(dir / "prefs.db", kSaveStamp);
    if (now && now != last) {
      ++changes;
      last = now;
    }
  }
  return changes == 2;
}

pid_t StartGame(const fs::path& saveDir, const fs::path& outFile) {
  pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(outFile.c_str(), "w", stdout)) _exit(126);
    execl(FACTORY_EXE, FACTORY_EXE, "--headless", "--frames", "0", "--clock", "fake", "--seed", "7", "--log-level",
          "warning", "--content", FACTORY_CONTENT_DIR, "--save-dir", saveDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Never leaves a game running (or stopped) behind a failed assertion.
struct Reaper {
  pid_t pid;
  bool reaped = false;
  ~Reaper() {
    if (reaped || pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

TEST(AutoSaveKill, AKilledGameLosesAtMostTheSavePeriodOfPlay) {
  const fs::path root = fs::temp_directory_path() / ("factory-autosave-kill-" + std::to_string(getpid()));
  const fs::path save = root / "save", image = root / "image", out = root / "stdout.txt";
  fs::remove_all(root);
  testsupport::AgreeInSave(save);
  {
    // The first floor is unlocked, so the cash box fills during play.
    auto store = eng::PrefStore::Open(save / "prefs.db");
    store->SetInt("FLOOR_LEVEL_1_1", 1);
    store->Commit();
  }
  const double period = game::Launch::kAutoSavePeriod;
  std::mt19937 rng(20261225);
  std::uniform_int_distribution<int> anyMoment(150, 1200), afterSaves(0, 400);
  const int kRounds = 24;
  int compared = 0;
  double lastCash = 0;
  for (int k = 0; k < kRounds; ++k) {
    SCOPED_TRACE("round " + std::to_string(k));
    const pid_t pid = StartGame(save, out);
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    // Every other round waits until this run has saved twice (so it has
    // played more than a period), the others stop it at any moment, start-up
    // included.
    if (k % 2 == 0) {
      ASSERT_TRUE(SavedTwice(save)) << "the game did not save within 60 s";
      std::this_thread::sleep_for(std::chrono::milliseconds(afterSaves(rng)));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(anyMoment(rng)));
    }
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the game ended by itself";
    testsupport::CopySave(save, image);

    const bool realKill = k % 4 == 3;
    kill(pid, realKill ? SIGKILL : SIGTERM);
    kill(pid, SIGCONT);
    waitpid(pid, &status, 0);
    reaper.reaped = true;
    // Stopped before it set up its quit path, the game dies of the SIGTERM.
    const bool quit = WIFEXITED(status);
    if (quit) {
      ASSERT_FALSE(realKill);
      ASSERT_EQ(WEXITSTATUS(status), 0) << ReadAll(out);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      for (const char* name : testsupport::kSaveFiles)
        ASSERT_EQ(ReadAll(save / name), ReadAll(image / name)) << name << ": a kill changed the files";
    }

    ASSERT_EQ(testsupport::IntegrityCheck(image / "prefs.db"), "ok");
    const Saved crash = Read(image);
    EXPECT_GE(crash.cash, lastCash) << "the restart lost what the last crash had kept";
    lastCash = crash.cash;
    if (quit) {
      // The quit save holds what the game held when it was frozen (and at
      // most the frame it was in).
      const Saved held = Read(save);
      std::smatch m;
      const std::string printed = ReadAll(out);
      ASSERT_TRUE(std::regex_search(printed, m, std::regex(R"(\(([0-9.]+) s of game time\))"))) << printed;
      const double played = std::stod(m[1]);
      EXPECT_LE(crash.cash, held.cash);
      // Start-up takes under a second of game time before play, whose first
      // save comes one period later; before that the save is the last run's,
      // stamped by that run's own fake clock.
      if (played >= period + 2) {
        ++compared;
        // Stamps are whole seconds: one more for the rounding and the frame.
        EXPECT_GE(held.stamp - crash.stamp, 0);
        EXPECT_LE(held.stamp - crash.stamp, static_cast<int64_t>(period) + 1)
            << "after " << played << " s of play the save on disk was older than the period\n"
            << printed;
      }
    }
    // The next run starts from what the crash left.
    testsupport::CopySave(image, save);
  }
  EXPECT_GE(compared, kRounds / 2) << "every round that waited for two saves compares";
  EXPECT_GT(lastCash, 0) << "the cash box never reached the disk";
  fs::remove_all(root);
}

}  // namespace
