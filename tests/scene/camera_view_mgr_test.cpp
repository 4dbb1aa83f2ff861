// The factory camera: the field of view for narrow screens, the drag limits
// of both layouts, dragging and gliding, the closeness flag, the jumps, and
// the times it must hold still.
#include "scene/camera_view_mgr.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/camera.h"
#include "scene_fixture.h"
#include "ui/window_mgr.h"

namespace scenetest {
namespace {

using economytest::BusRecorder;
using game::CameraPropertyProxy;
using game::CameraViewMgr;
using game::MoveDir;
using game::SendType;

// Gives each test a tagged main camera, an initialised CameraViewMgr and a settings component to
// hand over. The camera is created and tagged before Init runs. Tests change the settings through
// Use, the progress through Dig and UnlockFloors, and time through Frame.
class CameraTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    eng::GameObject& camGo = eng::Scene::Active().CreateObject("Main Camera");
    camGo.SetTag(eng::Camera::kMainTag);
    camera = &camGo.AddComponent<eng::Camera>();
    Mgr().Init();
    props = &eng::Scene::Active().CreateObject("Camera").AddComponent<CameraPropertyProxy>();
  }
  void TearDown() override {
    Mgr().Clear();
    SceneTest::TearDown();
  }
  static CameraViewMgr& Mgr() { return CameraViewMgr::Instance(); }
  // Writes the settings and hands them to the manager, which starts over from them; a test may
  // call it repeatedly to switch layouts. The floor height is negative for XY, where floors go
  // down along y, and positive for XZ, where they go back along z.
  void Use(MoveDir dir, float h, glm::vec3 pos = glm::vec3(0.0f), float fov = 35) {
    props->dir = dir;
    props->floorHeight = h;
    props->DefaultPos = pos;
    props->DefaultEul = {12, 0, 0};
    props->FOV = fov;
    Mgr().SetCameraProperty(props);
  }
  static void Dig(int32_t level) { Tables::Factory(1).SetDigCompleteLevel(level); }
  // Writes all ten floors, so a smaller n locks floors again that an earlier call had unlocked.
  // The tests call GetHighest afterwards to bring the stored limits up to date.
  static void UnlockFloors(int32_t n) {
    for (int32_t id = 1; id <= 10; ++id)
      Tables::Floor(1, id).State = id <= n ? game::FloorState::Unlock : game::FloorState::Lock;
  }
  // A frame of the camera with the pointer as given (screen pixels, y up).
  void Frame(float dt = 1.0f / 60) {
    eng::GetInput().NewFrame();
    Mgr().Update(dt);
  }
  // Presses at from, then holds at to for a frame.
  void Drag(glm::vec2 from, glm::vec2 to) {
    // Takes two frames: the first sets the starting point, the second moves by the difference. The
    // pointer stays down until Release.
    eng::GetInput().PointerDown(from);
    Frame();
    eng::GetInput().PointerMove(to);
    Frame();
  }
  void Release(glm::vec2 at) {
    eng::GetInput().PointerUp(at);
    Frame();
  }
  glm::vec3 CameraPos() const { return camera->GetTransform().Position(); }

  eng::Camera* camera = nullptr;
  CameraPropertyProxy* props = nullptr;
};

