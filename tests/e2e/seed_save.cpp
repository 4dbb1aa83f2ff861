// Writes the save the factory-scene runs start from. It is a first start (the
// privacy dialog shows, floor 1 of the first factory waits for its unlock)
// except for what the runs cannot reach by playing yet:
// - the first factory's ground dug down to its second floor: a Well factory
//   opens floor 2 only once its diggers are through, and digging comes later;
// - cash for what the runs buy, since collecting the cash box belongs to the
//   bottom panel, which comes later too: floor 1 from level 1 to 25 (120 x L
//   for L = 1..24: 36,000) and floor 2's unlock (800), 36,800 in all.
//
//   e2e_seed_save SAVE_DIR [CASH [DIAMONDS]]   (whole numbers; 36,800 cash and no
//   diamonds when left out; the farm runs buy their animals with the diamonds)
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/store/pref_store.h"

int main(int argc, char** argv) {
  const std::string gold = argc > 2 ? argv[2] : "36800";
  const std::string diamonds = argc > 3 ? argv[3] : "";
  const auto whole = [](const std::string& s) {
    return !s.empty() && s.size() <= 30 && s.find_first_not_of("0123456789") == std::string::npos;
  };
  if (argc < 2 || argc > 4 || !whole(gold) || (argc > 3 && !whole(diamonds))) {
    std::cerr << "usage: e2e_seed_save SAVE_DIR [CASH [DIAMONDS]] (whole numbers)\n";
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
  store->SetInt("Factory_DigLevel1", 20);
  store->SetInt("Factory_DigCompleteLevel1", 20);
  store->SetString("Gold", gold);
  if (!diamonds.empty()) store->SetString("Diamond", diamonds);
  if (store->Commit() != eng::PrefStore::CommitResult::Written) {
    std::cerr << "e2e_seed_save: the save was not written\n";
    return 1;
  }
  std::cout << "e2e_seed_save: " << (dir / "prefs.db").string() << "\n";
  return 0;
}
