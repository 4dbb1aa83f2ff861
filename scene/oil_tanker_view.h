#pragma once
// The oil field's tanker (the factory's "OilTank" child): drives in from the
// model's spawn point, waits at its wait point while the car unloads into it
// through its cover ("CoverPos"), and drives off when the cash is collected.
// It only follows the model's TankerInfo; the tanker keeps its own time.
#include <glm/vec3.hpp>

#include "economy/tanker_info.h"
#include "engine/scene/game_object.h"

namespace game {

class OilTankerView : public ITankerView {
 public:
  explicit OilTankerView(eng::Transform* tanker);
  ~OilTankerView() override;
  OilTankerView(const OilTankerView&) = delete;
  OilTankerView& operator=(const OilTankerView&) = delete;

  void SetData(TankerInfo* tankerInfo);
  // Every frame: the place along the model's current drive.
  void Update();
  // Where barrels go in (the tanker itself without a "CoverPos").
  eng::Transform* GetCoverPos() const { return coverPos != nullptr ? coverPos : trans; }

  Vector3 CurrentPosition() const override;
  void PlaceAt(const Vector3& position) override;

  TankerInfo* tankerInfo = nullptr;
  eng::Transform* trans = nullptr;
  eng::Transform* coverPos = nullptr;
};

inline glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }

}  // namespace game
