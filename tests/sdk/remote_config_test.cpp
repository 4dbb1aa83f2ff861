/*
 * Checks how the strategy document is downloaded and read, and which advertisement mode results. A
 * test serves a body or points ConfigUrl at a failing address, runs the download routine to its
 * end on the game's host, and then reads the mode key, the settings and the log. Launch options
 * must reach the adapter before the routine starts, because the mode choice depends on them. The
 * configuration is one shared instance, so a second download in a test starts from what the first
 * one left.
 */
#include "sdk/remote_config.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/adapter_base.h"
#include "sdk_fixture.h"
#include "support/strategy_server.h"

namespace {

using sdktest::SdkFixture;
using testsupport::StrategyServer;

// Built from the fixture's settings: ProjectNameEn is the folder and PackageName the file name. If
// those change, this path must follow, or the server is asked for a document it was not given.
constexpr const char* kDocPath = "/Demo/com.test.demo.json";

// A served document; the version keys and the modes are the test's.
std::string Document(const std::string& check = "", const std::string& test = "") {
  // Not strict JSON on purpose: single quotes, # comments and double quotes inside single-quoted
  // text must all be read. Each mode has its own home text, so that text alone shows which mode
  // was taken.
  return R"(# a served strategy
{
  'TrackVideoCount': 2,   # videos before the attribution report
  'Check_version': ')" +
         check + R"(', 'Test_version': ')" + test + R"(',
  'ADMode': 'ADMode_Served', 'ADModeMaiLiang': 'ADMode_Paid',
  'ADMode_Served': {'home': 'customAd,served home', 'OpenBanner': true, 'CustomAdInterval': 5},
  'ADMode_Paid': {'home': 'rewardedAd,paid home'},
  'ADMode_Check': {'home': 'check'},
  'ADMode_Test': {'home': 'test'},
  'quote': 'say "hi"'
})";
}

class RemoteConfigTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    // Set after the base set-up, which writes the settings file and the content root that the
    // settings come from.
    Settings().ConfigUrl = server.Url("/");
  }
  // One strategy download as start-up runs it, with these launch options.
  void Download(const std::string& launchOptions = "{'key':'value'}") {
    adapter.SetLaunchOptions(launchOptions);
    // A failed ASSERT leaves only this helper; the calling test still runs on to its own checks.
    ASSERT_TRUE(RunRoutine(Remote().initConfig(adapter)));
  }

  StrategyServer server;
  game::AdapterBase adapter;
};

TEST(CompareVersion, ComparesMajorMinorPatchAndRefusesWhatIsNotAVersion) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Parts compare as numbers, so 1.2 is below 1.10, and a missing part counts as 0, so 1.0 equals
  // 1. A text that is not a version gives -1 on either side, so swapping the arguments does not
  // always flip the sign.
  const Case cases[] = {
      {"1.0.1", "1.0.1", 0},     {"1.2", "1.10", -1},     {"2", "1.9.9", 1},     {"1.0", "1", 0},
      {"1.0.1.5", "1.0.1.9", 0}, {"1.0.2", "1.0.10", -1}, {"", "1.0.1", -1},     {"1.0.1", "", -1},
      {"1.a", "1.0", -1},        {"1..1", "1.0.1", -1},   {"1.0.1", "1.0.0", 1}, {"v1", "1", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::RemoteConfig::CompareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST_F(RemoteConfigTest, TheServedDocumentReplacesTheDefaultAndChoosesItsMode) {
  server.Serve(kDocPath, Document());
  Download();
  auto seen = server.SeenAt(kDocPath);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].contentType, "text/plain");
  EXPECT_EQ(Remote().adModeKey, "ADMode_Served");
  EXPECT_EQ(Remote().getAdConfig("home", ""), "customAd,served home");
  EXPECT_TRUE(Remote().getAdConfig<bool>("OpenBanner", false));
  EXPECT_EQ(Remote().getConfig<int32_t>("TrackVideoCount", 3), 2) << "the comment after it is gone";
  EXPECT_EQ(Remote().getConfig<std::string>("quote", ""), "say \"hi\"");
}

