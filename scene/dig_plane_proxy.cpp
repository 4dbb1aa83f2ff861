/*
 * Runs the seal's break as a timer over a sorted list of pieces. Awake records each piece's rest
 * pose and freezes its body; Play resets the lot and lets the first piece go; Step then frees the
 * others by elapsed time, and at the end puts them back and recycles the owner. Awake must run
 * before Play, since it fills digPlanePieces.
 */
#include "scene/dig_plane_proxy.h"

#include <algorithm>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/anim/rigidbody.h"
#include "engine/scene/component_registry.h"
#include "refdata/object_pool.h"

namespace game {

namespace {

bool NameHas(const eng::GameObject& o, std::string_view part) { return o.Name().find(part) != std::string::npos; }

}  // namespace

void DigPlaneProxy::Awake() {
  digPlanePieces.clear();
  psFog = nullptr;
  psStone = nullptr;
  for (eng::GameObject* child : Owner().Children()) {
    if (NameHas(*child, "seal")) {
      DigPlanePiece p;
      p.piece = child;
      p.body = child->GetComponent<eng::Rigidbody>();
      p.localPos = child->GetTransform().LocalPosition();
      p.localRot = child->GetTransform().LocalRotation();
      if (p.body != nullptr) p.body->SetKinematic(true);
      digPlanePieces.push_back(p);
      continue;
    }
    eng::ParticleSystem* ps = child->GetComponent<eng::ParticleSystem>();
    if (ps == nullptr) continue;
    if (NameHas(*child, "FogCalm"))
      psFog = ps;
    else if (psStone == nullptr)
      psStone = ps;
  }
  // The index is the release order from here on; pieces of equal height keep their child order.
  std::stable_sort(digPlanePieces.begin(), digPlanePieces.end(),
                   [](const DigPlanePiece& a, const DigPlanePiece& b) { return a.localPos.y < b.localPos.y; });
}

void DigPlaneProxy::Play() {
  PutBack();
  playing_ = true;
  released_ = 0;
  timer_ = 0;
  if (psFog != nullptr) psFog->Play();
  if (!digPlanePieces.empty()) Release(0);
}

void DigPlaneProxy::Release(int32_t i) {
  DigPlanePiece& p = digPlanePieces[static_cast<size_t>(i)];
  if (p.body != nullptr) p.body->SetKinematic(false);
  // Pieces 0, 5 and 10 burst at local heights 0, 0.05 and 0.1.
  if (i % 5 == 0 && psStone != nullptr) {
    psStone->GetTransform().SetLocalPosition({0.0f, static_cast<float>(i / 5) * STONE_STEP, 0.0f});
    psStone->Play();
  }
  released_ = i + 1;
}

bool DigPlaneProxy::Step(float dt) {
  if (!playing_) return false;
  timer_ += dt > 0 ? dt : 0;
  const auto count = static_cast<int32_t>(digPlanePieces.size());
  // A long frame releases every piece whose turn it passed.
  while (released_ < count && timer_ >= PIECE_WAIT) {
    // Subtracting keeps the remainder, so the pace does not depend on the frame rate: 0.12 s from
    // zero frees two pieces and leaves 0.02 s.
    timer_ -= PIECE_WAIT;
    Release(released_);
  }
  if (released_ < count) return true;
  // The wait after the last piece runs from its release.
  if (timer_ < (count > 0 ? PIECE_WAIT : 0) + RESET_WAIT) return true;
  playing_ = false;
  PutBack();
  ObjectPool::Instance().Recycle(&Owner(), true);
  return false;
}

// Bodies turn kinematic and lose their speed before the pose is restored, so that no fall carries
// over into the next run.
void DigPlaneProxy::PutBack() {
  for (DigPlanePiece& p : digPlanePieces) {
    if (p.body != nullptr) {
      p.body->SetKinematic(true);
      p.body->velocity = glm::vec3(0.0f);
    }
    p.piece->GetTransform().SetLocalPosition(p.localPos);
    p.piece->GetTransform().SetLocalRotation(p.localRot);
  }
}

void RegisterDigPlaneProxy() { eng::RegisterComponent<DigPlaneProxy>("DigPlaneProxy"); }

}  // namespace game
