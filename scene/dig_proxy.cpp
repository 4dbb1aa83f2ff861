/*
 * Grinds a block down layer by layer and turns spinning parts. Awake lists the children as layers;
 * the trigger leads to StartDig, which borrows a spark from the pool; Step then shrinks the layer
 * at index until none is left. The spark hangs under the bit, not the block, so ReleaseSpark hands
 * it back when grinding ends or the block is disabled or reset.
 */
#include "scene/dig_proxy.h"

#include <algorithm>
#include <cmath>

#include "economy/factory_mgr.h"
#include "engine/anim/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/color.h"
#include "refdata/object_pool.h"

namespace game {

namespace {

constexpr std::array<const char*, DigProxy::COLOR_COUNT> kColor = {"#9EEF6B", "#F4B88F", "#F49D81", "#F4786B",
                                                                  "#080809"};
constexpr std::array<const char*, DigProxy::COLOR_COUNT> kColor2 = {"#EBCF7B", "#F2BE93", "#F1A687", "#F08674",
                                                                   "#2D2827"};

std::array<glm::vec4, DigProxy::COLOR_COUNT> Colours(const std::array<const char*, DigProxy::COLOR_COUNT>& hex) {
  std::array<glm::vec4, DigProxy::COLOR_COUNT> out{};
  for (size_t i = 0; i < hex.size(); ++i) {
    // A string that does not parse becomes white, so no entry is left unset.
    const eng::Color c = eng::ParseHexColor(hex[i]).value_or(eng::Color::White());
    out[i] = {c.r, c.g, c.b, c.a};
  }
  return out;
}

}  // namespace

void DigProxy::Awake() {
  color = Colours(kColor);
  color2 = Colours(kColor2);
  digList.clear();
  for (eng::GameObject* child : Owner().Children()) digList.push_back(&child->GetTransform());
  // Kept index for index with digList and read before any grinding, as ResetBlock restores from
  // it.
  startScales_.clear();
  for (eng::Transform* layer : digList) startScales_.push_back(layer->LocalScale());
}

void DigProxy::OnDisable() { ReleaseSpark(); }

void DigProxy::OnDestroy() {
  fx_ = {};
  digFX = nullptr;
  spark = nullptr;
}

void DigProxy::OnTriggerEnter(eng::BoxCollider& other) {
  if (other.Owner().Tag() == BIT_TAG) StartDig(other.Owner());
}

// Ignored while a grind is running and, once the layers are used up, until ResetBlock. isStartDig
// is set before the pool is asked, so the layers are ground away even without a spark.
void DigProxy::StartDig(eng::GameObject& bit) {
  if (isStartDig || index >= static_cast<int32_t>(digList.size())) return;
  isStartDig = true;
  eng::GameObject* parent = bit.Parent();
  eng::Transform* point = parent != nullptr ? parent->GetTransform().Find("Spark") : nullptr;
  if (point == nullptr) point = &bit.GetTransform();
  digFX = ObjectPool::Instance().Get("Particles", "block", point, false);
  if (digFX == nullptr) return;
  fx_ = eng::MakeWeak(*digFX);
  digFX->GetTransform().SetLocalPosition(offset);
  spark = digFX->GetComponent<eng::ParticleSystem>();
  if (spark != nullptr) spark->Play();
  Tint(index);
}

void DigProxy::Tint(int32_t layer) {
  // The weak reference is tested before digFX is used, because the spark may have been destroyed
  // along with the bit. Layers past the fifth keep the colour last set.
  if (fx_.Get() == nullptr || layer < 0 || layer >= COLOR_COUNT) return;
  eng::Transform* sparks = digFX->GetTransform().Find("Sparks");
  eng::ParticleSystem* ps = sparks != nullptr ? sparks->Owner().GetComponent<eng::ParticleSystem>() : spark;
  if (ps == nullptr) return;
  // The first factory's rock has its own colours; every other field the second set.
  const bool first = FactoryMgr::Instance().CurFactoryID() == 1;
  ps->startColor = (first ? color : color2)[static_cast<size_t>(layer)];
}

void DigProxy::Step(float dt, float boostMul) {
  if (!isStartDig) return;
  if (index >= static_cast<int32_t>(digList.size())) {
    isStartDig = false;
    ReleaseSpark();
    Owner().SetActive(false);
    return;
  }
  eng::Transform* layer = digList[static_cast<size_t>(index)];
  glm::vec3 s = layer->LocalScale();
  // At digSpeed 3 with boost 2, a 0.02 s frame takes 0.12 off the z scale. A boost that is zero,
  // negative or not finite counts as 1.
  s.z -= digSpeed * dt * (boostMul > 0 && std::isfinite(boostMul) ? boostMul : 1.0f);
  if (s.z > 0) {
    layer->SetLocalScale(s);
    return;
  }
  // What the step took beyond zero is dropped; the next layer starts with the next frame.
  s.z = 0;
  layer->SetLocalScale(s);
  layer->Owner().SetActive(false);
  Tint(index);
  index += 1;
  if (index < static_cast<int32_t>(digList.size())) {
    Tint(index);
    return;
  }
  isStartDig = false;
  ReleaseSpark();
  Owner().SetActive(false);
}

// The members are cleared before the recycle, so a second call, such as one from OnDisable, finds
// nothing to return.
void DigProxy::ReleaseSpark() {
  eng::GameObject* fx = fx_.Get();
  fx_ = {};
  digFX = nullptr;
  spark = nullptr;
  if (fx != nullptr && !fx->Destroying()) ObjectPool::Instance().Recycle(fx, true);
}

void DigProxy::ResetBlock() {
  ReleaseSpark();
  isStartDig = false;
  index = 0;
  for (size_t i = 0; i < digList.size() && i < startScales_.size(); ++i) {
    digList[i]->SetLocalScale(startScales_[i]);
    digList[i]->Owner().SetActive(true);
  }
}

// From 350 degrees at 90 per second, half a second gives 395, kept as 35; a negative angle keeps
// its sign.
void RotateProxy::Step(float dt) {
  if (!IsActiveAndEnabled()) return;
  eng::Transform& t = GetTransform();
  glm::vec3 e = t.LocalEulerAngles() + speed * dt;
  // Kept within a turn, so hours of spinning lose no precision.
  for (int i = 0; i < 3; ++i) e[i] = std::fmod(e[i], 360.0f);
  t.SetLocalEulerAngles(e);
}

void RegisterDigProxies() {
  eng::RegisterComponent<DigProxy>("DigProxy").Field("digSpeed", &DigProxy::digSpeed);
  eng::RegisterComponent<RotateProxy>("RotateProxy").Field("speed", &RotateProxy::speed);
}

}  // namespace game