TEST_F(RemoteConfigTest, TheModeFollowsTheVersionKeysAndTheLaunchQuery) {
  struct Case {
    const char* check;
    const char* test;
    const char* launchOptions;
    const char* mode;
  };
  // The game's own version is 1.0.1 from the fixture. A matching version key beats the launch
  // query; in the fourth row neither 1.0.0 nor 1.0.2 matches, so mailiang picks the mode named by
  // ADModeMaiLiang. Empty version keys match nothing.
  const Case cases[] = {
      {"1.0.1", "1.0.1", "{'key':'value'}", "ADMode_Check"},  // the review version wins over the test one
      {"1.0.1.7", "", "{'key':'value'}", "ADMode_Check"},     // parts after the third are not compared
      {"", "1.0.1", "{'query': {'mailiang': 1}}", "ADMode_Test"},
      {"1.0.0", "1.0.2", "{'query': {'mailiang': 1}}", "ADMode_Paid"},
      {"", "", "{'query': {'uctrackid': 'a'}}", "ADMode_Served"},
      {"", "", "{'query': 'mailiang'}", "ADMode_Served"},  // a query that is not an object is none
      {"", "", "not json at all", "ADMode_Served"},
  };
  for (const auto& c : cases) {
    server.Serve(kDocPath, Document(c.check, c.test));
    // Nothing is reset between rows, so the row after the paid one also proves that an old launch
    // query does not linger.
    Download(c.launchOptions);
    EXPECT_EQ(Remote().adModeKey, c.mode) << c.check << " / " << c.test << " / " << c.launchOptions;
  }
}

TEST_F(RemoteConfigTest, TheLaunchQueryIsLogged) {
  eng::LogCapture cap;
  server.Serve(kDocPath, Document());
  Download("{'query': {'mailiang': '1'}}");
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "当前游戏版本号:1.0.1"));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "LaunchOptions string:{'query': {'mailiang': '1'}}"));
  // The query is written out again from its parsed form, hence the double quotes and the lost
  // space; the line before it keeps the raw text.
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "启动参数query:{\"mailiang\":\"1\"}"));
  EXPECT_EQ(Remote().adModeKey, "ADMode_Paid");
}

// A download that fails ends in ADMode_Normal with no placements. That differs from an answer that
// arrives but cannot be read, where the document already held goes on choosing the mode.
TEST_F(RemoteConfigTest, AFailedDownloadSelectsTheEmptyNormalMode) {
  testsupport::RefusingPort refusing;
  struct Case {
    std::string base;
    std::string error;
  };
  const Case cases[] = {
      {refusing.Url("/"), "conf Error:"},
      {server.Url("/down503/"), "conf Error:HTTP status 503"},
      {server.Url("/truncated/"), "conf Error:"},
      {server.Url("/huge/"), "conf Error:"},
      {server.Url("/missing/"), "conf Error:HTTP status 404"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each row, so an earlier row's error cannot satisfy this one.
    eng::LogCapture cap;
    Settings().ConfigUrl = c.base;
    Download();
    EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Error, c.error)) << c.base;
    EXPECT_EQ(Remote().adModeKey, "ADMode_Normal") << c.base;
    EXPECT_TRUE(Remote().adConf.is_object() && Remote().adConf.empty()) << c.base;
    EXPECT_EQ(Remote().getAdConfig("home", ""), "") << "no strategy advertisement";
  }
}

TEST_F(RemoteConfigTest, ADocumentThatDoesNotReadKeepsThePreviousOne) {
  struct Case {
    const char* what;
    std::string body;
  };
  // The nested body has 100000 opening brackets, enough to exhaust the stack of a reader that
  // recurses without a limit. The array is well formed but still refused, since the top level must
  // be an object.
  const Case cases[] = {
      {"empty", ""},
      {"truncated text", "{'ADMode': 'ADMode_De"},
      {"malformed", "{'ADMode': 'ADMode_Demo',, }"},
      {"deeply nested", std::string(100000, '[') + std::string(100000, ']')},
      {"not an object", "['ADMode_Demo']"},
      {"only comments", "# nothing here\n# at all"},
  };
  for (const auto& c : cases) {
    server.Serve(kDocPath, Document());
    Download();
    ASSERT_EQ(Remote().adModeKey, "ADMode_Served");
    eng::LogCapture cap;
    server.Serve(kDocPath, c.body);
    // The launch query changes along with the bad body. Had the selection been skipped, the mode
    // would still be ADMode_Served from the good download above.
    Download("{'query': {'mailiang': 1}}");
    EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Error, "conf Error:")) << c.what;
    EXPECT_EQ(Remote().getConfig<std::string>("ADModeMaiLiang", ""), "ADMode_Paid") << c.what;
    EXPECT_EQ(Remote().adModeKey, "ADMode_Paid") << c.what << ": the selection runs on the kept document";
  }
}

// On a first start nothing was downloaded before: an unreadable answer
// leaves the built-in document, whose mode is the demo one.
TEST_F(RemoteConfigTest, AnUnreadableFirstDocumentSelectsTheBuiltInDemoMode) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"malformed", "{'ADMode': 'ADMode_Served',, }"},
      {"an HTML page", "<!DOCTYPE html><html><body><h1>Welcome to nginx!</h1></body></html>"},
  };
  for (const auto& [what, body] : cases) {
    ASSERT_TRUE(Remote().ApplyDocument(game::DefaultStrategyText())) << "back to a first start";
    eng::LogCapture cap;
    server.Serve(kDocPath, body);
    Download();
    EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Error, "conf Error:")) << what;
    EXPECT_EQ(Remote().adModeKey, "ADMode_Demo") << what;
    EXPECT_EQ(Remote().getAdConfig("home", ""), "customAd,rewardedAd,启动进入游戏广告") << what;
  }
}

