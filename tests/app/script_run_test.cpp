#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_runner.h"
#include "support/agreed_save.h"
#include "app/options.h"

namespace fs = std::filesystem;

namespace {

struct ScriptCase {
  const char* title;
  const char* script;
  const char* clock;
  int exitCode;
  const char* err;  // exact, after the file name
  friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.title; }
};

class ScriptRun : public ::testing::TestWithParam<ScriptCase> {
 protected:
  void SetUp() override {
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
  std::ofstream(file) << c.script;
  opts.script = file.string();
  opts.clock = c.clock;
  std::ostringstream out, err;
  EXPECT_EQ(game::RunGame(opts, out, err), c.exitCode) << c.title << "\n" << err.str();
  EXPECT_EQ(err.str(), c.err[0] ? file.string() + c.err : std::string()) << c.title;
  EXPECT_NE(out.str().find(c.exitCode == 0 ? " passed after " : " failed after "), std::string::npos) << out.str();
}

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

}  // namespace
