#pragma once
// The platform settings record: the publisher's identifiers, the ad SDK's
// unit ids and the three service addresses. Read once from the settings file
// content/settings/platform.json (every field optional; a missing or broken
// file leaves the built-in values and logs why). The game only reads it.
//
// AppKey and AppSecret are credentials: nothing in the game logs them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"

namespace game {

struct PlatformConfig : Singleton<PlatformConfig> {
  // The settings file under the content root.
  static constexpr std::string_view kSettingsPath = "settings/platform.json";

  // Loads the settings file of the current content root.
  PlatformConfig();

  std::string ProjectID;
  std::string ProjectName;
  std::string ProjectNameEn;
  std::string VersionName = "1.0.1";
  // Build number shown by the version label; today's date (yyyyMMdd) when
  // the settings do not give one.
  int32_t VersionCode = 0;
  std::string OperatingCompany;
  std::string OperatingCompanyEmail;
  std::string OperatingCompanyAddr;
  std::string Author;
  std::string AuthorNumber;
  std::string PackageName;
  std::vector<std::string> RewardedId;
  std::vector<std::string> BannerId;
  std::vector<std::string> InterstitialId;
  std::vector<std::string> CustomId;
  std::string AppId;
  std::string AppKey;
  std::string AppSecret;
  std::string AdAppId;

  // Base address of the configuration repository, ending with "/". A
  // "file:" address without a leading "/" is relative to the content root
  // (the shipped demo strategy); it is made absolute on loading.
  std::string ConfigUrl = "file:strategy/";
  // The publisher's launch-event counter (scheme, host, port).
  std::string LaunchEventServer;
  // The install-attribution service (scheme, host, port).
  std::string AttributionServer;
  // The publisher's package server (the phone maker's privacy-policy page).
  std::string PackageServer;

  // How the game sells premium products: "None" (nothing is offered),
  // "Purchase" (through the store) or "Video" (for a watched rewarded video).
  std::string IAPType = "None";
  // The desktop's simulated store: milliseconds before it answers (0 to
  // 60,000) and its answer ("Success", "Cancel", "Fail" or "Pending").
  int32_t PurchaseLatencyMs = 1500;
  std::string PurchaseOutcome = "Success";
  // The ad SDK of this build: "vivo" (the phone maker's, through the Java
  // bridge; on the desktop its simulation) or "base" (the log-only stand-in).
  std::string AdSdk = "vivo";
  // The desktop's Java runtime for the ad SDK's simulation: a libjvm.so or a
  // Java home, tried before $JAVA_HOME and /usr/lib/jvm (empty: not set).
  std::string JavaRuntime;
  // The WeChat app id every ad request carries, and the ad SDK's debug mode.
  std::string WxAppId = "传入自己的微信appid";
  bool AdSdkDebug = true;
  // The desktop simulation of the ad SDK: load time, share of requests that
  // find an advertisement (0-100), and the length of the full-screen ads.
  int32_t SimLatencyMs = 600;
  int32_t SimFillPercent = 100;
  int32_t SimVideoSeconds = 15;
  int32_t SimInterstitialSeconds = 5;

  // The project's name in configuration paths: ProjectNameEn, else ProjectName.
  const std::string& ProjectPathName() const { return ProjectNameEn.empty() ? ProjectName : ProjectNameEn; }

  // Reads the fields present in JSON text; false with the reason in error
  // when the text is not a JSON object (nothing is changed then).
  bool LoadText(std::string_view text, std::string& error);
  // Reads a settings file; relative "file:" addresses resolve against
  // contentRoot.
  bool LoadFile(const std::filesystem::path& file, const std::filesystem::path& contentRoot, std::string& error);
};

// "file:" + the absolute folder, percent-encoded, ending with "/".
std::string FileUrlOf(const std::filesystem::path& folder);

}  // namespace game