TEST_F(RemoteConfigTest, BeforeAnyDownloadTheBuiltInDocumentHoldsTheDemoMode) {
  EXPECT_EQ(Remote().getConfig<int32_t>("TrackVideoCount", 0), 3) << "written as text in the document";
  EXPECT_EQ(Remote().getConfig<std::string>("Max_version", ""), "99.99.99");
  EXPECT_TRUE(Remote().adConf.empty()) << "placements before start-up show nothing";
  Remote().adConf = Remote().config["ADMode_Demo"];
  EXPECT_EQ(Remote().getAdConfig("home", ""), "customAd,rewardedAd,启动进入游戏广告");
  EXPECT_EQ(Remote().getAdConfig("interstitial", ""), "customAd,原项目自带原生广告");
}

TEST_F(RemoteConfigTest, AValueOfTheWrongKindGivesTheDefault) {
  eng::LogCapture cap;
  server.Serve(kDocPath, "{'TrackVideoCount': {'n': 3}, 'ADMode': 7, 'ADMode_Normal': {}}");
  Download();
  // The default equals the 3 inside the object, so this check alone proves little; the warning
  // below shows that the value was refused.
  EXPECT_EQ(Remote().getConfig<int32_t>("TrackVideoCount", 3), 3);
  EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Warning, "TrackVideoCount"));
  EXPECT_EQ(Remote().adModeKey, "7") << "a number names a mode by its text";
}

TEST_F(RemoteConfigTest, StalledAndTricklingServersGiveUpAtTheTimeoutWhileFramesRun) {
  Remote().documentLimits.connectTimeout = std::chrono::milliseconds(1000);
  Remote().documentLimits.totalTimeout = std::chrono::milliseconds(1500);
  for (const char* base : {"/stall/", "/trickle/"}) {
    eng::LogCapture cap;
    Settings().ConfigUrl = server.Url(base);
    adapter.SetLaunchOptions("{}");
    int frames = 0;
    eng::RoutineHandle handle = game::CoDelegator::Start(Remote().initConfig(adapter), "conf");
    const bool done = RunUntil(
        [&] {
          // RunUntil asks this once before each frame, so counting the calls counts the frames.
          // With a pause of about 2 ms a frame, a wait of 1500 ms leaves far more than 10, while a
          // blocking download would leave only a few.
          ++frames;
          return !game::CoDelegator::IsRunning(handle);
        },
        std::chrono::milliseconds(1500 + 1000));
    EXPECT_TRUE(done) << base << ": still waiting a second after the timeout";
    EXPECT_GT(frames, 10) << base << ": frames must keep running while the request is in flight";
    EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Error, "conf Error:")) << base;
    EXPECT_EQ(Remote().adModeKey, "ADMode_Normal") << base;
  }
}

TEST_F(RemoteConfigTest, TheShippedDocumentIsReadThroughAFileAddressUnderTheContentRoot) {
  // The set-up has already created the settings and given them the server's address. They must be
  // dropped so that the next use reads the file written below.
  game::SingletonRegistry::ResetAll();
  // Names with a space and Chinese stay one path segment each.
  WriteFile("settings/platform.json",
            R"({"ProjectName": "演示 Game", "PackageName": "com.test.demo", "ConfigUrl": "file:strategy/"})");
  WriteFile("strategy/演示 Game/com.test.demo.json", Document());
  EXPECT_TRUE(Settings().ConfigUrl.starts_with("file:///")) << Settings().ConfigUrl;
  EXPECT_TRUE(Settings().ConfigUrl.ends_with("/strategy/")) << Settings().ConfigUrl;
  Download();
  EXPECT_EQ(Remote().adModeKey, "ADMode_Served");
}

TEST_F(RemoteConfigTest, TheAreaLookUpRefusesAnAddressThatIsNotHttp) {
  eng::LogCapture cap;
  server.Serve("/通用区域屏蔽.json", "{'searchAddress': 'file:///etc/hostname'}");
  // This must run first: it fills commonConf, from which the area look-up takes searchAddress.
  ASSERT_TRUE(RunRoutine(Remote().requestCommonConfig(adapter)));
  ASSERT_TRUE(Remote().commonConf.is_object()) << "the common document was read";
  ASSERT_TRUE(RunRoutine(Remote().getCurArea()));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "areaConfig Error:searchAddress is not an http or https address"));
  EXPECT_TRUE(Remote().areaConfig.is_null());
}

}  // namespace
