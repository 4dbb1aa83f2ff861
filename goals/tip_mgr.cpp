/*
 * Passes start, frame update and shutdown to the gift group, then the guide group.
 */
#include "goals/tip_mgr.h"

namespace game {

void TipMgr::Init() {
  tipGift.Init();
  tipGuide.Init();
}

void TipMgr::Update(float deltaTime) {
  tipGift.m_Update(deltaTime);
  tipGuide.m_Update(deltaTime);
}

void TipMgr::Clear() {
  tipGift.Clear();
  tipGuide.Clear();
}

}  // namespace game
