#pragma once
// An oil field per test: the factory scene fixture with a world of a well
// factory (1) and an oil field (2) drawn with the shipped oil templates
// (field, wells, barrels, sparks, seal break), copied into the test's
// content root. Wells can be made pumping before the scene starts.
#include <filesystem>
#include <string>

#include "core/local_save.h"
#include "economy/economy_keys.h"
#include "scene/car_view.h"
#include "scene/factory_view_2.h"
#include "scene/floor_view_2.h"
#include "scene/oil_tanker_view.h"
#include "scene/product_view.h"
#include "scene/factory_scene_fixture.h"

namespace scenetest {

class OilFieldTest : public FactorySceneTest {
 public:
  static constexpr int32_t OIL = 2;

  void SetUp() override {
    FactorySceneTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path shipped = FACTORY_CONTENT_DIR;
    for (const char* rel : {"Factory/factory_oil_valley", "Floor/Floor_Oil_L", "Floor/Floor_Oil_R", "Particles/block",
                            "Particles/DigPlane"})
      Copy(shipped, rel);
    for (int32_t id = 1; id <= 10; ++id) Copy(shipped, "Product/OilTank_" + std::to_string(id));
    AddWorld(100, 1, 2);
    AddFactory(1, game::FactoryType::Well);
    AddFactory(OIL, game::FactoryType::Oil);
    AddMap(1, "test_well", game::FactoryType::Well);
    AddMap(OIL, "factory_oil_valley", game::FactoryType::Oil);
    Write("Factory/test_well", FactoryTemplate("test_well", false, 0));
  }

  void Copy(const std::filesystem::path& shipped, const std::string& rel) {
    const auto to = root_ / (rel + ".prefab.json");
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(shipped / (rel + ".prefab.json"), to,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Before StartField: the oil field is the player's factory, its first
  // `pumping` wells already pump and the ground is dug to `digLevel`.
  static void SaveField(int32_t pumping, int32_t digLevel) {
    game::LocalSave::SetInt(game::keys::CurrentFactoryId.name, OIL);
    game::LocalSave::SetInt("FLOOR_LEVEL_1_1", 1);
    for (int32_t p = 1; p <= pumping; ++p) game::LocalSave::SetInt(fmt::format("FLOOR_LEVEL_{0}_{1}", 10 + p, OIL), 1);
    game::LocalSave::SetInt(fmt::format("Factory_DigLevel{0}", OIL), digLevel);
    game::LocalSave::SetInt(fmt::format("Factory_DigCompleteLevel{0}", OIL), digLevel);
  }
  void StartField(int32_t pumping, int32_t digLevel) {
    SaveField(pumping, digLevel);
    StartScene();
  }

  static game::FactoryView_2* Field() { return dynamic_cast<game::FactoryView_2*>(Current()); }
  static game::CarView& Car() { return *Field()->GetCarView(); }
  static game::FloorView_2* Well(int32_t position) { return Field()->GetFloorViewWithIndex(position); }
  static game::FloorInfo& OilFloor(int32_t position) { return Floor(OIL, 10 + position); }
  static game::TankerInfo& Tanker() { return Factory(OIL).GetTankerInfo(); }
};

}  // namespace scenetest
