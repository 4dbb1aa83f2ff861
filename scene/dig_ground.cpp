/*
 * Shows how far a factory is dug: the heap and the ground pieces turn a dig level into a position
 * between start and end values, and cubes vanish from the heap one at a time. SetData loads the
 * saved cubes and RefreshGround squares them with the model's count. GetCanDigGround then offers a
 * free cube, DigGround removes it, and ResetGround fills the heap again. For a cube, isActive
 * means present and is what gets saved; inUse means reserved or already dug and lives in memory.
 */
#include "scene/dig_ground.h"

#include <algorithm>

#include "economy/economy_keys.h"
#include "economy/factory_info.h"
#include "engine/core/log.h"
#include "engine/motion/spline.h"
#include "engine/motion/transform_tweens.h"
#include "engine/render/render_components.h"
#include "engine/scene/component_registry.h"
#include "scene/factory_view.h"
#include "scene/scene_keys.h"

namespace game {

namespace {

constexpr int32_t kLevelsPerLayer = 20;

// Level 5 gives 0.25; levels below 0 or above 20 stay at the ends.
float Fraction(int32_t level) {
  return std::clamp(static_cast<float>(level) / static_cast<float>(kLevelsPerLayer), 0.0f, 1.0f);
}

}  // namespace

// ---- Cube -------------------------------------------------------------------

void Cube::Awake() { meshRenderer = Owner().GetComponent<eng::ShapeRenderer>(); }

// Returns false for a stored value other than 0 or 1, so that the caller can log it: 7 reads as
// present, -3 as dug. Reservations are not saved, so a present cube comes back free.
bool Cube::SetData(int32_t _factoryID, int32_t _id) {
  factoryID = _factoryID;
  id = _id;
  const int32_t raw = LoadKey(keys::CubeState, factoryID, id);
  // A stored value other than 0 or 1 is taken as the nearer of the two.
  isActive = raw > 0;
  inUse = !isActive;
  Owner().SetActive(isActive);
  return raw == 0 || raw == 1;
}

// Writes the save on each call and leaves inUse alone; callers set that flag themselves.
void Cube::SetPresent(bool present) {
  isActive = present;
  Owner().SetActive(present);
  StoreKey(keys::CubeState, present ? 1 : 0, factoryID, id);
}

// ---- GroundMoveProxy --------------------------------------------------------

void GroundMoveProxy::OnDestroy() { moveTW.Kill(); }

// With startY 0 and endY -4, level 5 lies at -1, and from level 20 on the piece stays at -4.
float GroundMoveProxy::TargetY(int32_t level) const { return startY + Fraction(level) * (endY - startY); }

void GroundMoveProxy::Move(int32_t level, bool isAnim) {
  // A tween still running would go on writing y and undo the new move.
  moveTW.Kill();
  const float y = TargetY(level);
  if (isAnim) {
    // Same time and easing as the heap's own move, so the two keep pace when started together.
    moveTW = eng::DoLocalMoveY(GetTransform(), y, DigGroundMoveProxy::MOVE_TIME).SetEase(eng::Ease::Linear);
    return;
  }
  glm::vec3 p = GetTransform().LocalPosition();
  p.y = y;
  GetTransform().SetLocalPosition(p);
}

// ---- DigGroundMoveProxy -----------------------------------------------------

void DigGroundMoveProxy::Awake() { CollectCubes(); }

// The tween must not outlive the transform it moves.
void DigGroundMoveProxy::OnDestroy() { moveTW.Kill(); }

// A cube's place in this list is its id in the saves, so reordering the children in the template
// would hand saved states to other cubes.
void DigGroundMoveProxy::CollectCubes() {
  groundList.clear();
  eng::Transform& t = GetTransform();
  groundRoot = t.Find("dig ground");
  enterPoint = t.Find("EnterPoint");
  leavePoint = t.Find("OutPoint");
  elevatorLeavePoint = t.Find("ElevatorOutPoint");
  if (!groundRoot) return;
  // Layer by layer in child order: a cube is a child of "dig ground" or of
  // one of its groups.
  for (eng::GameObject* child : groundRoot->Owner().Children()) {
    if (Cube* c = child->GetComponent<Cube>()) {
      groundList.push_back(c);
      continue;
    }
    for (eng::GameObject* inner : child->Children())
      if (Cube* c = inner->GetComponent<Cube>()) groundList.push_back(c);
  }
}

// Compares the whole text, so the same problem with another number is logged again.
void DigGroundMoveProxy::LogOnce(const std::string& line) {
  if (std::find(logged_.begin(), logged_.end(), line) != logged_.end()) return;
  logged_.push_back(line);
  eng::LogError(line);
}

void DigGroundMoveProxy::SetData(FactoryView* view, eng::Spline* _path) {
  Owner().SetActive(true);
  // Covers a call made before Awake, or an Awake that found no cubes.
  if (groundList.empty()) CollectCubes();
  factoryView = view;
  path = _path;
  factoryInfo = view ? view->FactoryInfo : nullptr;
  if (!factoryInfo) return;
  const int32_t fid = factoryInfo->FactoryID;
  bool badValue = false;
  // The |= does not short-circuit, so the remaining cubes are still loaded after a bad value.
  for (size_t i = 0; i < groundList.size(); ++i)
    badValue |= !groundList[i]->SetData(fid, static_cast<int32_t>(i));
  if (badValue)
    LogOnce("Dig ground of factory " + std::to_string(fid) + ": a saved cube state is neither 0 nor 1; read as the nearer");
  // A cube the saves name beyond this heap (an older, larger layout) is left
  // stored but plays no part.
  if (LocalSave::HasKey(keys::CubeState.Name(fid, groundList.size())))
    LogOnce("Dig ground of factory " + std::to_string(fid) + ": saved cube " + std::to_string(groundList.size()) +
            " is not in the heap of " + std::to_string(groundList.size()) + " cubes; ignored");
  RefreshGround();
}

void DigGroundMoveProxy::RefreshGround() {
  if (!factoryInfo) return;
  const int32_t size = static_cast<int32_t>(groundList.size());
  const int32_t saved = factoryInfo->DigGroundCount();
  // The count is held to the heap's size, so the loop below can trust it as an index bound.
  const int32_t count = std::clamp(saved, 0, size);
  if (count != saved)
    LogOnce("Dig ground of factory " + std::to_string(factoryInfo->FactoryID) + ": " + std::to_string(saved) +
            " cubes dug this level is outside 0.." + std::to_string(size) + "; shown as " + std::to_string(count));
  int32_t dug = 0;
  for (const Cube* c : groundList) dug += c->isActive ? 0 : 1;
  // The saved heap stands as it was left when it agrees with the model's
  // count (workers finish cubes out of order); otherwise the model wins and
  // the first count cubes are the dug ones.
  const bool keepSaved = dug == count;
  for (int32_t i = 0; i < size; ++i) {
    Cube& c = *groundList[static_cast<size_t>(i)];
    // With 30 cubes and a count of 12, any 12 dug cubes are kept as saved; if the save has 10 dug,
    // cubes 0 to 11 go and 12 to 29 return, and this is stored.
    if (!keepSaved) c.SetPresent(i >= count);
    // This also frees present cubes that were reserved, so a refresh drops the workers' claims.
    c.inUse = !c.isActive;
  }
}

glm::vec3 DigGroundMoveProxy::TargetLocal(int32_t level) const {
  glm::vec3 p = GetTransform().LocalPosition();
  // The shortest list sets the number of layers, so no index runs past an end. With no layers the
  // heap stays where it is.
  const size_t layers = std::min({startX.size(), endX.size(), startY.size(), endY.size()});
  if (layers == 0) return p;
  const int32_t k = std::clamp(level / kLevelsPerLayer, 0, static_cast<int32_t>(layers) - 1);
  // With three layers, level 45 is layer 2 at 5 / 20 = 0.25. With two layers, k is held at 1 and f
  // is 1, so the heap rests at the end of the last layer and does not start it anew.
  const float f = level / kLevelsPerLayer > k ? 1.0f : Fraction(level % kLevelsPerLayer);
  const size_t ki = static_cast<size_t>(k);
  p.x = startX[ki] + f * (endX[ki] - startX[ki]);
  p.y = startY[ki] + f * (endY[ki] - startY[ki]);
  if (path) {
    // The bend factory's heap keeps to the winding shaft: x from the path's
    // point closest to (x, y, 0), in the heap's parent space.
    const eng::Transform* parent = GetTransform().Parent();
    const glm::vec3 probe{p.x, p.y, 0.0f};
    const glm::vec3 world = parent ? parent->TransformPoint(probe) : probe;
    const glm::vec3 closest = path->ClosestPointTo(world);
    p.x = (parent ? parent->InverseTransformPoint(closest) : closest).x;
  }
  return p;
}

void DigGroundMoveProxy::Move(int32_t level, bool isAnim) {
  // Stopped first, or an old tween would pull the heap away from the new target.
  moveTW.Kill();
  const glm::vec3 to = TargetLocal(level);
  if (isAnim)
    moveTW = eng::DoLocalMove(GetTransform(), to, MOVE_TIME).SetEase(eng::Ease::Linear);
  else
    GetTransform().SetLocalPosition(to);
}

void DigGroundMoveProxy::ResetGround() {
  for (Cube* c : groundList) {
    // A cube a worker is walking to stays his; the dug ones come back free.
    if (c->isActive && c->inUse) continue;
    c->SetPresent(true);
    c->inUse = false;
  }
}

void DigGroundMoveProxy::Hide() {
  // The heap stops where it is; the tween is not resumed when SetData shows it again.
  moveTW.Kill();
  Owner().SetActive(false);
}

void DigGroundMoveProxy::DigGround(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= groundList.size()) return;
  Cube& c = *groundList[static_cast<size_t>(index)];
  // Particles appear for the chosen factory alone; elsewhere the cube just vanishes.
  if (factoryInfo && factoryInfo->IsCurrntChooseFactory())
    ParticleMgr::Instance().CreateParticle(particleType, c.GetTransform().Position());
  c.inUse = true;
  // The model's count is not changed here. If the two disagree at the next RefreshGround, the heap
  // is laid out again from the model.
  c.SetPresent(false);
}

