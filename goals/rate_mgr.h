#pragma once
// The rating prompt's trigger: the floors report their level-ups on the
// first floors of the first factory, and the prompt comes at the level listed
// for the floor.
#include <cstdint>
#include <map>

#include "core/send.h"
#include "core/singleton.h"

namespace game {

class RateMgr : public Singleton<RateMgr> {
 public:
  void Init();
  void ClearMsg();
  // Whether the prompt is due (the floor is listed and has reached its
  // listed level); opens the rating window when it is.
  bool ShowRateWindow(int32_t floorID, int32_t level);

  // Floor id -> the level at which to ask.
  std::map<int32_t, int32_t> floorLvDic{{1, 15}};

 private:
  void OnShowRate(const Objs& _objs);
};

}  // namespace game
