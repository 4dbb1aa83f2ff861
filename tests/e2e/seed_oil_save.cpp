// Writes the save the oil-field runs start from: a first start (the privacy
// dialog shows) whose player is at the first world's oil field (factory 3):
// its first well pumps (floor 21 at level 1), the second waits for its
// unlock, and the dig bought down to the third well (level 30) is not yet
// marked complete (20), which the field's view catches up when shown. Cash
// for the second well's unlock (200ac) and a little more.
//
//   e2e_seed_oil_save SAVE_DIR
#include <filesystem>
#include <iostream>

#include "engine/store/pref_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: e2e_seed_oil_save SAVE_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  auto store = eng::PrefStore::Open(dir / "prefs.db");
  if (!store || !store->Persistent()) {
    std::cerr << "e2e_seed_oil_save: cannot write " << (dir / "prefs.db") << "\n";
    return 1;
  }
  // The first factory is open (the oil field is the third of the world).
  store->SetInt("FLOOR_LEVEL_1_1", 1);
  // The week of sign-in days already claimed: this player earns, so the
  // calendar would otherwise open over the field at the start.
  store->SetInt("SignInDay", 7);
  store->SetInt("CURRENT_FACTORY_ID_KEY", 3);
  store->SetInt("FLOOR_LEVEL_21_3", 1);
  store->SetInt("Factory_DigLevel3", 30);
  store->SetInt("Factory_DigCompleteLevel3", 20);
  store->SetString("Gold", "300000000000000000000000");
  if (store->Commit() != eng::PrefStore::CommitResult::Written) {
    std::cerr << "e2e_seed_oil_save: the save was not written\n";
    return 1;
  }
  std::cout << "e2e_seed_oil_save: " << (dir / "prefs.db").string() << "\n";
  return 0;
}
