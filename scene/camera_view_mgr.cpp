/*
 * Keeps a target position and glides the factory camera towards it frame by frame.
 * SetCameraProperty places the camera at once and sets the start, axis and floor height, from
 * which GetHighest derives the travel limits; the dig and unlock messages rerun that sum. Dragging
 * and the jump methods write targetPos and leave the gliding to UpdateCamera. With MoveDir::XY
 * travel runs towards smaller y, with XZ towards larger z, so comparisons with highest are
 * reversed between the two.
 */
#include "scene/camera_view_mgr.h"

#include <algorithm>
#include <any>

#include "economy/factory_mgr.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/motion/smooth_damp.h"
#include "engine/scene/camera.h"
#include "ui/window_mgr.h"

namespace game {

namespace {

// The dig level from which the XY shaft bends and the view drops a little more.
constexpr int32_t XY_BEND_LEVEL = 40;
// Counted per ten levels past 40: level 57 adds one step, level 63 two. Levels 40 to 49 have no
// step and take XY_BEND_DROP instead.
constexpr float XY_BEND_STEP = -0.6f;
constexpr float XY_BEND_DROP = -0.3f;
// XZ factories: extra travel once the shaft is deep or many floors are open.
constexpr int32_t XZ_DEEP_LEVEL = 50;
constexpr int32_t XZ_MANY_FLOORS = 5;
constexpr float XZ_EXTRA = 3.0f;
constexpr float XZ_SIDE_DRAG = 0.5f;
// The view is far from the site at two floor heights.
constexpr float CLOSEST_FLOORS = 2.0f;

// Returned by reference, so callers can read the travel axis or write it.
float& Coord(glm::vec3& v, MoveDir dir) { return dir == MoveDir::XZ ? v.z : v.y; }

}  // namespace

void CameraViewMgr::Init() {
  m_camera = {};
  if (eng::Camera* cam = eng::Camera::Main(eng::Scene::Active())) m_camera = eng::MakeWeak(*cam);
  InitMsg();
}

void CameraViewMgr::Clear() { ClearMsg(); }

void CameraViewMgr::InitMsg() {
  Send::RegisterMsg(SendType::FloorUnlock, BroadcastCallBack(this, &CameraViewMgr::OnRefreshHighest));
  Send::RegisterMsg(SendType::UnlockAllView, BroadcastCallBack(this, &CameraViewMgr::OnRefreshHighest));
  Send::RegisterMsg(SendType::DigProgressChange, BroadcastCallBack(this, &CameraViewMgr::OnRefreshHighest));
  Send::RegisterMsg(SendType::CameraToLastDig, BroadcastCallBack(this, &CameraViewMgr::OnCameraToLastDig));
  Send::RegisterMsg(SendType::ShowFarm, BroadcastCallBack(this, &CameraViewMgr::OnShowFarm));
  Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(this, &CameraViewMgr::OnFactoryChange));
}

void CameraViewMgr::ClearMsg() {
  // The pairs must mirror InitMsg; a handler added there and not here stays registered after
  // Clear.
  Send::UnregisterMsg(SendType::FloorUnlock, BroadcastCallBack(this, &CameraViewMgr::OnRefreshHighest));
  Send::UnregisterMsg(SendType::UnlockAllView, BroadcastCallBack(this, &CameraViewMgr::OnRefreshHighest));
  Send::UnregisterMsg(SendType::DigProgressChange, BroadcastCallBack(this, &CameraViewMgr::OnRefreshHighest));
  Send::UnregisterMsg(SendType::CameraToLastDig, BroadcastCallBack(this, &CameraViewMgr::OnCameraToLastDig));
  Send::UnregisterMsg(SendType::ShowFarm, BroadcastCallBack(this, &CameraViewMgr::OnShowFarm));
  Send::UnregisterMsg(SendType::FactoryChange, BroadcastCallBack(this, &CameraViewMgr::OnFactoryChange));
}

