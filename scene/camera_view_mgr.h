#pragma once
// The factory scene's camera: the player drags it along the shaft of floors
// between the factory's top and its deepest dug level, it glides (critically
// damped) to where it was dragged or sent, and it tells the top panel
// whether the view is far from the digging site (CameraClosetChange).
//
// Nothing happens while the camera is disabled (portal, farm) or while three
// or more windows are open; the closeness flag is still kept up to date.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/send.h"
#include "core/singleton.h"
#include "engine/scene/weak_ref.h"
#include "scene/camera_property_proxy.h"

namespace eng {
class Camera;
}

namespace game {

class CameraViewMgr : public Singleton<CameraViewMgr>, public BusReceiver {
 public:
  static constexpr float SMOOTH_TIME = 0.2f;
  // Screens this narrow (width / height) or narrower widen the view.
  static constexpr float NARROW_ASPECT = 0.5f;
  static constexpr float NARROW_FOV_MUL = 1.33f;
  // A drag across the whole screen height moves the view this far.
  static constexpr float DRAG_RANGE = 15.0f;
  // Sideways play of XZ factories.
  static constexpr float SIDE_LIMIT = 1.5f;
  // Dragging stops while this many windows are open.
  static constexpr size_t BLOCKING_WINDOWS = 3;

  // Takes the scene's main camera and registers the messages.
  void Init();
  void Clear();
  void SetCameraProperty(CameraPropertyProxy* p);
  // Once per frame of play, after the factory views.
  void Update(float deltaTime);
  void CameraToLastCanUnlockFloor();
  void ShowCamera(bool show);
  // The camera's world orientation (Euler degrees), so pop-up texts face the viewer.
  glm::vec3 GetCameraDir() const;
  bool IsClosest() const { return m_isClosest; }
  // Recomputes the drag limits from the dig level and the unlocked floors.
  void GetHighest();

  eng::Camera* GetCamera() const { return m_camera.Get(); }

  CameraPropertyProxy* cameraProperty = nullptr;
  MoveDir moveDir = MoveDir::XY;
  float perFloorHeight = -1.5f;
  glm::vec3 defaultPos{0.0f};
  glm::vec3 targetPos{0.0f};
  glm::vec3 lastPos{0.0f};
  glm::vec2 downPos{0.0f};
  glm::vec2 inputPos{0.0f};
  glm::vec3 velocity{0.0f};
  float smoothTime = SMOOTH_TIME;
  float highest = 0;
  float unlockHighest = 0;

 private:
  void InitMsg();
  void ClearMsg();
  void UpdateCamera(float deltaTime);
  void UpdateCloset();
  bool CanMove() const;
  void Drag();
  void SetCameraEnabled(bool enabled);

  void OnRefreshHighest(const Objs& _objs);
  void OnCameraToLastDig(const Objs& _objs);
  void OnShowFarm(const Objs& _objs);
  void OnFactoryChange(const Objs& _objs);

  eng::WeakRef<eng::Camera> m_camera;
  bool m_isClosest = false;
  bool m_loggedZeroHeight = false;
};

}  // namespace game
