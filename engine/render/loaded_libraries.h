#pragma once
// The shared libraries of the process, and a way to keep some loaded.
//
// The GL driver (Mesa's DRI driver, LLVM, libEGL) is loaded by SDL when a
// context is made and unloaded when the video subsystem stops. The driver
// keeps allocations in its own globals until then; once it is unloaded, the
// leak checker of sanitised builds reports them as leaks with no module to
// name, and every later surface loads the whole driver again. Keeping the
// driver loaded for the life of the process avoids both.
#include <string>
#include <vector>

namespace eng {

// Paths of every loaded shared object.
std::vector<std::string> LoadedLibraries();
// Marks every library loaded now but absent from before as never to be unloaded.
void KeepLoadedSince(const std::vector<std::string>& before);

}  // namespace eng
