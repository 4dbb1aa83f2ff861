#pragma once
// The factory scene's manager, as far as the model needs it: the one call
// the model makes into the views, when a product of the factory on screen
// reaches its cash box. The factory scene fills in the presentation (the oil
// flow into the tanker); until then there is nothing on screen to animate.
#include "core/singleton.h"

namespace game {

class FactoryViewMgr : public Singleton<FactoryViewMgr> {
 public:
  // A product of the current factory has arrived.
  void AddOil() {}
};

}  // namespace game
