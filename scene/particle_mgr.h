#pragma once
// One-shot scene effects from the pool: a particle of a type is the pooled
// object of folder "Particles" named by the type's name, placed at a world
// position, played, and handed back to the pool once its particles are gone.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/singleton.h"
#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"

namespace game {

FACTORY_ENUM(ParticleType, None = 0, FX_Dig = 1, FX_Dig_2_1 = 2, FX_Dig_2_2 = 3, FX_Dig_2_3 = 4)

class ParticleMgr : public Singleton<ParticleMgr> {
 public:
  // The effect of type at worldPos under parent (the scene root when none);
  // nullptr for None or when the pool has no such template (logged once).
  eng::GameObject* CreateParticle(ParticleType type, const glm::vec3& worldPos, eng::Transform* parent = nullptr);

 private:
  std::vector<ParticleType> missing_;
};

}  // namespace game
