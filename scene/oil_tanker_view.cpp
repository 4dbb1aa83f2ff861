/*
 * Keeps a tanker's transform in step with its model. SetData links the two both ways, Update
 * places the tanker between start and target by the model's progress, and the destructor removes
 * the model's link if it still points here.
 */
#include "scene/oil_tanker_view.h"

#include <algorithm>

namespace game {

OilTankerView::OilTankerView(eng::Transform* tanker) : trans(tanker) {
  if (trans != nullptr) coverPos = trans->Find("CoverPos");
}

OilTankerView::~OilTankerView() {
  // The model outlives the scene in tests and at shutdown: it must not keep
  // reading a view that is gone.
  if (tankerInfo != nullptr && tankerInfo->tankerView == this) tankerInfo->tankerView = nullptr;
}

void OilTankerView::SetData(TankerInfo* _tankerInfo) {
  tankerInfo = _tankerInfo;
  if (tankerInfo == nullptr) return;
  tankerInfo->GetTankerView(this);
  Update();
  // Update skips a waiting tanker, so it is put straight at its target here.
  if (trans != nullptr && tankerInfo->tankerState == TankerState::Wait) trans->SetLocalPosition(ToGlm(tankerInfo->targetPos));
}

void OilTankerView::Update() {
  if (tankerInfo == nullptr || trans == nullptr || tankerInfo->tankerState == TankerState::Wait) return;
  const glm::vec3 from = ToGlm(tankerInfo->startPos);
  const glm::vec3 to = ToGlm(tankerInfo->targetPos);
  // Progress 0.25 on a way from 0 to 8 gives 2; values above 1 stop at the target.
  trans->SetLocalPosition(from + (to - from) * std::clamp(tankerInfo->progress, 0.0f, 1.0f));
}

// Without a transform the model's waiting place stands in, or a default Vector3 if there is no
// model either.
Vector3 OilTankerView::CurrentPosition() const {
  if (trans == nullptr) return tankerInfo != nullptr ? tankerInfo->waitPos : Vector3{};
  const glm::vec3 p = trans->LocalPosition();
  return {p.x, p.y, p.z};
}

void OilTankerView::PlaceAt(const Vector3& position) {
  if (trans != nullptr) trans->SetLocalPosition(ToGlm(position));
}

}  // namespace game
