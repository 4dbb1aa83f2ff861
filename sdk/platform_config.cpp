/*
 * Builds the settings record by laying a JSON file over built-in values. The constructor gives the
 * file under the content root to LoadFile, which passes its text to LoadText, where one Read
 * overload per field type copies each key that is present and of the right kind. A bad field
 * therefore costs only itself, while text that is not a JSON object fails before the first field
 * is touched. Given a content root, a relative file address is made absolute whether or not the
 * file loaded.
 */
#include "sdk/platform_config.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/net/lenient_json_reader.h"
#include "engine/net/url.h"

namespace game {
namespace {

using nlohmann::json;

int32_t TodayAsNumber() {
  eng::DateTime today = eng::GetClock().LocalToday();
  // Month and day take two decimal digits each, so month 4, day 9 ends in 0409 and a later day
  // gives a larger number.
  return today.Year() * 10000 + today.Month() * 100 + today.Day();
}

// Field readers: a field of the wrong kind keeps its value and is named in a
// warning (never its content, which may be a credential).
void Read(const json& doc, const char* key, std::string& out) {
  auto it = doc.find(key);
  // An absent key is normal, since every field is optional, so it passes without a warning.
  if (it == doc.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else
    eng::LogWarning(fmt::format("PlatformConfig: {} is not a text", key));
}

// A whole number beyond 32 bits is refused, not wrapped: an unsigned one is
// compared as unsigned (2^64-1 must not read as -1).
void Read(const json& doc, const char* key, int32_t& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  // Stricter than JsonToInt: 3.0 and "3" are both refused here.
  if (!it->is_number_integer()) {
    eng::LogWarning(fmt::format("PlatformConfig: {} is not a whole number", key));
    return;
  }
  const bool inRange = it->is_number_unsigned()
                           ? it->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                           : it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX;
  if (inRange)
    out = static_cast<int32_t>(it->get<int64_t>());
  else
    eng::LogWarning(fmt::format("PlatformConfig: {} is out of range ({} to {}), {} kept", key, INT32_MIN,
                                INT32_MAX, out));
}

void Read(const json& doc, const char* key, bool& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (it->is_boolean())
    out = it->get<bool>();
  else
    eng::LogWarning(fmt::format("PlatformConfig: {} is not true or false", key));
}

void Read(const json& doc, const char* key, std::vector<std::string>& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  // Gathered aside and moved over only when each element is a text, so ["a", 5] leaves the old
  // list whole instead of half replaced.
  std::vector<std::string> ids;
  bool ok = it->is_array();
  if (ok)
    for (const auto& v : *it) {
      if (!v.is_string()) {
        ok = false;
        break;
      }
      ids.push_back(v.get<std::string>());
    }
  if (ok)
    out = std::move(ids);
  else
    eng::LogWarning(fmt::format("PlatformConfig: {} is not a list of texts", key));
}

bool IsRelativeFileUrl(std::string_view url) { return url.starts_with("file:") && !url.starts_with("file:/"); }

}  // namespace

std::string FileUrlOf(const std::filesystem::path& folder) {
  std::string url = "file://";
  for (const auto& part : std::filesystem::absolute(folder).lexically_normal()) {
    std::string segment = part.string();
    // Iterating a path yields its root directory as "/" and a trailing slash as an empty name;
    // skipping both avoids doubled slashes.
    if (segment == "/" || segment.empty()) continue;
    url.push_back('/');
    url += eng::PercentEncode(segment);
  }
  url += "/";
  return url;
}

PlatformConfig::PlatformConfig() {
  // Set before the file is read, so a VersionCode in the settings replaces the date.
  VersionCode = TodayAsNumber();
  const auto& content = eng::GetContent();
  // Without a root there is nothing to resolve against either, so ConfigUrl stays relative in this
  // case.
  if (!content.HasRoot()) {
    eng::LogWarning("PlatformConfig: no content root, built-in settings used");
    return;
  }
  std::string error;
  if (!LoadFile(content.Root() / kSettingsPath, content.Root(), error))
    eng::LogError(fmt::format("PlatformConfig: {} not loaded ({}), built-in settings used", kSettingsPath, error));
  // Has work to do only when LoadFile failed and left the built-in address; after a success the
  // address is no longer relative.
  if (IsRelativeFileUrl(ConfigUrl)) ConfigUrl = FileUrlOf(content.Root()) + ConfigUrl.substr(5);
}

bool PlatformConfig::LoadText(std::string_view text, std::string& error) {
  eng::JsonReadResult read = eng::ReadLenientJson(text);
  if (!read.ok) {
    error = read.error;
    return false;
  }
  const json& doc = read.value;
  if (!doc.is_object()) {
    error = "the settings are not a JSON object";
    return false;
  }
  Read(doc, "ProjectID", ProjectID);
  Read(doc, "ProjectName", ProjectName);
  Read(doc, "ProjectNameEn", ProjectNameEn);
  Read(doc, "VersionName", VersionName);
  Read(doc, "VersionCode", VersionCode);
  Read(doc, "OperatingCompany", OperatingCompany);
  Read(doc, "OperatingCompanyEmail", OperatingCompanyEmail);
  Read(doc, "OperatingCompanyAddr", OperatingCompanyAddr);
  Read(doc, "Author", Author);
  Read(doc, "AuthorNumber", AuthorNumber);
  Read(doc, "PackageName", PackageName);
  Read(doc, "RewardedId", RewardedId);
  Read(doc, "BannerId", BannerId);
  Read(doc, "InterstitialId", InterstitialId);
  Read(doc, "CustomId", CustomId);
  Read(doc, "AppId", AppId);
  Read(doc, "AppKey", AppKey);
  Read(doc, "AppSecret", AppSecret);
  Read(doc, "AdAppId", AdAppId);
  Read(doc, "ConfigUrl", ConfigUrl);
  Read(doc, "IAPType", IAPType);
  Read(doc, "PurchaseLatencyMs", PurchaseLatencyMs);
  Read(doc, "PurchaseOutcome", PurchaseOutcome);
  Read(doc, "LaunchEventServer", LaunchEventServer);
  Read(doc, "AttributionServer", AttributionServer);
  Read(doc, "PackageServer", PackageServer);
  Read(doc, "AdSdk", AdSdk);
  Read(doc, "JavaRuntime", JavaRuntime);
  Read(doc, "WxAppId", WxAppId);
  Read(doc, "AdSdkDebug", AdSdkDebug);
  Read(doc, "SimLatencyMs", SimLatencyMs);
  Read(doc, "SimFillPercent", SimFillPercent);
  Read(doc, "SimVideoSeconds", SimVideoSeconds);
  Read(doc, "SimInterstitialSeconds", SimInterstitialSeconds);
  return true;
}

bool PlatformConfig::LoadFile(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
                              std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the file cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!LoadText(text.str(), error)) return false;
  if (IsRelativeFileUrl(ConfigUrl)) ConfigUrl = FileUrlOf(contentRoot) + ConfigUrl.substr(5);
  return true;
}

}  // namespace game