void CameraViewMgr::SetCameraProperty(CameraPropertyProxy* p) {
  if (p == nullptr) return;
  cameraProperty = p;
  // Tried again here because Init may have run before the scene had a main camera.
  if (m_camera.Get() == nullptr)
    if (eng::Camera* cam = eng::Camera::Main(eng::Scene::Active())) m_camera = eng::MakeWeak(*cam);
  defaultPos = targetPos = p->DefaultPos;
  // Leftover speed from the previous view would otherwise carry the camera off its new start.
  velocity = glm::vec3(0.0f);
  if (eng::Camera* cam = m_camera.Get()) {
    const glm::ivec2 screen = eng::GetInput().ScreenSize();
    // The max keeps a zero height from dividing by zero. A 1080 x 2400 screen gives 0.45, so an
    // FOV of 35 becomes 46.55.
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
    cam->fieldOfView = aspect <= NARROW_ASPECT ? p->FOV * NARROW_FOV_MUL : p->FOV;
    cam->GetTransform().SetPosition(p->DefaultPos);
    cam->GetTransform().SetEulerAngles(p->DefaultEul);
  }
  perFloorHeight = p->floorHeight;
  moveDir = p->dir;
  if (perFloorHeight == 0 && !m_loggedZeroHeight) {
    m_loggedZeroHeight = true;
    eng::LogError("CameraPropertyProxy floorHeight is 0: " + p->Owner().Path());
  }
  // Needs defaultPos, perFloorHeight and moveDir, so it comes after they are set.
  GetHighest();
}

void CameraViewMgr::GetHighest() {
  const float base = Coord(defaultPos, moveDir);
  const float h = perFloorHeight;
  if (h == 0) {
    // No travel per floor: the view stays at the top.
    highest = unlockHighest = base;
    return;
  }
  const int32_t n = FactoryMgr::Instance().GetUnlcokFloorCount();
  const FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
  const int32_t L = factory != nullptr ? std::max(factory->DigCompleteLevel(), 0) : 0;
  // One floor height per ten dug levels: h = -1.5 and level 45 give -6.75.
  const float b = h / 10.0f * static_cast<float>(L);
  if (moveDir == MoveDir::XZ) {
    highest = base + b + (L >= XZ_DEEP_LEVEL ? XZ_EXTRA : 0.0f);
    // With base 0 and h = 2, six floors give 6.5 * 2 + 3 = 16.
    unlockHighest = base + (static_cast<float>(n) + 0.5f) * h + (n > XZ_MANY_FLOORS ? XZ_EXTRA : 0.0f);
    return;
  }
  // With base 1 and h = -1.5, level 45 ends at 1 - 6.75 - 0.3 = -6.05 and level 50 at 1 - 7.5 -
  // 0.6 = -7.1.
  const float c = L < XY_BEND_LEVEL ? 0.0f : XY_BEND_STEP * static_cast<float>(L / 10 - 4);
  highest = base + b + c + (L >= XY_BEND_LEVEL && L <= XY_BEND_LEVEL + 9 ? XY_BEND_DROP : 0.0f);
  unlockHighest = base + static_cast<float>(n) * h + c;
}

void CameraViewMgr::Update(float deltaTime) {
  UpdateCamera(deltaTime);
  UpdateCloset();
}

bool CameraViewMgr::CanMove() const {
  const eng::Camera* cam = m_camera.Get();
  if (cam == nullptr || !cam->Enabled()) return false;
  // No window manager counts as no open windows.
  return !WindowMgr::HasInstance() || WindowMgr::Instance().openList.size() < BLOCKING_WINDOWS;
}

void CameraViewMgr::UpdateCamera(float deltaTime) {
  if (!CanMove()) return;
  // Dragging comes first, so the glide already aims at this frame's target. CanMove has made sure
  // the camera exists.
  Drag();
  eng::Transform& t = m_camera.Get()->GetTransform();
  t.SetPosition(eng::SmoothDamp(t.Position(), targetPos, velocity, smoothTime, deltaTime));
}

