// A writer process is SIGKILLed at random moments, a few hundred times; after
// each kill everything it reported as committed must read back exactly and
// the database must pass SQLite's integrity check.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <filesystem>
#include <random>
#include <thread>

#include "engine/store/pref_store.h"
#include "support/save_file.h"

namespace fs = std::filesystem;

namespace {

// Starts the writer with its stdout on a pipe; returns the pid and read end.
pid_t StartWriter(const fs::path& file, int& readFd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(STORE_WRITER_PATH, STORE_WRITER_PATH, file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  readFd = fds[0];
  return pid;
}

bool ReadCounter(int fd, int32_t& n) {
  size_t got = 0;
  auto* p = reinterpret_cast<char*>(&n);
  while (got < sizeof n) {
    ssize_t r = read(fd, p + got, sizeof n - got);
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

TEST(PrefStoreKill, EverythingCommittedBeforeASigkillReadsBack) {
  fs::path dir = fs::temp_directory_path() / ("prefstore-kill-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.db";
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> pause(0, 12000);  // microseconds after the first commit
  const int kKills = 300;
  int32_t reportedMax = 0;
  for (int k = 0; k < kKills; ++k) {
    int fd = -1;
    pid_t pid = StartWriter(file, fd);
    ASSERT_GT(pid, 0);
    int32_t n = 0, last = reportedMax;
    ASSERT_TRUE(ReadCounter(fd, n)) << "the writer did not start (kill " << k << ")";
    last = n;
    std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
    kill(pid, SIGKILL);
    while (ReadCounter(fd, n)) last = n;
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
    reportedMax = last;

    ASSERT_EQ(testsupport::IntegrityCheck(file), "ok") << "after kill " << k;
    auto store = eng::PrefStore::Open(file);
    ASSERT_FALSE(store->MovedAside()) << "after kill " << k;
    int32_t stored = store->GetInt("last", -1);
    // The frame being committed at the kill may or may not have landed.
    ASSERT_GE(stored, reportedMax) << "after kill " << k;
    ASSERT_LE(stored, reportedMax + 1) << "after kill " << k;
    // fmt rather than "v" + std::to_string(): g++ 12 -O2 warns falsely on that (-Wrestrict).
    EXPECT_EQ(store->GetString("s", ""), fmt::format("v{}", stored));
    EXPECT_EQ(store->GetFloat("f", -1), static_cast<float>(stored) * 0.5f);
    for (int32_t j = 0; j < 50; ++j) {
      int32_t expected = stored - ((stored - j) % 50 + 50) % 50;
      if (expected <= 0) continue;
      ASSERT_EQ(store->GetInt(fmt::format("k{}", j), -1), expected) << "key k" << j << " after kill " << k;
    }
  }
  EXPECT_GT(reportedMax, kKills);
  fs::remove_all(dir);
}

}  // namespace
