/*
 * Runs frames back to back on the calling thread; done may be empty.
 */
#include "engine/core/main_loop.h"

#include <utility>

namespace eng {

void RunMainLoop(std::function<bool()> frame, std::function<void()> done) {
  while (frame()) {
  }
  if (done) done();
}

}  // namespace eng
