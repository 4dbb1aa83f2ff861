#pragma once
// The remote ad strategy: the document fetched at start-up, the ad mode
// chosen from it for this player, the launch query, and the install
// attribution report.
//
// The document is read leniently (single-quoted keys and strings) after
// every "#" and the rest of its line are removed. Keys starting with "!!"
// are explanations for the people who edit it. A download that fails keeps
// the built-in document and selects its empty "ADMode_Normal"; a document
// that does not parse keeps the previous one.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/net/http_client.h"
#include "sdk/json_value.h"

namespace game {

class AdapterBase;

class RemoteConfig : public Singleton<RemoteConfig> {
 public:
  RemoteConfig();
  ~RemoteConfig();

  // Base address of the configuration repository (a setting, ends with "/").
  static std::string ConfigUrl();
  // -1 when a is older or either is not a version, 0 equal, 1 newer; see
  // the .cpp for the accepted forms.
  static int CompareVersion(std::string_view a, std::string_view b);

  nlohmann::json commonConf;  // null until requested
  nlohmann::json config;      // the strategy document
  nlohmann::json adConf = nlohmann::json::object();
  nlohmann::json query;       // the launch query object, null when absent
  nlohmann::json areaConfig;  // null until requested
  // The key of config that adConf came from.
  std::string adModeKey;

  // Bounds of the downloads: the strategy and area documents, and the two
  // short attribution answers.
  eng::HttpLimits documentLimits;
  eng::HttpLimits reportLimits;

  eng::Routine initConfig(AdapterBase& adapter);
  eng::Routine requestADConfig(AdapterBase& adapter);
  eng::Routine requestCommonConfig(AdapterBase& adapter);
  eng::Routine getCurArea();
  eng::Routine trackUCEvent(int type);

  template <class T>
  T getConfig(std::string_view key, T defaultValue) const {
    return Lookup(config, key, std::move(defaultValue));
  }
  template <class T>
  T getAdConfig(std::string_view key, T defaultValue) const {
    return Lookup(adConf, key, std::move(defaultValue));
  }
  std::string getAdConfig(std::string_view key, const char* defaultValue) const {
    return getAdConfig<std::string>(key, defaultValue);
  }
  std::string ConfigStr() const { return config.dump(); }

  // Replaces config with a downloaded document; false (config kept, the
  // error logged as "conf Error:") when it does not parse to an object.
  bool ApplyDocument(std::string_view text);
  // Chooses adConf for this app version and launch query.
  void SelectMode();

  eng::HttpClient& Client();

 private:
  template <class T>
  static T Lookup(const nlohmann::json& doc, std::string_view key, T defaultValue) {
    if (!doc.is_object()) return defaultValue;
    auto it = doc.find(key);
    if (it == doc.end()) return defaultValue;
    if (auto value = JsonAs<T>(*it)) return *value;
    eng::LogWarning("conf value of " + std::string(key) + " has the wrong kind, default used");
    return defaultValue;
  }
  eng::HttpRequest DocumentRequest(std::string url) const;
  static bool ParseDocument(std::string_view text, const char* errorPrefix, nlohmann::json& out);

  std::unique_ptr<eng::HttpClient> client_;
};

// The built-in strategy document, in the form a server sends it.
std::string_view DefaultStrategyText();

}  // namespace game
