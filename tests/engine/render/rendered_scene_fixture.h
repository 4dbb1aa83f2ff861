#pragma once
// The real renderer drawing a scene of its own onto the off-screen surface.
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "offscreen_fixture.h"

namespace eng::test {

class RenderedSceneTest : public OffscreenTest {
 protected:
  // After OpenSurface: the renderer, made with the surface's context.
  void StartRenderer() {
    renderer_ = std::make_unique<Renderer>();
    std::string error;
    ASSERT_TRUE(renderer_->Init(error)) << error;
  }
  // The renderer and the scene's objects go before the surface's context.
  void TearDown() override {
    renderer_.reset();
    scene_.Clear();
    OffscreenTest::TearDown();
  }

  std::unique_ptr<Renderer> renderer_;
  Scene scene_;
};

}  // namespace eng::test
