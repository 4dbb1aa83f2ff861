/*
 * Feeds command lines to ParseOptions and checks the three ways it can end: no exit code and
 * filled options, exit 0 with text on the output stream, or exit 2 with a reason on the error
 * stream. The Parse helper gathers these results in one Parsed value for each test. ChooseAdSdk is
 * checked apart from parsing, with a table of hand-filled options.
 */
#include "app/options.h"

#include "app/build_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

struct Parsed {
  // Empty when parsing leaves the program free to run; otherwise the code to exit with.
  std::optional<int> exit;
  game::GameOptions opts;
  std::string out, err;
};

Parsed Parse(std::vector<const char*> args) {
  // Takes the place of argv[0], the program name, so callers list only the arguments after it.
  args.insert(args.begin(), "factory");
  Parsed p;
  std::ostringstream out, err;
  p.exit = game::ParseOptions(static_cast<int>(args.size()), args.data(), p.opts, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(Options, ReadsEveryOption) {
  auto p = Parse({"--headless", "--frames", "30", "--save-dir", "/tmp/x", "--content", ".", "--seed", "42",
                  "--clock", "fake", "--clock-start", "3/7/2026 10:00:00 AM", "--log-level", "warning", "--lang",
                  "de_DE"});
  // Tests whether a code is present, not its value: an exit code of 0 would fail here too.
  ASSERT_FALSE(p.exit) << p.err;
  EXPECT_TRUE(p.opts.headless);
  EXPECT_EQ(p.opts.frames, 30);
  EXPECT_EQ(p.opts.saveDir, "/tmp/x");
  EXPECT_EQ(p.opts.seed, 42u);
  EXPECT_EQ(p.opts.clock, "fake");
  EXPECT_EQ(p.opts.clockStart, "3/7/2026 10:00:00 AM");
  EXPECT_EQ(p.opts.logLevel, "warning");
  EXPECT_EQ(p.opts.lang, "de_DE");
}

TEST(Options, HelpListsTheOptionsAndExitsZero) {
  auto p = Parse({"--help"});
  EXPECT_EQ(p.exit, 0);
  for (const char* name : {"--headless", "--frames", "--save-dir", "--content", "--seed", "--clock", "--log-level"})
    EXPECT_NE(p.out.find(name), std::string::npos) << name;
}

TEST(Options, VersionPrintsTheBuildsVersionAndExitsZero) {
  // An ordinary option comes first to show that it does not keep the version from being printed.
  // The whole output is compared, so no extra line may appear.
  auto p = Parse({"--headless", "--version"});
  EXPECT_EQ(p.exit, 0);
  EXPECT_EQ(p.out, std::string("factory ") + FACTORY_VERSION + "\n");
}

TEST(Options, BadCommandLinesExitTwoWithTheReason) {
  // Covers an unknown option, values that are malformed, negative or not among the choices, a
  // missing folder, a stray word and an option without its value.
  const std::vector<std::vector<const char*>> bad = {
      {"--unknown"},         {"--frames", "many"},   {"--frames", "-3"},        {"--clock", "sundial"},
      {"--log-level", "loud"}, {"--content", "/does/not/exist"}, {"stray"}, {"--seed"},
      {"--clock-start", "tomorrow"},
  };
  for (const auto& args : bad) {
    auto p = Parse(args);
    EXPECT_EQ(p.exit, 2) << args[0];
    EXPECT_NE(p.err.find("factory: "), std::string::npos) << args[0];
  }
}

// Which ad SDK a session installs. A hand-run script gets the log-only one, as under the test
// harness: the simulated SDK's timed advertisements would cover what the script taps.
TEST(Options, ChoosesTheAdSdk) {
  struct Case {
    const char* adSdk;
    // Null stands for an unset variable, which must give the same choice as an empty one.
    const char* env;
    const char* script;
    const char* setting;
    const char* chosen;
  };
  const Case cases[] = {
      {"", nullptr, "", "vivo", "vivo"},                  // a player's run: the settings
      {"", nullptr, "steps.script", "vivo", "base"},      // a script run
      {"vivo", nullptr, "steps.script", "base", "vivo"},  // a script about the SDK asks for it
      {"", "vivo", "steps.script", "base", "vivo"},       // so may the environment
      {"", "base", "", "vivo", "base"},
      {"base", "vivo", "", "vivo", "base"},  // the command line first
      {"", "", "", "vivo", "vivo"},          // an empty variable says nothing
      {"", "", "steps.script", "vivo", "base"},
  };
  for (const Case& c : cases) {
    game::GameOptions opts;
    opts.adSdk = c.adSdk;
    opts.script = c.script;
    // In the fifth row the command line is empty, so the environment's "base" beats the setting
    // "vivo"; were it empty too, a script would give "base" and no script the setting.
    EXPECT_EQ(game::ChooseAdSdk(opts, c.env, c.setting), c.chosen)
        << "--ad-sdk '" << c.adSdk << "', env " << (c.env ? c.env : "(unset)") << ", script '" << c.script
        << "', setting " << c.setting;
  }
}

}  // namespace
