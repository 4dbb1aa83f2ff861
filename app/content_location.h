#pragma once
// Where the game's programs look for their content when --content is not
// given: beside the program (or above it in a build tree), in the installed
// data folder, then in the source tree the build was made from.
#include <filesystem>
#include <optional>

#include "app/build_info.h"
#include "engine/content/content.h"

namespace game {

inline std::optional<std::filesystem::path> FindGameContent(const std::filesystem::path& exeDir) {
  return eng::FindDefaultContentRoot(exeDir, FACTORY_DATA_NAME, FACTORY_SOURCE_CONTENT_DIR);
}

}  // namespace game
