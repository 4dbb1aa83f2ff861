/*
 * Downloads JSON documents and turns them into the settings that getConfig and getAdConfig read.
 * initConfig stores the launch query first, then requestADConfig fetches the strategy into config
 * and SelectMode copies one of its sections to adConf; the query has to be there by then because
 * it can decide the section. requestCommonConfig must have finished before getCurArea, which takes
 * its address from commonConf. The downloads share one client, and their text goes through
 * ParseDocument, which writes its target only on success.
 */
#include "sdk/remote_config.h"

#include <vector>

#include "engine/core/parse_number.h"
#include "engine/net/lenient_json_reader.h"
#include "sdk/adapter_base.h"
#include "sdk/http_fetch.h"
#include "sdk/platform_config.h"

namespace game {
namespace {

using nlohmann::json;

// One version part as a whole number: optional blanks around it and an
// optional sign, nothing else.
bool ParsePart(std::string_view s, int32_t& out) { return eng::ParseWholeNumber(s, out); }

// Major, minor and patch; missing parts count 0, parts after the third are
// not looked at.
bool ParseVersion(std::string_view text, int32_t (&parts)[3]) {
  parts[0] = parts[1] = parts[2] = 0;
  for (int i = 0; i < 3; ++i) {
    size_t dot = text.find('.');
    if (!ParsePart(text.substr(0, dot), parts[i])) return false;
    if (dot == std::string_view::npos) return true;
    text.remove_prefix(dot + 1);
  }
  return true;
}

}  // namespace

RemoteConfig::RemoteConfig() {
  // The game waits on the loading screen for the strategy: a server that
  // stalls holds it at most this long.
  documentLimits.totalTimeout = std::chrono::seconds(8);
  documentLimits.maxBodyBytes = 1024 * 1024;
  reportLimits.maxBodyBytes = 64 * 1024;
  reportLimits.totalTimeout = std::chrono::seconds(10);
  // An empty object stands in if the built-in text fails to parse, so lookups still find an object
  // and return their defaults.
  if (!ParseDocument(DefaultStrategyText(), "conf Error:", config)) config = json::object();
}

RemoteConfig::~RemoteConfig() = default;

std::string RemoteConfig::ConfigUrl() { return PlatformConfig::Instance().ConfigUrl; }

int RemoteConfig::CompareVersion(std::string_view a, std::string_view b) {
  int32_t va[3], vb[3];
  if (!ParseVersion(a, va) || !ParseVersion(b, vb)) return -1;
  // Parts are compared as numbers from the left and the first difference decides: "1.10" is newer
  // than "1.9" because 10 > 9, although it sorts lower as text.
  for (int i = 0; i < 3; ++i) {
    if (va[i] > vb[i]) return 1;
    if (va[i] < vb[i]) return -1;
  }
  return 0;
}

eng::HttpClient& RemoteConfig::Client() {
  if (!client_) client_ = std::make_unique<eng::HttpClient>();
  return *client_;
}

eng::HttpRequest RemoteConfig::DocumentRequest(std::string url) const {
  eng::HttpRequest request;
  request.url = std::move(url);
  request.headers = {{"Content-Type", "text/plain"}};
  request.limits = documentLimits;
  return request;
}

bool RemoteConfig::ParseDocument(std::string_view text, const char* errorPrefix, json& out) {
  eng::JsonReadResult read = eng::ReadLenientJson(eng::StripHashComments(text));
  if (!read.ok) {
    eng::LogError(errorPrefix + read.error);
    return false;
  }
  if (!read.value.is_object()) {
    eng::LogError(std::string(errorPrefix) + "the document is not a JSON object");
    return false;
  }
  // Reached only after both checks, so a failed read leaves the caller's previous document
  // untouched.
  out = std::move(read.value);
  return true;
}

bool RemoteConfig::ApplyDocument(std::string_view text) { return ParseDocument(text, "conf Error:", config); }

// The order is the priority: a version under check wins over a test version, and both win over the
// launch query. CompareVersion gives -1 for text that is not a version, so such an entry never
// matches.
void RemoteConfig::SelectMode() {
  const std::string& version = PlatformConfig::Instance().VersionName;
  if (CompareVersion(getConfig<std::string>("Check_version", ""), version) == 0)
    adModeKey = "ADMode_Check";
  else if (CompareVersion(getConfig<std::string>("Test_version", ""), version) == 0)
    adModeKey = "ADMode_Test";
  else if (query.is_object() && query.contains("mailiang"))
    adModeKey = getConfig<std::string>("ADModeMaiLiang", "");
  else
    adModeKey = getConfig<std::string>("ADMode", "");
  auto it = config.find(adModeKey);
  // This is a copy, so replacing config later does not change adConf until SelectMode runs again.
  // A missing section becomes an empty object, and getAdConfig then returns the caller's defaults.
  adConf = it != config.end() && it->is_object() ? *it : json::object();
  eng::LogInfo("ad mode: " + adModeKey);
}

eng::Routine RemoteConfig::initConfig(AdapterBase& adapter) {
  eng::LogError("当前游戏版本号:" + PlatformConfig::Instance().VersionName);
  const std::string options = adapter.getLaunchOptions();
  eng::LogInfo("LaunchOptions string:" + options);
  // Cleared before parsing, so launch options without a query do not leave the one from an earlier
  // call in force.
  query = nullptr;
  eng::JsonReadResult read = eng::ReadLenientJson(options);
  if (read.ok && read.value.is_object()) {
    auto it = read.value.find("query");
    if (it != read.value.end() && it->is_object()) {
      query = *it;
      eng::LogInfo("启动参数query:" + query.dump());
    }
  }
  eng::Routine request = requestADConfig(adapter);
  co_await std::move(request);
}

eng::Routine RemoteConfig::requestADConfig(AdapterBase& adapter) {
  auto result = std::make_shared<FetchResult>();
  eng::Routine fetch = Fetch(Client(), DocumentRequest(adapter.getConfigUrl()), result);
  co_await std::move(fetch);
  if (result->response.Ok()) {
    ApplyDocument(result->response.body);
    // Runs even if the downloaded text was rejected; the mode is then chosen from the document
    // that was kept.
    SelectMode();
    co_return;
  }
  eng::LogError("conf Error:" + result->response.errorText);
  adModeKey = "ADMode_Normal";
  auto it = config.find(adModeKey);
  adConf = it != config.end() && it->is_object() ? *it : json::object();
}

eng::Routine RemoteConfig::requestCommonConfig(AdapterBase& adapter) {
  auto result = std::make_shared<FetchResult>();
  eng::Routine fetch = Fetch(Client(), DocumentRequest(adapter.getCommonUrl()), result);
  co_await std::move(fetch);
  if (!result->response.Ok()) {
    eng::LogError("commonConf Error:" + result->response.errorText);
    co_return;
  }
  ParseDocument(result->response.body, "commonConf Error:", commonConf);
}

eng::Routine RemoteConfig::getCurArea() {
  std::string address;
  if (commonConf.is_object())
    if (auto it = commonConf.find("searchAddress"); it != commonConf.end() && it->is_string()) address = *it;
  // Covers a common document that was not loaded, has no searchAddress or holds something other
  // than a string there.
  if (address.empty()) {
    eng::LogError("areaConfig Error:no searchAddress in the common document");
    co_return;
  }
  // The address comes from a downloaded document: never let it read a
  // local file through the client's file: support.
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    eng::LogError("areaConfig Error:searchAddress is not an http or https address");
    co_return;
  }
  auto result = std::make_shared<FetchResult>();
  eng::Routine fetch = Fetch(Client(), DocumentRequest(address), result);
  co_await std::move(fetch);
  if (!result->response.Ok()) {
    eng::LogError("areaConfig Error:" + result->response.errorText);
    co_return;
  }
  ParseDocument(result->response.body, "areaConfig Error:", areaConfig);
}

}  // namespace game