TEST_F(CameraTest, NarrowScreensWidenTheFieldOfView) {
  // The tall screens, with width to height ratios of 0.45 and 0.5, get 35 * 1.33 = 46.55; at
  // 0.5625 and wider the angle stays as set.
  struct Case {
    glm::ivec2 screen;
    float fov;
  } cases[] = {{{1080, 2400}, 46.55f}, {{1080, 1920}, 35.0f}, {{1080, 2160}, 46.55f}, {{1920, 1080}, 35.0f}};
  for (const auto& c : cases) {
    eng::GetInput().SetScreenSize(c.screen);
    Use(MoveDir::XY, -1.5f);
    EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
}

TEST_F(CameraTest, TakingOverSettingsPlacesAndTurnsTheCameraAtOnce) {
  // Starting far away would expose a glide: no frame is run, so the new position must be there at
  // once. The target has to move too, or the next frames would pull the camera away again.
  camera->GetTransform().SetPosition({9, 9, 9});
  Use(MoveDir::XY, -1.5f, {1, 2, -10});
  EXPECT_EQ(CameraPos(), glm::vec3(1, 2, -10));
  EXPECT_NEAR(Mgr().GetCameraDir().x, 12.0f, 1e-4f);
  EXPECT_EQ(Mgr().targetPos, glm::vec3(1, 2, -10));
}

// Ten levels make one floor height: level 39 is 3.9 * -1.5 = -5.85. From level 40 an extra depth
// is added: 0.3 in the forties (40 gives -6 - 0.3), 0.6 at 50 and 1.2 at 60.
TEST_F(CameraTest, XYLimitsFollowTheDigLevel) {
  struct Case {
    int32_t level;
    float highest;
  } cases[] = {{0, 0.0f},    {30, -4.5f},  {39, -5.85f}, {40, -6.3f},
               {45, -7.05f}, {49, -7.65f}, {50, -8.1f},  {60, -10.2f}};
  Use(MoveDir::XY, -1.5f);
  for (const auto& c : cases) {
    Dig(c.level);
    Mgr().GetHighest();
    EXPECT_NEAR(Mgr().highest, c.highest, 1e-4f) << c.level;
  }
  // The unlock target: n floors down, with the same bend.
  UnlockFloors(3);
  Dig(60);
  Mgr().GetHighest();
  // The extra 1.2 comes from the dig level of 60, not from the number of floors, which alone would
  // give -4.5.
  EXPECT_NEAR(Mgr().unlockHighest, 3 * -1.5f - 1.2f, 1e-4f);
}

// The dig limit is again a tenth of the level times the floor height, with 3 more at level 50: 5 *
// 2 + 3 = 13. The unlock limit is floors * 2 + 1, with 3 more from the sixth floor on: 5 floors
// give 11, but 6 give 12 + 1 + 3 = 16.
TEST_F(CameraTest, XZLimitsFollowTheUnlockedFloorsAndTheDigLevel) {
  struct Case {
    int32_t floors;
    int32_t level;
    float unlockHighest;
    float highest;
  } cases[] = {{7, 0, 18.0f, 0.0f}, {5, 20, 11.0f, 4.0f}, {6, 49, 16.0f, 9.8f}, {1, 50, 3.0f, 13.0f}};
  Use(MoveDir::XZ, 2.0f);
  for (const auto& c : cases) {
    UnlockFloors(c.floors);
    Dig(c.level);
    Mgr().GetHighest();
    EXPECT_NEAR(Mgr().unlockHighest, c.unlockHighest, 1e-4f) << c.floors;
    EXPECT_NEAR(Mgr().highest, c.highest, 1e-4f) << c.level;
  }
}

// GetHighest is not called directly here. The expected limit differs from case to case, so one
// left over from the previous message fails.
TEST_F(CameraTest, TheLimitsAreRecomputedOnUnlockAndDigMessages) {
  Use(MoveDir::XY, -1.5f);
  struct Case {
    SendType type;
    int32_t level;
    float highest;
  } cases[] = {{SendType::FloorUnlock, 10, -1.5f},
               {SendType::UnlockAllView, 20, -3.0f},
               {SendType::DigProgressChange, 30, -4.5f}};
  for (const auto& c : cases) {
    Dig(c.level);
    game::Send::SendMsg(c.type);
    EXPECT_NEAR(Mgr().highest, c.highest, 1e-4f) << eng::ToString(c.type);
  }
}

TEST_F(CameraTest, XYDragsStopAtTheDeepestLevelAndAtTheTop) {
  Use(MoveDir::XY, -1.5f);
  Dig(30);  // highest -4.5
  Mgr().GetHighest();
  const float H = 1334;                     // the default screen height
  // A full screen height is worth 15 units, which makes a tenth 1.5. Moving the pointer up goes
  // deeper.
  Drag({300, 100}, {300, 100 + H * 0.1f});  // up a tenth of the screen: 1.5 deeper
  EXPECT_NEAR(Mgr().targetPos.y, -1.5f, 1e-4f);
  Drag({300, 100}, {300, 100 + H * 0.9f});  // from -1.5, 13.5 deeper: stops at the dug level
  EXPECT_NEAR(Mgr().targetPos.y, -4.5f, 1e-4f);
  Release({300, 1000});
  Drag({300, 1300}, {300, 100});  // far down: stops at the top
  EXPECT_NEAR(Mgr().targetPos.y, 0.0f, 1e-4f);
  EXPECT_EQ(Mgr().targetPos.x, 0.0f);
  EXPECT_EQ(Mgr().targetPos.z, 0.0f);
}

// In this layout it is the downward drag that goes deeper, the reverse of XY. Height counts 15
// units per screen as before, width only 7.5, and x is held between -1.5 and 1.5.
TEST_F(CameraTest, XZDragsClampDepthAndSideways) {
  Use(MoveDir::XZ, 2.0f);
  Dig(20);  // highest 4
  Mgr().GetHighest();
  const glm::vec2 screen = glm::vec2(eng::GetInput().ScreenSize());
  Drag({0, 0}, {screen.x * -1.0f, screen.y * -0.1f});  // z +1.5, x +7.5 -> 1.5
  EXPECT_NEAR(Mgr().targetPos.z, 1.5f, 1e-4f);
  EXPECT_NEAR(Mgr().targetPos.x, 1.5f, 1e-4f);
  Release({0, 0});
  Drag({0, 0}, {screen.x, -screen.y});  // z beyond 4, x beyond -1.5
  EXPECT_NEAR(Mgr().targetPos.z, 4.0f, 1e-4f);
  EXPECT_NEAR(Mgr().targetPos.x, -1.5f, 1e-4f);
  Release({0, 0});
  Drag({0, 0}, {0, screen.y});
  EXPECT_NEAR(Mgr().targetPos.z, 0.0f, 1e-4f) << "not in front of the top";
}

TEST_F(CameraTest, TheCameraGlidesToItsTargetCriticallyDamped) {
  Use(MoveDir::XY, -1.5f);
  Dig(30);
  Mgr().GetHighest();
  // The message sets the target only; the camera itself moves in the frames that follow.
  game::Send::SendMsg(SendType::CameraToLastDig);
  EXPECT_NEAR(Mgr().targetPos.y, -4.5f, 1e-4f);
  float last = 0;
  // Twelve frames are 0.2 seconds. Each may only go down and not past the target, which is what
  // critical damping promises; two more seconds then have to close the gap to a thousandth.
  for (int i = 0; i < 12; ++i) {
    Frame();
    EXPECT_LE(CameraPos().y, last) << "moves one way only";
    EXPECT_GE(CameraPos().y, -4.5f) << "never overshoots";
    last = CameraPos().y;
  }
  EXPECT_LT(last, -1.0f);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(CameraPos().y, -4.5f, 1e-3f);
}

// IsClosest is true when the view is far from the dig site, more than two floor heights away, and
// false when it is near. In XY that is a distance of 3.
TEST_F(CameraTest, ClosenessFlipsAtTwoFloorHeightsAndIsAnnounced) {
  BusRecorder bus({SendType::CameraClosetChange});
  Use(MoveDir::XY, -1.5f);
  Dig(30);  // highest -4.5: the top is 3 floor heights away
  Mgr().GetHighest();
  Frame();
  EXPECT_TRUE(Mgr().IsClosest());
  EXPECT_EQ(bus.Count(SendType::CameraClosetChange), 1u);
  Frame();
  EXPECT_EQ(bus.Count(SendType::CameraClosetChange), 1u) << "only on a change";
  // The target is set directly because the flag is worked out from it, not from where the gliding
  // camera is.
  Mgr().targetPos.y = -1.4f;  // 3.1 above the site: still far
  Frame();
  EXPECT_TRUE(Mgr().IsClosest());
  Mgr().targetPos.y = -1.6f;  // 2.9 above: near
  Frame();
  EXPECT_FALSE(Mgr().IsClosest());
  EXPECT_EQ(bus.Count(SendType::CameraClosetChange), 2u);
  Mgr().targetPos.y = 0.0f;
  Frame();
  game::Send::SendMsg(SendType::CameraToLastDig);
  Frame();
  EXPECT_FALSE(Mgr().IsClosest());
  // The changes so far are far, near, far and near again, one message each.
  EXPECT_EQ(bus.Count(SendType::CameraClosetChange), 4u);

  // XZ: far once more than two floor heights short of the site.
  Use(MoveDir::XZ, 2.0f);
  Dig(60);  // highest 15
  Mgr().GetHighest();
  Frame();
  EXPECT_TRUE(Mgr().IsClosest());
  // 15 - 11 = 4 is exactly two floor heights, which still counts as near.
  Mgr().targetPos.z = 11.0f;
  Frame();
  EXPECT_FALSE(Mgr().IsClosest());
}

// Odd floor counts put the view at x 1.5 and even ones at -1.5, while z is the unlock limit. That
// limit is stored, so GetHighest has to run before the jump. In XY the view stays in the middle.
TEST_F(CameraTest, TheJumpToTheNextFloorAlternatesSidesInXZ) {
  Use(MoveDir::XZ, 2.0f);
  struct Case {
    int32_t floors;
    float x;
    float z;
  } cases[] = {{5, 1.5f, 11.0f}, {6, -1.5f, 16.0f}, {7, 1.5f, 18.0f}};
  for (const auto& c : cases) {
    UnlockFloors(c.floors);
    Mgr().GetHighest();
    Mgr().CameraToLastCanUnlockFloor();
    EXPECT_EQ(Mgr().targetPos.x, c.x) << c.floors;
    EXPECT_NEAR(Mgr().targetPos.z, c.z, 1e-4f) << c.floors;
  }
  Use(MoveDir::XY, -1.5f);
  UnlockFloors(4);
  Mgr().GetHighest();
  Mgr().CameraToLastCanUnlockFloor();
  EXPECT_NEAR(Mgr().targetPos.y, -6.0f, 1e-4f);
  EXPECT_EQ(Mgr().targetPos.x, 0.0f);
}

TEST_F(CameraTest, ThreeOpenWindowsHoldTheCameraButClosenessStillUpdates) {
  Use(MoveDir::XY, -1.5f);
  Dig(30);
  Mgr().GetHighest();
  Frame();
  ASSERT_TRUE(Mgr().IsClosest());
  auto& open = game::WindowMgr::Instance().openList;
  // Only the number of entries matters here; no window is opened.
  open = {"A", "B", "C"};
  game::Send::SendMsg(SendType::CameraToLastDig);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(CameraPos().y, 0.0f) << "no glide";
  EXPECT_FALSE(Mgr().IsClosest()) << "the flag follows the target";
  Drag({300, 100}, {300, 1300});
  EXPECT_NEAR(Mgr().targetPos.y, -4.5f, 1e-4f) << "no drag";
  Release({300, 1300});

  // The target set while the camera was held is kept, so it starts gliding without a new message.
  open = {"A", "B"};
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_LT(CameraPos().y, -1.0f) << "two windows let it move again";
}

TEST_F(CameraTest, TheFarmAndThePortalTurnTheCameraOffAndOn) {
  Use(MoveDir::XY, -1.5f);
  Dig(30);
  Mgr().GetHighest();
  game::Send::SendMsg(SendType::ShowFarm, {true});
  EXPECT_FALSE(camera->Enabled());
  // Sent while the camera is off: the target is taken over at once, but the movement waits until
  // the farm closes.
  game::Send::SendMsg(SendType::CameraToLastDig);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(CameraPos().y, 0.0f) << "no glide while in the farm";
  game::Send::SendMsg(SendType::ShowFarm, {false});
  EXPECT_TRUE(camera->Enabled());
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_LT(CameraPos().y, -1.0f) << "resumes towards the kept target";

  Mgr().ShowCamera(false);
  EXPECT_FALSE(camera->Enabled());
  Mgr().ShowCamera(true);
  EXPECT_TRUE(camera->Enabled());
  game::Send::SendMsg(SendType::ShowFarm, {});  // no argument: ignored
  EXPECT_TRUE(camera->Enabled());
}

TEST_F(CameraTest, WithoutACameraShowCameraSaysSo) {
  // The fixture's camera pointer is dead after this line, so the rest goes through the manager,
  // which has to notice the loss itself.
  camera->Owner().Destroy();
  eng::LogCapture log;
  Mgr().ShowCamera(true);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "m_camera is not find"));
  Frame();  // nothing to move, nothing breaks
  EXPECT_EQ(Mgr().GetCameraDir(), glm::vec3(0.0f));
}

