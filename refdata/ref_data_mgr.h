#pragma once
// Loads every reference table once at start-up, in a fixed order, and owns
// the list of row types.
#include "engine/core/routine.h"
#include "refdata/base_ref_data_mgr.h"
#include "refdata/ref_economy.h"
#include "refdata/ref_goals.h"
#include "refdata/ref_language.h"
#include "refdata/ref_upgrades.h"

namespace game {

template <class... T>
struct RefTypeList {};

// The tables loaded at start-up, in load order.
using StartupRefTables =
    RefTypeList<RefFloor, RefProduct, RefUnits, RefWorld, RefMap, RefCEO, RefCEOSkill, RefBoost, RefShop,
                RefMission, RefSpin, RefUpgrade, RefAchievement, RefTipGift, RefTipGuide, RefTipNews,
                RefFactoryMachine, RefLanguage>;
// Loaded at start-up after the others.
using LateRefTables = RefTypeList<RefSign>;
// Row types that exist but are not loaded at start-up.
using UnloadedRefTables = RefTypeList<RefTask>;

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
 public:
  // Logs "RefDataMgr Init Start!!!", loads each start-up table after the
  // previous one has finished, then the late ones (the sign-in days), then
  // logs "RefDataMgr Init End!!!".
  eng::Routine Init();

  // The language table alone, at once, before Init: a first start shows the
  // privacy dialog while the other tables load, and it must already be in
  // the player's language. Init then leaves that table as it is.
  static void LoadLanguageTable();


  // Empties every registry and the shared loader state (tests, tools).
  static void ClearAll();
};

}  // namespace game
