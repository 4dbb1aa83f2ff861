#pragma once
// A save folder whose player has already accepted the privacy terms, so a
// headless run goes straight past the first-start dialog to the game.
#include <filesystem>

#include "engine/store/pref_store.h"

namespace testsupport {

inline void AgreeInSave(const std::filesystem::path& saveDir) {
  std::filesystem::create_directories(saveDir);
  auto store = eng::PrefStore::Open(saveDir / "prefs.db");
  store->SetInt("agreeUserAgreement", 1);
  store->Commit();
}

}  // namespace testsupport
