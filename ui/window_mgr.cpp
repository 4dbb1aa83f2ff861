#include "ui/window_mgr.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "refdata/local_asset_mgr.h"
#include "ui/ui_root_two_d.h"

namespace game {

namespace {

const char* kWindowNull = "open window fail window is null ";

}  // namespace

void WindowMgr::Clear() {
  allList.clear();
  openList.clear();
  maskItemViewList.clear();
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
  if (auto it = allList.find(name); it != allList.end()) {
    if (it->second.failed) return nullptr;
    // A window lives for the whole run; one freed with its scene (tests,
    // a scene cleared by hand) is made again rather than handed out dead.
    if (BaseWindow* w = it->second.window.Get()) return w;
  }
  BaseWindow* window = InstantiateWin(name);
  Entry& entry = allList[std::string(name)];
  entry.window = window ? eng::MakeWeak(*window) : eng::WeakRef<BaseWindow>();
  entry.failed = window == nullptr;
  return window;
}

BaseWindow* WindowMgr::InstantiateWin(std::string_view name) {
  AssetOpt asset = LocalAssetMgr::Instance().Load_UI(name);
  if (!asset) {
    eng::LogError(fmt::format("无法获得窗口{0}资源！", name));
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(asset->logicalPath);
  if (!go) {
    eng::LogError(fmt::format("无法获得窗口{0}资源！", name));
    return nullptr;
  }
  go->SetName("Win_" + std::string(name));
  go->SetActive(false);
  BaseWindow* window = go->GetComponent<BaseWindow>();
  if (!window) {
    eng::LogError("预制上没有挂对应的脚本:" + std::string(name));
    // Nothing can ever reach the object again.
    go->Destroy();
    return nullptr;
  }
  WinSetParent(*window);
  return window;
}

void WindowMgr::WinSetParent(BaseWindow& window) {
  UIRootTwoD* root = UIRootTwoD::Ensure();
  if (root) root->SortWindow(window.GetTransform(), window.windowInfo().windowType);
}

void WindowMgr::OpenWindow(std::string_view name) {
  BaseWindow* window = GetWindow(name);
  if (!window) {
    eng::LogError(kWindowNull + std::string(name));
    return;
  }
  if (window->hasOpen) return;
  if (const int group = window->windowInfo().group; group != 0) CloseGroupWindow(group);
  openList.emplace_back(name);
  window->GetTransform().SetAsLastSibling();
  window->DoOpen();
}

void WindowMgr::CloseWindow(std::string_view name) {
  BaseWindow* window = GetWindow(name);
  if (!window) {
    eng::LogError(kWindowNull + std::string(name));
    return;
  }
  if (!window->hasOpen) return;
  if (auto it = std::find(openList.begin(), openList.end(), name); it != openList.end()) openList.erase(it);
  window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
  // A copy: each close takes its name out of openList.
  const std::vector<std::string> open = openList;
  for (const std::string& name : open) {
    auto it = allList.find(name);
    if (it == allList.end()) continue;
    BaseWindow* window = it->second.window.Get();
    if (window && window->windowInfo().group == group) window->CloseWindow();
  }
}

std::shared_ptr<MaskItemView> WindowMgr::GetMaskView(eng::Transform& window) {
  // Masks whose object went with a cleared scene cannot be placed again.
  std::erase_if(maskItemViewList, [](const auto& m) { return !m->ItemGO.Alive(); });
  std::shared_ptr<MaskItemView> found;
  for (const auto& m : maskItemViewList) {
    if (m->State == UIMaskState::None) {
      found = m;
      break;
    }
  }
  if (!found) {
    AssetOpt asset = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
    eng::GameObject* go = asset ? eng::Instantiate(asset->logicalPath) : nullptr;
    if (!go) return nullptr;
    found = std::make_shared<MaskItemView>(*go);
    maskItemViewList.push_back(found);
  }
  found->SetData(window);
  return found;
}

bool WindowMgr::IsOpen(std::string_view name) const {
  return std::find(openList.begin(), openList.end(), name) != openList.end();
}

void WindowMgr::Update(const eng::Time& time) {
  // Reused from frame to frame, so a steady frame allocates nothing.
  ticking_.clear();
  for (const auto& [name, entry] : allList) {
    BaseWindow* w = entry.window.Get();
    if (w && w->Owner().ActiveInHierarchy() && !w->Owner().Destroying()) ticking_.push_back(entry.window);
  }
  // A window's tick may open or close others; each is checked again.
  for (const auto& ref : ticking_) {
    BaseWindow* w = ref.Get();
    if (w && w->Owner().ActiveInHierarchy()) w->Tick(static_cast<float>(time.Delta()));
  }
}

}  // namespace game
