#include "refdata/object_pool.h"

namespace game {

void ObjectPool::Init() {
  root_ = eng::Scene::Active().Find("Pool");
  if (root_) return;
  root_ = &eng::Scene::Active().CreateObject("Pool");
  root_->MarkPersistent();
}

}  // namespace game