void CameraViewMgr::Drag() {
  const eng::Input& input = eng::GetInput();
  if (input.PointerPressed()) {
    downPos = input.PointerPosition();
    // The drag is measured from the press and not from the last frame, so pulling past a limit and
    // back adds no drift.
    lastPos = targetPos;
  }
  if (!input.PointerHeld()) return;
  inputPos = input.PointerPosition();
  const glm::vec2 screen = glm::vec2(input.ScreenSize());
  // The view moves against the pointer: a quarter of the screen height shifts it by 3.75 the other
  // way.
  const float dy = (inputPos.y - downPos.y) / screen.y * -DRAG_RANGE;
  if (moveDir == MoveDir::XZ) {
    float z = lastPos.z + dy;
    if (z < defaultPos.z)
      z = defaultPos.z;
    else if (z > highest)
      z = highest;
    targetPos.z = z;
    // Sideways the range is halved to 7.5 for the full width, so from x = 0 a fifth of the width
    // already reaches SIDE_LIMIT.
    const float x = lastPos.x + (inputPos.x - downPos.x) / screen.x * -DRAG_RANGE * XZ_SIDE_DRAG;
    targetPos.x = std::clamp(x, -SIDE_LIMIT, SIDE_LIMIT);
    return;
  }
  float y = lastPos.y + dy;
  if (y < highest)
    y = highest;
  else if (y > defaultPos.y)
    y = defaultPos.y;
  targetPos.y = y;
}

void CameraViewMgr::UpdateCloset() {
  const float h = perFloorHeight;
  const float d = highest - Coord(targetPos, moveDir);
  // True when the target is still about two floor heights short of highest. XY with h = -1.5,
  // highest -6 and target -2 gives d = -4, which is below -3. The target is tested, not the
  // camera, so the flag can turn before a glide ends.
  const bool closest = moveDir == MoveDir::XZ ? d > CLOSEST_FLOORS * h : d <= CLOSEST_FLOORS * h;
  if (closest == m_isClosest) return;
  // Stored before sending, so a receiver that asks IsClosest gets the new value.
  m_isClosest = closest;
  Send::SendMsg(SendType::CameraClosetChange);
}

void CameraViewMgr::CameraToLastCanUnlockFloor() {
  // Not held to highest here; the next drag clamps it.
  Coord(targetPos, moveDir) = unlockHighest;
  if (moveDir == MoveDir::XZ) {
    const int32_t n = FactoryMgr::Instance().GetUnlcokFloorCount();
    // Three floors look to +1.5, four to -1.5.
    targetPos.x = n % 2 != 0 ? SIDE_LIMIT : -SIDE_LIMIT;
  }
}

void CameraViewMgr::ShowCamera(bool show) {
  eng::Camera* cam = m_camera.Get();
  if (cam == nullptr) {
    eng::LogError("m_camera is not find");
    return;
  }
  if (cam->Enabled() != show) cam->SetEnabled(show);
}

glm::vec3 CameraViewMgr::GetCameraDir() const {
  const eng::Camera* cam = m_camera.Get();
  return cam != nullptr ? cam->GetTransform().EulerAngles() : glm::vec3(0.0f);
}

void CameraViewMgr::OnRefreshHighest(const Objs& /*_objs*/) { GetHighest(); }

void CameraViewMgr::OnCameraToLastDig(const Objs& /*_objs*/) { Coord(targetPos, moveDir) = highest; }

void CameraViewMgr::OnShowFarm(const Objs& _objs) {
  if (_objs.empty()) return;
  // The pointer form of any_cast yields null for another type instead of throwing, so such a
  // message is ignored.
  const bool* inFarm = std::any_cast<bool>(&_objs[0]);
  if (inFarm == nullptr) return;
  ShowCamera(!*inFarm);
}

void CameraViewMgr::OnFactoryChange(const Objs& /*_objs*/) {}

}  // namespace game
