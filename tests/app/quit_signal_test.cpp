// A game stopped politely (SIGTERM, SIGINT) goes through the quit path and
// saves, like closing the window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/agreed_save.h"
#include "support/save_file.h"

namespace fs = std::filesystem;

namespace {

// Reads the key back from the save file itself, so the parent process sees only what the game has
// actually written out.
bool SaveHasKey(const fs::path& file, const char* key) { return testsupport::ReadSavedKey(file, key).has_value(); }

// Never leaves a game running behind a failed assertion.
struct Reaper {
  pid_t pid;
  // Set as soon as waitpid has collected the child: after that the system may give the pid to
  // another process, and the destructor must not kill that one.
  bool reaped = false;
  ~Reaper() {
    // A pid of 0 or -1 must not reach kill, which would then signal the whole process group or
    // every process it may.
    if (reaped || pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

TEST(QuitSignal, SigtermAndSigintSaveAndExitCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    fs::path dir = fs::temp_directory_path() / ("factory-signal-" + std::to_string(getpid()) + "-" + std::to_string(sig));
    fs::remove_all(dir);
    fs::create_directories(dir);
    testsupport::AgreeInSave(dir);
    const fs::path outFile = dir / "stdout.txt";
    pid_t pid = fork();
    if (pid == 0) {
      FILE* out = std::freopen(outFile.c_str(), "w", stdout);
      // The child leaves through _exit so that it neither flushes stdio buffers copied from the
      // test process nor runs its exit handlers.
      if (!out) _exit(126);
      execl(FACTORY_EXE, FACTORY_EXE, "--headless", "--frames", "0", "--clock", "fake", "--log-level", "off",
            "--content", FACTORY_CONTENT_DIR, "--save-dir", dir.c_str(), static_cast<char*>(nullptr));
      // Reached only when execl fails, since a successful exec never returns.
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    // The first start-up writes IS_NEW_PLAYER; wait until the game is past it.
    bool started = false;
    // Up to 300 polls of 20 ms, so at least 6 s before the start counts as failed.
    for (int i = 0; i < 300 && !started; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      started = SaveHasKey(dir / "prefs.db", "IS_NEW_PLAYER");
    }
    ASSERT_TRUE(started) << "the game did not start";
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    reaper.reaped = true;
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig << " killed the game instead of quitting it";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(outFile);
    std::string printed((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(printed.find("quit requested by signal"), std::string::npos) << printed;
    EXPECT_NE(printed.find("progress saved to"), std::string::npos) << printed;
    EXPECT_TRUE(SaveHasKey(dir / "prefs.db", "LAST_DATE_TIME"));
    fs::remove_all(dir);
  }
}

}  // namespace
