#include "scene/particle_mgr.h"

#include <algorithm>

#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "refdata/object_pool.h"

namespace game {

namespace {

// The effect's emitter: on the object itself or on its first child that has one.
eng::ParticleSystem* FindEmitter(eng::GameObject& go) {
  if (auto* ps = go.GetComponent<eng::ParticleSystem>()) return ps;
  for (eng::GameObject* child : go.Children())
    if (auto* ps = child->GetComponent<eng::ParticleSystem>()) return ps;
  return nullptr;
}

}  // namespace

eng::GameObject* ParticleMgr::CreateParticle(ParticleType type, const glm::vec3& worldPos, eng::Transform* parent) {
  if (type == ParticleType::None) return nullptr;
  if (std::find(missing_.begin(), missing_.end(), type) != missing_.end()) return nullptr;
  eng::GameObject* go = ObjectPool::Instance().Get("Particles", eng::ToString(type), parent, false);
  eng::ParticleSystem* ps = go ? FindEmitter(*go) : nullptr;
  if (!ps || ps->loop) {
    // Without a one-shot emitter the effect would never hand itself back.
    missing_.push_back(type);
    eng::LogError("Particles/" + std::string(eng::ToString(type)) + " is missing or has no one-shot emitter; not shown");
    if (go) ObjectPool::Instance().Recycle(go, false);
    return nullptr;
  }
  go->GetTransform().SetPosition(worldPos);
  // The emitter runs this only while it exists, so its object (go or below
  // it) does too; a bare pointer keeps the callback small enough to live
  // inside std::function (a weak reference would put it on the heap each time).
  ps->onStopped = [go] { ObjectPool::Instance().Recycle(go, false); };
  ps->Play();
  return go;
}

}  // namespace game
