/*
 * Lists the shared objects mapped into the process and pins those that appeared after an earlier
 * listing: a caller takes a list, loads something, then passes that list back.
 */
#include "engine/render/loaded_libraries.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>

namespace eng {

std::vector<std::string> LoadedLibraries() {
  std::vector<std::string> out;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) -> int {
        // Entries without a name, such as the main program's, are skipped.
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
        return 0;
      },
      &out);
  return out;
}

void KeepLoadedSince(const std::vector<std::string>& before) {
  for (const std::string& lib : LoadedLibraries()) {
    if (std::find(before.begin(), before.end(), lib) != before.end()) continue;
    // RTLD_NOLOAD: only take another reference to what is already there.
    dlopen(lib.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

}  // namespace eng
