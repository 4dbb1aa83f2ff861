#pragma once
// The portal's banner: one point per factory of the current world, filled
// when that factory is complete, and the way into the next world once all
// of them are.
#include <cstdint>
#include <vector>

#include "core/send.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class NewWorldWindow : public BaseWindowWrapper<NewWorldWindow>, public BusReceiver {
 public:
  // More points than this are not drawn (a world row is outside data).
  static constexpr int32_t kMaxPoints = 24;

  eng::Text* txtDes = nullptr;
  eng::Button* btnEnter = nullptr;
  eng::GameObject* goLocked = nullptr;
  // The point template first, then its copies; hidden beyond the world's count.
  std::vector<eng::GameObject*> points;

  // Shown points, and whether every factory is complete.
  int32_t PointCount() const { return pointCount_; }
  bool CanEnter() const { return canEnter_; }
  void Refresh();
  void OnEnterClick();

  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }
  void InitMsg() override;
  void ClearMsg() override;

 private:
  void OnRefresh(const Objs&) { Refresh(); }
  eng::GameObject* Point(int32_t index);

  int32_t pointCount_ = 0;
  bool canEnter_ = false;
};

}  // namespace game
