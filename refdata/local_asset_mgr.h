#pragma once
// The one place that turns a short content name into a packaged path, loads
// it and logs the fixed failure line when nothing of the right kind is there.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "engine/content/content.h"

namespace game {

using AssetOpt = std::optional<eng::Asset>;

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr std::string_view basic_ui = "ui/";
  static constexpr std::string_view basic_refdata = "refdata/";
  static constexpr std::string_view basic_music = "Sound/";

  void Init() {}
  void Clear() {}

  // Calls back at once, before returning, also when the table is missing.
  void Load_RefData(std::string_view name, const std::function<void(const AssetOpt&)>& callback);
  AssetOpt Load_UI(std::string_view name);
  AssetOpt Load_Prefab(std::string_view name);
  AssetOpt Load_UIPrefab(std::string_view name);
  AssetOpt Load_UISprite(std::string_view pack, std::string_view name);
  AssetOpt Load_Music(std::string_view name);
  AssetOpt Load_Asset(std::string_view path, std::string_view name, eng::AssetKind kind);

 private:
  static AssetOpt LoadOrLog(const std::string& path, eng::AssetKind kind, const std::string& failure);
};

}  // namespace game
