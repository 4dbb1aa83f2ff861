#include "refdata/object_pool.h"

#include <algorithm>

#include "engine/scene/template_library.h"
#include "refdata/local_asset_mgr.h"

namespace game {

void ObjectPool::Init() {
  if (Root()) return;
  eng::GameObject* root = eng::Scene::Active().Find("/Pool");
  if (!root) {
    root = &eng::Scene::Active().CreateObject("Pool");
    root->MarkPersistent();
  }
  root_ = eng::MakeWeak(*root);
}

std::vector<eng::WeakRef<eng::GameObject>>& ObjectPool::Pooled(const std::string& objectName) {
  auto& list = pool_[objectName];
  // Forget objects destroyed while they waited, and any shown again by hand.
  std::erase_if(list, [](const eng::WeakRef<eng::GameObject>& w) {
    eng::GameObject* o = w.Get();
    return !o || o->Destroying() || o->ActiveSelf();
  });
  return list;
}

eng::GameObject* ObjectPool::TakePooled(const std::string& objectName) {
  auto& list = Pooled(objectName);
  while (!list.empty()) {
    eng::GameObject* o = list.back().Get();
    list.pop_back();
    if (o && o->Name() == objectName) return o;
  }
  return nullptr;
}

eng::GameObject* ObjectPool::Get(std::string_view folder, std::string_view name, eng::Transform* parent, bool reset) {
  // The pooled name is built in a kept buffer: taking a pooled object (a
  // coin pop-up every sale) allocates nothing.
  nameBuf_.assign(name);
  nameBuf_ += "(Clone)";
  eng::GameObject* o = TakePooled(nameBuf_);
  if (o) {
    o->GetTransform().SetParent(parent, false);
  } else {
    // A new object's components may take from the pool while they wake.
    const std::string objectName = nameBuf_;
    AssetOpt asset = LocalAssetMgr::Instance().Load_Asset(folder, name, eng::AssetKind::Template);
    if (!asset) return nullptr;
    o = eng::Instantiate(asset->logicalPath, parent);
    if (!o) return nullptr;
    o->SetName(objectName);
  }
  if (reset) o->GetTransform().SetLocal(glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f));
  o->SetActive(true);
  return o;
}

void ObjectPool::Recycle(eng::GameObject* object, bool flag) {
  if (!object || object->Destroying()) return;
  object->SetActive(false);
  if (flag) {
    Init();
    object->GetTransform().SetParent(&Root()->GetTransform(), false);
  }
  auto& list = Pooled(object->Name());
  const bool filed = std::any_of(list.begin(), list.end(), [&](const auto& w) { return w.Get() == object; });
  if (!filed) list.push_back(eng::MakeWeak(*object));
}

size_t ObjectPool::PooledCount(std::string_view objectName) { return Pooled(std::string(objectName)).size(); }

}  // namespace game