// Finds a cube without reserving it: the caller must set inUse, or the next call returns the same
// one. Null means that no cube is free.
Cube* DigGroundMoveProxy::GetCanDigGround() {
  for (Cube* c : groundList)
    if (c->isActive && !c->inUse) return c;
  return nullptr;
}

glm::vec3 DigGroundMoveProxy::GetPos(int32_t index) const {
  // A bad index gives the heap's own position, so the caller still gets a point at the site.
  if (index < 0 || static_cast<size_t>(index) >= groundList.size()) return GetTransform().Position();
  return groundList[static_cast<size_t>(index)]->GetTransform().Position();
}

void RegisterDigGroundComponents() {
  eng::RegisterComponent<Cube>("Cube");
  eng::RegisterComponent<GroundMoveProxy>("GroundMoveProxy")
      .Field("id", &GroundMoveProxy::id)
      .Field("startY", &GroundMoveProxy::startY)
      .Field("endY", &GroundMoveProxy::endY);
  // The four lists hold one entry per layer of 20 levels. Keep them equally long, since
  // TargetLocal ignores entries beyond the shortest.
  eng::RegisterComponent<DigGroundMoveProxy>("DigGroundMoveProxy")
      .Field("startX", &DigGroundMoveProxy::startX)
      .Field("endX", &DigGroundMoveProxy::endX)
      .Field("startY", &DigGroundMoveProxy::startY)
      .Field("endY", &DigGroundMoveProxy::endY)
      .Field("particleType", &DigGroundMoveProxy::particleType);
}

}  // namespace game
