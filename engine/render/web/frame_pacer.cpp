// The browser paces the loop with its animation frames (emscripten_set_main_loop): no cap here.
#include "engine/render/frame_pacer.h"

namespace eng {

void FramePacer::FramePresented() {}

}  // namespace eng
