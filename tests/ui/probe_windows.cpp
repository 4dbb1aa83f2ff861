/*
 * Builds a temporary content folder for window tests and returns its path: copies of the shipped
 * ui, settings and Atlas folders with five small window templates added. ProbeContentRoot
 * registers the four probe components on every call, because the templates refer to them by type
 * name, but fills the folder only on the first. The log from Probes() is one object for the whole
 * process, so its entries carry over from one test to the next unless they are cleared.
 */
#include "probe_windows.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/scene/component_registry.h"

namespace uitest {

namespace fs = std::filesystem;

ProbeLog& Probes() {
  static ProbeLog log;
  return log;
}

namespace {

// A full-screen window with a 300 x 300 white panel "Root" at the centre.
std::string ProbeTemplate(const std::string& name, const std::string& info) {
  // info is pasted inside the WindowInfo object right after its type, so it must be empty or start
  // with a comma, as in `, "group": 3`.
  return R"({"name": ")" + name + R"(",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [0, 0]},
    "components": [{"type": "WindowInfo")" +
         info + R"(}, {"type": ")" + name + R"("}],
    "children": [{"name": "Root",
      "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [300, 300]},
      "components": [{"type": "Image", "color": "#FFFFFFFF"}]}]})";
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // anything reads it.
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

fs::path ProbeContentRoot() {
  eng::RegisterComponent<ProbeA>("ProbeA");
  eng::RegisterComponent<ProbeB>("ProbeB");
  eng::RegisterComponent<ProbeC>("ProbeC");
  eng::RegisterComponent<ProbeD>("ProbeD");
  static const fs::path root = [] {
    // One folder per process: CTest runs the cases side by side.
    const fs::path dir = fs::path(::testing::TempDir()) / ("window_probe_content_" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shipped = FACTORY_CONTENT_DIR;
    for (const char* part : {"ui", "settings", "Atlas"})
      fs::copy(shipped / part, dir / part, fs::copy_options::recursive);
    Write(dir / "ui/Win_ProbeA.prefab.json", ProbeTemplate("ProbeA", R"(, "group": 3)"));
    Write(dir / "ui/Win_ProbeB.prefab.json", ProbeTemplate("ProbeB", R"(, "group": 3)"));
    Write(dir / "ui/Win_ProbeC.prefab.json",
          ProbeTemplate("ProbeC", R"(, "windowType": "Modal", "mask": true, "showAd": false,
                        "openAnimType": "ScaleAndAlpha", "closeAnimType": "ScaleAndAlpha")"));
    Write(dir / "ui/Win_ProbeD.prefab.json",
          ProbeTemplate("ProbeD", R"(, "windowType": "Modal", "mask": true, "closeOnEmpty": true,
                        "openAnimType": "Position", "closeAnimType": "Position", "defaultPos": [0, -1334, 0])"));
    // Has a WindowInfo but no window component beside it, unlike the four probe templates.
    Write(dir / "ui/Win_NoScript.prefab.json", R"({"name": "NoScript", "components": [{"type": "WindowInfo"}]})");
    return dir;
  }();
  // Removed when the test process ends.
  static const struct Cleanup {
    ~Cleanup() {
      // The error_code overload reports failure without throwing; an exception leaving a
      // destructor would end the process. cleanup is constructed after root and so destroyed
      // before it, which keeps the path usable here.
      std::error_code ignored;
      fs::remove_all(root, ignored);
    }
  } cleanup;
  return root;
}

}  // namespace uitest
