// In the browser the page's canvas is the window, always there.
#include "engine/render/render_surface.h"

namespace eng {

bool DisplayAvailable() { return true; }

}  // namespace eng
