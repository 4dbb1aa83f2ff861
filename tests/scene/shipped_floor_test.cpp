// The shipped floor, product and pop-up templates under the real floor view:
// the machine of the floor's step shows, products ride the belt, the panel
// floats over the floor where the camera sees it and a tap on its upgrade
// button upgrades the floor.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/component_types.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "scene/floor_view.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

std::string Shipped(const std::string& logical) {
  std::ifstream in(std::string(FACTORY_CONTENT_DIR) + "/" + logical + ".prefab.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShippedFloorTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (const char* t : {"Floor/Floor_Tube_Right", "Floor/Floor_Tube_Left", "Product/Ball", "Particles/coinCount"})
      Write(t, Shipped(t));
    game::RegisterComponentTypes();
    // The main camera where the upright factories put it.
    eng::GameObject& cam = eng::Scene::Active().CreateObject("Main Camera");
    cam.SetTag(eng::Camera::kMainTag);
    cam.AddComponent<eng::Camera>().fieldOfView = 35;
    cam.GetTransform().SetLocal({0, 2.6f, -14}, {6, 0, 0}, glm::vec3(1));
    input.SetScreenSize({750, 1334});
  }
  void TearDown() override {
    view_.reset();
    SceneTest::TearDown();
  }
  eng::GameObject* At(const std::string& path) {
    eng::Transform* t = view_->ItemGO->GetTransform().Find(path);
    return t ? &t->Owner() : nullptr;
  }
  void Tap(glm::vec2 p) {
    input.PointerDown(p);
    Step(1.0 / 60);
    input.PointerUp(p);
    Step(1.0 / 60);
  }

  std::unique_ptr<game::FloorView> view_;
};

TEST_F(ShippedFloorTest, FloorShowsItsStepCarriesProductsAndUpgradesOnATap) {
  for (const char* name : {"Floor/Floor_Tube_Right", "Floor/Floor_Tube_Left"}) {
    SCOPED_TRACE(name);
    game::FloorInfo& floor = FirstFloorAt(1);
    view_ = std::make_unique<game::FloorView>(NewFloorObject(name), game::FactoryType::Well);
    FloorMessages messages(*view_);
    view_->SetData(&floor, -1.5f, false, floor.GetFloorDir() == game::FloorDir::Right);
    Play(view_.get(), 5.0);  // more than one product's time

    for (int s = 1; s <= 5; ++s) EXPECT_EQ(At("Root/line/tube_" + std::to_string(s))->ActiveSelf(), s == 1) << s;
    EXPECT_TRUE(At("upgrade/bg")->ActiveSelf());
    EXPECT_FALSE(At("upgrade/btnUnlock")->ActiveSelf());
    int riding = 0;
    for (const eng::GameObject* p : At("Root/Products")->Children()) riding += p->ActiveSelf() ? 1 : 0;
    EXPECT_GE(riding, 1);

    // The panel is on screen, over its floor, and its button takes the tap.
    auto* canvas = At("upgrade")->GetComponent<eng::Canvas>();
    ASSERT_TRUE(canvas->OnScreen());
    const eng::UiRect button = At("upgrade/bg/btnupgrade")->GetComponent<eng::RectTransform>()->WorldRect();
    EXPECT_GE(button.size.x, 88);
    EXPECT_GE(button.size.y, 88);
    EXPECT_GT(button.min.x, 0);
    EXPECT_LT(button.Max().x, 750);
    Currency().SetGold(1e12);
    const int32_t before = floor.Level();
    view_->RefreshUI();
    Tap(button.Center());
    EXPECT_GT(floor.Level(), before);
    view_->ClearData();
    view_.reset();
  }
}

}  // namespace
}  // namespace scenetest
