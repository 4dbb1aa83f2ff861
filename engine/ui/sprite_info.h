#pragma once
// The pixel size of a sprite file, read from its header (PNG) or its root
// element (SVG: width/height, else the viewBox), for native sizes.
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {

// Under the current content root; cached per root and path.
std::optional<glm::vec2> SpriteSize(std::string_view logical);
// From file contents (the first bytes are enough for a PNG).
std::optional<glm::vec2> SpriteSizeFromData(std::string_view data);

}  // namespace eng
