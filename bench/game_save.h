#pragma once
// The save the game benchmarks start from: the privacy terms accepted and the
// player at a well factory whose ten floors are dug free and at level 25.
#include <cstdint>
#include <filesystem>

#include <fmt/format.h>

#include "engine/store/pref_store.h"

namespace benchsupport {

inline void WriteFullFactorySave(const std::filesystem::path& dir, int32_t factory) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto store = eng::PrefStore::Open(dir / "prefs.db");
  store->SetInt("agreeUserAgreement", 1);
  store->SetInt("CURRENT_FACTORY_ID_KEY", factory);
  store->SetInt(fmt::format("Factory_DigLevel{0}", factory), 100);
  store->SetInt(fmt::format("Factory_DigCompleteLevel{0}", factory), 100);
  for (int32_t p = 1; p <= 10; ++p) store->SetInt(fmt::format("FLOOR_LEVEL_{0}_{1}", (factory - 1) * 10 + p, factory), 25);
  store->Commit();
}

}  // namespace benchsupport
