#pragma once
// Every farm, built from the machine table at start-up and advanced once per
// frame of play. A world reset takes every farm back to its start.
#include <cstdint>
#include <map>
#include <memory>

#include "core/send.h"
#include "core/singleton.h"
#include "farm/farm_info.h"

namespace game {

class FarmMgr : public Singleton<FarmMgr> {
 public:
  void Init();
  void InitDic();
  void Clear();
  void m_Update(float deltaTime);
  FarmInfo* GetFramInfo(int32_t farmID) const;
  // The farm entry's attention mark: something of farm 1 can be bought.
  bool CanUnlockOrUpgrade() const;

  std::map<int32_t, std::unique_ptr<FarmInfo>> farmDic;

 private:
  void OnResetWorld(const Objs& objs);
};

}  // namespace game