// With no floor height both limits collapse to the default position on the axis of movement, y 2
// for XY and z 5 for XZ, whatever is unlocked or dug. The drags and frames are there to show that
// neither they nor the second takeover repeat the error.
TEST_F(CameraTest, AZeroFloorHeightKeepsTheViewAtTheTopAndIsLoggedOnce) {
  eng::LogCapture log;
  UnlockFloors(7);
  Dig(60);
  for (MoveDir dir : {MoveDir::XY, MoveDir::XZ}) {
    Use(dir, 0.0f, {0, 2, 5});
    const float top = dir == MoveDir::XZ ? 5.0f : 2.0f;
    EXPECT_EQ(Mgr().highest, top);
    EXPECT_EQ(Mgr().unlockHighest, top);
    Drag({0, 0}, {0, 1300});
    Release({0, 1300});
    Frame();
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "CameraPropertyProxy floorHeight is 0: Camera"), 1u);
}

// The settings sit on a child object and are read from the template text, with "XZ" turned into
// the enum value. The numbers differ from each other, so two swapped fields would be caught.
TEST_F(CameraTest, TemplatesSetTheCameraSettings) {
  Write("Factory/CamOnly", R"({"name": "CamOnly", "children": [{"name": "Camera", "components": [
    {"type": "CameraPropertyProxy", "DefaultPos": [1, 2, 3], "DefaultEul": [10, 20, 0], "dir": "XZ",
     "floorHeight": 2.5, "FOV": 40}]}]})");
  eng::GameObject* go = eng::Instantiate("Factory/CamOnly");
  ASSERT_NE(go, nullptr);
  auto* p = go->Find("Camera")->GetComponent<CameraPropertyProxy>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->DefaultPos, glm::vec3(1, 2, 3));
  EXPECT_EQ(p->DefaultEul, glm::vec3(10, 20, 0));
  EXPECT_EQ(p->dir, MoveDir::XZ);
  EXPECT_EQ(p->floorHeight, 2.5f);
  EXPECT_EQ(p->FOV, 40.0f);
}

}  // namespace
}  // namespace scenetest
