// The install-attribution report: after the configured number of rewarded
// videos, a player who came through the UC campaign (a "uctrackid" in the
// launch query) is counted on the publisher's server, and every
// TrackPlayerCount-th such player is reported to the attribution service.
#include <fmt/format.h>

#include "core/time_mgr.h"
#include "engine/net/lenient_json_reader.h"
#include "engine/net/url.h"
#include "sdk/http_fetch.h"
#include "sdk/platform_config.h"
#include "sdk/remote_config.h"

namespace game {
namespace {

eng::HttpRequest ReportRequest(std::string url, const eng::HttpLimits& limits) {
  eng::HttpRequest request;
  request.url = std::move(url);
  request.limits = limits;
  return request;
}

// Whether the n-th counted player is one to report: n is a multiple of m
// (m = 0 reports only a count of 0). Both numbers come from servers: -1
// divides every count, and asking the processor would trap on the lowest
// one (its quotient does not fit).
bool IsReported(int64_t n, int32_t m) {
  if (m == 0) return n == 0;
  if (m == -1) return true;
  return n % m == 0;
}

}  // namespace

eng::Routine RemoteConfig::trackUCEvent(int type) {
  if (!query.is_object() || !query.contains("uctrackid")) {
    eng::LogError("当前用户来源不是UC");
    co_return;
  }
  const PlatformConfig& settings = PlatformConfig::Instance();
  if (settings.LaunchEventServer.empty()) {
    eng::LogError("请求失败：no launch-event server is set");
    co_return;
  }
  auto count = std::make_shared<FetchResult>();
  eng::Routine askCount = Fetch(
      Client(), ReportRequest(eng::BuildUrl(settings.LaunchEventServer, "/api/launchEventUctrackCount"), reportLimits),
      count);
  co_await std::move(askCount);
  if (!count->response.Ok()) {
    eng::LogError("请求失败：" + count->response.errorText);
    co_return;
  }
  eng::LogInfo("响应内容:" + count->response.body);
  eng::JsonReadResult read = eng::ReadLenientJson(count->response.body);
  if (!read.ok || !read.value.is_object() || !read.value.contains("uctrack_count")) co_return;
  std::optional<int64_t> n = JsonToLong(read.value["uctrack_count"]);
  if (!n || !IsReported(*n, getAdConfig<int32_t>("TrackPlayerCount", 4))) co_return;

  if (settings.AttributionServer.empty()) {
    eng::LogError("请求失败：no attribution service is set");
    co_return;
  }
  // The id comes from the launch options, which anyone can write: encoded,
  // it can only ever be the value of its own parameter.
  const nlohmann::json& id = query.at("uctrackid");
  std::string idText = JsonToText(id).value_or(id.dump());
  std::string url = eng::BuildUrl(settings.AttributionServer, "/callback/appapi",
                                  {{"uctrackid", idText},
                                   {"type", std::to_string(type)},
                                   {"event_time", std::to_string(TimeMgr::GetTimeStamp(false))}});
  eng::LogInfo("trackUCEvent url:" + url);
  auto report = std::make_shared<FetchResult>();
  eng::Routine send = Fetch(Client(), ReportRequest(url, reportLimits), report);
  co_await std::move(send);
  if (report->response.Ok())
    eng::LogInfo("响应内容:" + report->response.body);
  else
    eng::LogError("请求失败：" + report->response.errorText);
}

}  // namespace game
