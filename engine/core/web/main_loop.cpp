// The browser's frames: emscripten_set_main_loop calls one frame per animation frame of the page
// (requestAnimationFrame paces it, so nothing here sleeps).
#include "engine/core/main_loop.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <utility>

namespace eng {
namespace {

struct PageLoop {
  std::function<bool()> frame;
  std::function<void()> done;
};

std::unique_ptr<PageLoop> g_loop;

void RunPageFrame() {
  if (!g_loop || g_loop->frame()) return;
  emscripten_cancel_main_loop();
  std::unique_ptr<PageLoop> ended = std::move(g_loop);
  if (ended->done) ended->done();
}

}  // namespace

void RunMainLoop(std::function<bool()> frame, std::function<void()> done) {
  g_loop = std::make_unique<PageLoop>(PageLoop{std::move(frame), std::move(done)});
  // 0 fps: the browser's animation frames; false: return now instead of unwinding the caller.
  emscripten_set_main_loop(RunPageFrame, 0, false);
}

}  // namespace eng
