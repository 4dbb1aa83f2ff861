// Writes the save the factory-scene run starts from: the first factory (an
// oil field, whose scene comes later) has its first floor unlocked so the
// player stands at the second factory, the ground there is dug down to its
// second floor (digging comes later too), and there is cash for the levels
// the run buys. Everything else is a first start: the privacy dialog shows.
//
//   e2e_seed_save SAVE_DIR [CASH]   (CASH: a whole number, 10^21 when left out)
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/store/pref_store.h"

int main(int argc, char** argv) {
  const std::string gold = argc > 2 ? argv[2] : "1000000000000000000000";
  if (argc < 2 || argc > 3 || gold.empty() || gold.size() > 30 ||
      gold.find_first_not_of("0123456789") != std::string::npos) {
    std::cerr << "usage: e2e_seed_save SAVE_DIR [CASH (whole number)]\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  auto store = eng::PrefStore::Open(dir / "prefs.db");
  if (!store || !store->Persistent()) {
    std::cerr << "e2e_seed_save: cannot write " << (dir / "prefs.db") << "\n";
    return 1;
  }
  store->SetInt("FLOOR_LEVEL_1_1", 1);
  store->SetInt("CURRENT_FACTORY_ID_KEY", 2);
  store->SetInt("Factory_DigLevel2", 20);
  store->SetInt("Factory_DigCompleteLevel2", 20);
  store->SetInt("Factory_DigLevel3", 20);
  store->SetInt("Factory_DigCompleteLevel3", 20);
  store->SetString("Gold", gold);
  if (store->Commit() != eng::PrefStore::CommitResult::Written) {
    std::cerr << "e2e_seed_save: the save was not written\n";
    return 1;
  }
  std::cout << "e2e_seed_save: " << (dir / "prefs.db").string() << "\n";
  return 0;
}
