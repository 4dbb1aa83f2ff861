#pragma once
// Who drives the frames of a played session. On the desktop a plain loop: RunMainLoop calls frame
// until it returns false, then done, and returns. In the browser the page drives them, one call of
// frame per animation frame (web/main_loop.cpp): RunMainLoop returns at once, before the first
// frame, and done runs when frame has returned false. So whatever frame and done use must live on
// the heap, never on the caller's stack.
#include <functional>

namespace eng {

void RunMainLoop(std::function<bool()> frame, std::function<void()> done);

}  // namespace eng
