/*
 * Runs whole games from script files through RunGame, in the test's own process, and judges them
 * by exit code and by the text on the two output streams. The parameterized cases write a short
 * script into a temporary directory and compare the error stream exactly. The slow-server case
 * builds a content directory of links with one rewritten settings file, so that the start-up has
 * to download its strategy from a delayed local server. Both kinds put an agreed save in place
 * before the run, because the start-up otherwise waits for the privacy agreement.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_runner.h"
#include "app/options.h"
#include "support/agreed_save.h"
#include "support/strategy_server.h"

namespace fs = std::filesystem;

namespace {

struct ScriptCase {
  const char* title;
  const char* script;
  const char* clock;
  int exitCode;
  const char* err;  // exact, after the file name
  // GoogleTest finds this by argument-dependent lookup and prints the title instead of the raw
  // bytes of the struct.
  friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.title; }
};

class ScriptRun : public ::testing::TestWithParam<ScriptCase> {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's directories.
    dir = fs::temp_directory_path() / ("factory-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    opts.headless = true;
    opts.saveDir = (dir / "save").string();
    opts.contentDir = FACTORY_CONTENT_DIR;
    opts.seed = 3;
    opts.logLevel = "off";
    testsupport::AgreeInSave(dir / "save");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  game::GameOptions opts;
};

TEST_P(ScriptRun, RunsTheStepsAndExitsWithTheirOutcome) {
  const ScriptCase& c = GetParam();
  const fs::path file = dir / "steps.script";
  // The temporary stream closes at the end of this statement, so the script is completely on disk
  // before RunGame opens it.
  std::ofstream(file) << c.script;
  opts.script = file.string();
  opts.clock = c.clock;
  std::ostringstream out, err;
  EXPECT_EQ(game::RunGame(opts, out, err), c.exitCode) << c.title << "\n" << err.str();
  // The expected text starts with the script's path: a failure on the second line reads
  // "<dir>/steps.script:2: assert-active ...". An empty err demands an empty error stream.
  EXPECT_EQ(err.str(), c.err[0] ? file.string() + c.err : std::string()) << c.title;
  EXPECT_NE(out.str().find(c.exitCode == 0 ? " passed after " : " failed after "), std::string::npos) << out.str();
}

// Test names may not contain spaces, so the cases are named by index, case0 to case2, and the
// titles appear only in messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRun,
    ::testing::Values(
        ScriptCase{"a passing run", "wait-for /Pool\nassert-active /Pool true\nclock 3600\nfocus lost\nfocus gained\nquit\n",
                   "fake", 0, ""},
        ScriptCase{"a failing assertion", "wait 3\nassert-active Win_Nope true\nwait 1000\n", "fake", 1,
                   ":2: assert-active Win_Nope true: no object at Win_Nope\n"},
        ScriptCase{"the clock needs the fake clock", "clock 60\n", "system", 1,
                   ":1: clock 60: no fake clock to advance (run the game with --clock fake)\n"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return "case" + std::to_string(info.index); });

// The shipped content with the strategy address pointed elsewhere: every
// entry linked, the platform settings rewritten.
void ContentWithConfigUrl(const fs::path& dir, const std::string& url) {
  const fs::path shipped = FACTORY_CONTENT_DIR;
  fs::create_directories(dir / "settings");
  // The settings directory has to be a real one: if it were linked whole, writing platform.json
  // below would go through the link into the shipped content.
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "settings") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "settings"))
    if (entry.path().filename() != "platform.json")
      fs::create_symlink(entry.path(), dir / "settings" / entry.path().filename());
  std::ifstream in(shipped / "settings" / "platform.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string from = "\"ConfigUrl\": \"file:strategy/\"";
  const size_t at = text.find(from);
  // A fatal assertion returns from this function only and needs it to return void. It also keeps
  // npos away from replace, which would throw.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), "\"ConfigUrl\": \"" + url + "\"");
  std::ofstream(dir / "settings" / "platform.json") << text;
}

// wait-for counts game seconds: a strategy server that takes 1.5 s of real
// time to answer does not use up the script's one second.
TEST(ScriptRunSlowServer, WaitForCountsGameTimeWhileTheStartUpWaitsForADownload) {
  const fs::path dir = fs::temp_directory_path() / ("factory-script-slow-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  testsupport::StrategyServer server;
  server.Serve("/FactoryTycoon/com.factorystudio.factorytycoon.json", "{'ADMode': 'ADMode_Server', 'ADMode_Server': {}}");
  server.SetSlowDelay(std::chrono::milliseconds(1500));
  // The server has to exist first, since its address is written into the settings.
  ContentWithConfigUrl(dir / "content", server.Url("/slow/"));
  testsupport::AgreeInSave(dir / "save");
  const fs::path file = dir / "steps.script";
  // The limit of 1 s is shorter than the server's 1.5 s delay, so counting real time would fail
  // the script.
  std::ofstream(file) << "wait-for /Pool 1\n";
  game::GameOptions opts;
  opts.headless = true;
  opts.saveDir = (dir / "save").string();
  opts.contentDir = (dir / "content").string();
  opts.clock = "fake";
  opts.seed = 3;
  opts.logLevel = "off";
  opts.script = file.string();
  std::ostringstream out, err;
  EXPECT_EQ(game::RunGame(opts, out, err), 0) << err.str();
  // Exactly one request shows that the run really went to the slow server and did not pass without
  // asking it.
  EXPECT_EQ(server.SeenAt("/slow/FactoryTycoon/com.factorystudio.factorytycoon.json").size(), 1u);
  fs::remove_all(dir);
}

}  // namespace
