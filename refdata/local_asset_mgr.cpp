/*
 * Builds a content path from a fixed folder and a short name, then loads it through LoadOrLog,
 * which asks for one asset kind. A failed load is logged there and comes back as an empty
 * optional, so callers must test the result before using it.
 */
#include "refdata/local_asset_mgr.h"

#include "engine/core/log.h"

namespace game {

AssetOpt LocalAssetMgr::LoadOrLog(const std::string& path, eng::AssetKind kind, const std::string& failure) {
  auto asset = eng::GetContent().Load(path, kind);
  if (!asset) eng::LogError(failure);
  return asset;
}

// The callback also runs with an empty optional after a failure, so it must handle that case; an
// empty callback is skipped.
void LocalAssetMgr::Load_RefData(std::string_view name, const std::function<void(const AssetOpt&)>& callback) {
  std::string path = std::string(basic_refdata) + std::string(name);
  auto asset = LoadOrLog(path, eng::AssetKind::Text, "Failed Load_RefData from " + path);
  if (callback) callback(asset);
}

// The name comes without its prefix: "Shop" loads "ui/Win_Shop".
AssetOpt LocalAssetMgr::Load_UI(std::string_view name) {
  std::string path = std::string(basic_ui) + "Win_" + std::string(name);
  return LoadOrLog(path, eng::AssetKind::Template, "Failed UIPrb_Local from " + path);
}

// "Coin" loads "Prefab/Coin" here but "ui/Prefab/Coin" in Load_UIPrefab.
AssetOpt LocalAssetMgr::Load_Prefab(std::string_view name) {
  std::string path = "Prefab/" + std::string(name);
  return LoadOrLog(path, eng::AssetKind::Template, "Failed Load_UIPrefab from " + path);
}

AssetOpt LocalAssetMgr::Load_UIPrefab(std::string_view name) {
  std::string path = std::string(basic_ui) + "Prefab/" + std::string(name);
  return LoadOrLog(path, eng::AssetKind::Template, "Failed Load_UIPrefab from " + path);
}

AssetOpt LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) {
  std::string path = "Atlas/" + std::string(pack) + "/" + std::string(name);
  return LoadOrLog(path, eng::AssetKind::Sprite, "Load_UISprite: sprite = " + path + ", failed!");
}

AssetOpt LocalAssetMgr::Load_Music(std::string_view name) {
  std::string path = std::string(basic_music) + std::string(name);
  return LoadOrLog(path, eng::AssetKind::Audio, "Failed Load_Music from " + path);
}

// The slash is added here, so path is given without one at its end.
AssetOpt LocalAssetMgr::Load_Asset(std::string_view path, std::string_view name, eng::AssetKind kind) {
  std::string full = std::string(path) + "/" + std::string(name);
  return LoadOrLog(full, kind, "Failed Load_Asset from " + full);
}

}  // namespace game
