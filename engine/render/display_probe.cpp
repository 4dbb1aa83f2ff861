// Whether a window can be opened, asked without opening one (render_surface.h).
#include <cstdlib>

#include "engine/render/render_surface.h"

namespace eng {

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace eng
