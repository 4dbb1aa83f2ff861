/*
 * Follows one attribution report through its two requests. The routine takes uctrackid from the
 * launch query, asks the launch event server for a player count, and calls the attribution server
 * only if TrackPlayerCount divides that count. Most tests start the routine directly, while the
 * last one lets played videos start it through the platform manager.
 */
#include <gtest/gtest.h>

#include "core/time_mgr.h"
#include "engine/core/log.h"
#include "sdk_fixture.h"
#include "support/strategy_server.h"

namespace {

using nlohmann::json;
using sdktest::SdkFixture;
using testsupport::StrategyServer;

constexpr const char* kCountPath = "/api/launchEventUctrackCount";
constexpr const char* kCallbackPath = "/callback/appapi";

class UcTrackTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    // Both services share one test server, so the tests tell their requests apart by path.
    Settings().LaunchEventServer = server.Url();
    Settings().AttributionServer = server.Url();
    server.Serve(kCallbackPath, "{'code': 0}");
  }
  void Track(int type = 67) { ASSERT_TRUE(RunRoutine(Remote().trackUCEvent(type))); }

  StrategyServer server;
};

TEST_F(UcTrackTest, TheIdFromTheLaunchQueryTravelsEncodedAsOneValue) {
  // Sent unencoded, this id would break at each & and add its own type and event_time. The count
  // of three parameters below would then fail.
  const std::string id = "a&type=1&event_time=0 x=y";
  Remote().query = json{{"uctrackid", id}};
  server.Serve(kCountPath, "{'uctrack_count': 8}");
  eng::LogCapture cap;
  // Taken on both sides of the call, because the report's event_time is read somewhere between
  // them.
  const int64_t before = game::TimeMgr::GetTimeStamp(false);
  Track();
  const int64_t after = game::TimeMgr::GetTimeStamp(false);

  ASSERT_EQ(server.SeenAt(kCountPath).size(), 1u);
  auto calls = server.SeenAt(kCallbackPath);
  ASSERT_EQ(calls.size(), 1u);
  const auto& params = calls[0].params;
  EXPECT_EQ(params.size(), 3u) << calls[0].target;
  ASSERT_EQ(params.count("uctrackid"), 1u);
  EXPECT_EQ(params.find("uctrackid")->second, id);
  EXPECT_EQ(params.find("type")->second, "67");
  const int64_t eventTime = std::stoll(params.find("event_time")->second);
  EXPECT_GE(eventTime, before);
  EXPECT_LE(eventTime, after);
  EXPECT_NE(calls[0].target.find("uctrackid=a%26type%3D1%26event_time%3D0%20x%3Dy&"), std::string::npos)
      << calls[0].target;
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "响应内容:{'uctrack_count': 8}"));
  EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Info, "trackUCEvent url:" + server.Url(kCallbackPath) + "?"));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "响应内容:{'code': 0}"));
}

TEST_F(UcTrackTest, OnlyEveryTrackPlayerCountThPlayerIsReported) {
  struct Case {
    const char* count;
    json mode;
    bool reported;
  };
  // Reported means a remainder of 0: 8 with 4 is sent, 7 with 4 leaves 3 and is not. Signs do not
  // matter, so -12 with -4 is sent. With 0 as the divisor only a count of 0 is sent. Numbers
  // written as text are accepted, and an answer without a readable count sends nothing.
  const Case cases[] = {
      {"{'uctrack_count': 8}", json::object(), true},  // the default 4
      {"{'uctrack_count': 7}", json::object(), false},
      {"{'uctrack_count': '9'}", json{{"TrackPlayerCount", 3}}, true},
      {"{'uctrack_count': 3}", json{{"TrackPlayerCount", 0}}, false},
      {"{'uctrack_count': 0}", json{{"TrackPlayerCount", 0}}, true},
      {"{'uctrack_count': -12}", json{{"TrackPlayerCount", -4}}, true},
      {"{'uctrack_count': -9}", json{{"TrackPlayerCount", 4}}, false},
      // The lowest count with -1 traps a plain remainder; -1 divides every count.
      {"{'uctrack_count': -9223372036854775808}", json{{"TrackPlayerCount", -1}}, true},
      {"{'uctrack_count': '-9223372036854775808'}", json{{"TrackPlayerCount", "-1"}}, true},
      {"{'uctrack_count': 9223372036854775807}", json{{"TrackPlayerCount", -1}}, true},
      {"{'uctrack_count': -9223372036854775808}", json{{"TrackPlayerCount", 1}}, true},
      {"{'uctrack_count': -9223372036854775808}", json{{"TrackPlayerCount", -2147483648}}, true},
      {"{'uctrack_count': -9223372036854775808}", json{{"TrackPlayerCount", 3}}, false},
      {"{'uctrack_count': 9223372036854775806}", json{{"TrackPlayerCount", 2147483647}}, true},
      {"{'uctrack_count': 9223372036854775807}", json{{"TrackPlayerCount", 2147483647}}, false},
      {"{'uctrack_count': -9223372036854775808}", json{{"TrackPlayerCount", 0}}, false},
      {"{'other': 4}", json::object(), false},
      {"not json", json::object(), false},
  };
  Remote().query = json{{"uctrackid", "u1"}};
  size_t reports = 0;
  for (const auto& c : cases) {
    server.Serve(kCountPath, c.count);
    Remote().adConf = c.mode;
    Track();
    const size_t now = server.SeenAt(kCallbackPath).size();
    // The server keeps the requests of earlier rows, so only the growth since the last row counts.
    EXPECT_EQ(now - reports, c.reported ? 1u : 0u) << c.count << " with " << c.mode.dump();
    reports = now;
  }
}

TEST_F(UcTrackTest, APlayerNotFromTheCampaignAndAnUnreachableServerSendNothingFurther) {
  {
    eng::LogCapture cap;
    Remote().query = json{{"mailiang", 1}};
    Track();
    EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "当前用户来源不是UC"));
    // Without uctrackid the routine ends before its first request, so even the count is not asked
    // for.
    EXPECT_TRUE(server.Seen().empty());
  }
  {
    eng::LogCapture cap;
    testsupport::RefusingPort refusing;
    // Only the count server is out of reach. The attribution server still answers, so its empty
    // record shows that the routine stopped after the failed count.
    Settings().LaunchEventServer = refusing.Url();
    Remote().query = json{{"uctrackid", "u1"}};
    Track();
    EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Error, "请求失败："));
    EXPECT_TRUE(server.SeenAt(kCallbackPath).empty());
  }
}

TEST_F(UcTrackTest, TheReportStartsWithTheConfiguredVideo) {
  Remote().query = json{{"uctrackid", "u1"}};
  // A count of 4 passes the default divisor of 4, so the callback request follows.
  server.Serve(kCountPath, "{'uctrack_count': 4}");
  Platform().showVideo({});
  Platform().showVideo({});
  // False is the wanted result here: 300 ms of frames passed without a request.
  EXPECT_FALSE(RunUntil([&] { return !server.Seen().empty(); }, std::chrono::milliseconds(300)))
      << "no report before the third video";
  Platform().showVideo({});
  EXPECT_TRUE(RunUntil([&] { return !server.SeenAt(kCallbackPath).empty(); }));
  Platform().showVideo({});
  // The condition never holds, so this just lets frames run and gives a second report time to show
  // up before the count is checked.
  RunUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(server.SeenAt(kCountPath).size(), 1u) << "one report per run";
}

}  // namespace
