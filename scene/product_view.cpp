/*
 * Shows one product by turning the model's progress into a place in the scene. SetData attaches a
 * product and its route, Update re-places the object from the current progress, and ClearData lets
 * go of the model again. The methods that move or show the object first check self_, because the
 * scene object can be gone while the view still exists.
 */
#include "scene/product_view.h"

#include <algorithm>

#include "economy/floor_info.h"
#include "engine/motion/spline.h"
#include "engine/motion/transform_tweens.h"

namespace game {

namespace {

constexpr float POP_TIME = 0.5f;
const glm::vec3 BALL_ROTATION{0.0f, 180.0f, 0.0f};

}  // namespace

ProductView::ProductView(eng::GameObject& go, game::ProductType productType)
    : ItemGO(&go), Trans(&go.GetTransform()), ProductType(productType), self_(eng::MakeWeak(go)) {
  // Child order matters: SetBallLv picks the look by position in this list.
  for (eng::GameObject* child : go.Children()) ballList.push_back(child);
}

ProductView::~ProductView() { scaleTW.Kill(); }

void ProductView::Begin(game::ProductInfo* productInfo) {
  ProductInfo = productInfo;
  FloorInfo = productInfo->FloorInfo;
  State = ItemState::InUse;
  SID = productInfo->SID;
}

void ProductView::SetData(game::ProductInfo* productInfo, eng::Spline* _path) {
  if (productInfo == nullptr || self_.Get() == nullptr) return;
  Begin(productInfo);
  path = _path;
  length = path != nullptr ? path->Length() : 0.0f;
  // Needs path and length from the lines above, and runs before SetActive so the object does not
  // appear at its previous place.
  SetPos();
  Refresh();
  ItemGO->SetActive(true);
  if (ProductType == ProductType::Ball && FloorInfo != nullptr) SetBallLv(FloorInfo->GetShowStep());
}

void ProductView::SetData(game::ProductInfo* productInfo, eng::Transform* start, eng::Transform* target,
                          const glm::vec3& endPoint) {
  if (productInfo == nullptr || self_.Get() == nullptr) return;
  Begin(productInfo);
  startPoint = start;
  targetPoint = target;
  endPos = endPoint;
  SetPos();
  Refresh();
  ItemGO->SetActive(true);
}

// The model pointers are dropped before the self_ check, so the view forgets its product even when
// the object is gone. Only a Ball is hidden; an OilTank stays visible, resting at endPos, which is
// a local position.
void ProductView::ClearData() {
  scaleTW.Kill();
  ProductInfo = nullptr;
  FloorInfo = nullptr;
  SID.clear();
  State = ItemState::None;
  if (self_.Get() == nullptr) return;
  Trans->SetLocalPosition(endPos);
  if (ProductType == ProductType::Ball) ItemGO->SetActive(false);
}

void ProductView::Refresh() {
  if (ProductType != ProductType::Ball || self_.Get() == nullptr) return;
  Trans->SetLocalEulerAngles(BALL_ROTATION);
  // A growth still running from the previous product would go on writing the scale set below.
  scaleTW.Kill();
  // A fresh product grows out of the floor's machine.
  Trans->SetLocalScale(glm::vec3(0.0f));
  scaleTW = eng::DoScale(*Trans, 1.0f, POP_TIME);
}

void ProductView::Update() { SetPos(); }

void ProductView::SetPos() {
  if (ProductInfo == nullptr || self_.Get() == nullptr) return;
  if (ProductType == ProductType::Ball) {
    if (path == nullptr) return;
    // With length 8 and progress 0.25 the ball sits 2 units along the path; progress past 1 stays
    // at the path's end.
    const float d = std::clamp(length * ProductInfo->Progress(), 0.0f, length);
    Trans->SetPosition(path->PointAtDistance(d));
    Trans->SetRotation(path->RotationAtDistance(d));
  } else if (ProductType == ProductType::OilTank) {
    if (startPoint == nullptr || targetPoint == nullptr) return;
    const float p = std::clamp(ProductInfo->Progress(), 0.0f, 1.0f);
    // Both ends are read anew on each call, so the line follows them if they move.
    const glm::vec3 from = startPoint->Position();
    Trans->SetPosition(from + (targetPoint->Position() - from) * p);
  }
}

// With lv 2 only ballList[1] is active; with lv 0 all children are hidden and the result is false.
bool ProductView::SetBallLv(int32_t lv) {
  if (self_.Get() == nullptr) return false;
  for (size_t i = 0; i < ballList.size(); ++i) ballList[i]->SetActive(lv == static_cast<int32_t>(i) + 1);
  return HasLook(lv);
}

}  // namespace game
