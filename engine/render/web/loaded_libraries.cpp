// The page is one wasm module: no shared objects are loaded or unloaded, so there is none to list
// and none to keep.
#include "engine/render/loaded_libraries.h"

namespace eng {

std::vector<std::string> LoadedLibraries() { return {}; }

void KeepLoadedSince(const std::vector<std::string>&) {}

}  // namespace eng
