// The real window, where a display exists (under Xvfb in CTest): the same
// drawing as off-screen, read back from the window's own framebuffer. Skipped
// cleanly without a display; set FACTORY_SHOT_DIR to keep the frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/content.h"
#include "engine/render/demo_scene.h"
#include "engine/render/png_file.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

// Ignores input, which a real window may deliver at any moment, and keeps the last announced size
// for the test to compare.
class NullSink : public InputSink {
 public:
  void OnPointerDown(float, float) override {}
  void OnPointerUp(float, float) override {}
  void OnPointerMove(float, float) override {}
  void OnBackKey() override {}
  void OnFocus(bool) override {}
  void OnQuit() override {}
  void OnScreenSize(int w, int h) override { size = {w, h}; }
  glm::ivec2 size{0, 0};
};

TEST(WindowSurface, DrawsTheDemoIntoARealPortraitWindow) {
  // The skip comes before anything is opened, so a machine without a display reports a skipped
  // test and not a failed one.
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run for this test)";
  SurfaceOptions o;
  o.kind = SurfaceKind::Window;
  std::string error;
  auto surface = RenderSurface::Open(o, error);
  ASSERT_NE(surface, nullptr) << error;
  const glm::ivec2 size = surface->Size();
  EXPECT_GT(size.y, size.x) << "portrait";
  NullSink sink;
  surface->AnnounceSize(sink);
  EXPECT_EQ(sink.size, size);
  surface->PumpEvents(sink);

  SetContentRoot(FACTORY_CONTENT_DIR);
  Scene scene;
  UiSystem ui;
  BuildDemoScene(scene, 30);
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();
  GameObject& bar = canvas.CreateChild("Bar");
  auto& rt = bar.AddComponent<RectTransform>();
  // Anchored along the parent's whole top edge: a width delta of 0 means full width, and with the
  // pivot at the top the 120 units hang down from it.
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0.5f, 1});
  rt.SetSizeDelta({0, 120});
  bar.AddComponent<Image>().color = {0.24f, 0.55f, 0.99f, 1};
  {
    // The inner block destroys the renderer while the surface is still open and before the scene
    // is cleared.
    Renderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.DrawFrame(*surface, scene, ui);
    std::vector<uint8_t> rgba;
    surface->ReadPixels(rgba);
    // Four bytes per pixel, so pixel (x, y) starts at (width * y + x) * 4, with row 0 at the top.
    ASSERT_EQ(rgba.size(), static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    // The blue title bar along the top row, the floor's green at the bottom.
    const uint8_t* top = &rgba[(static_cast<size_t>(size.x) * 10 + static_cast<size_t>(size.x / 2)) * 4];
    // The bar's colour in bytes: 0.24 * 255 is about 61 and 0.99 * 255 about 252.
    EXPECT_NEAR(top[0], 61, 8);
    EXPECT_NEAR(top[2], 253, 8);
    const uint8_t* bottom = &rgba[(static_cast<size_t>(size.x) * static_cast<size_t>(size.y - 5) + 5) * 4];
    EXPECT_GT(bottom[1], bottom[0]);
    if (const char* dir = std::getenv("FACTORY_SHOT_DIR")) {
      EXPECT_TRUE(WritePng(std::string(dir) + "/window.png", size.x, size.y, rgba, error)) << error;
    }
    // Shown after reading, because a swap may leave the back buffer's contents undefined.
    surface->Present();
  }
  scene.Clear();
}

}  // namespace
}  // namespace eng
