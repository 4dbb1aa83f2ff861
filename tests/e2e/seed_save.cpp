// Writes the save the factory-scene runs start from. It is a first start (the
// privacy dialog shows, floor 1 of the first factory waits for its unlock)
// except for what the runs cannot reach by playing yet:
// - the first factory's ground dug down to its second floor: a Well factory
//   opens floor 2 only once its diggers are through, and digging comes later;
// - cash for what the runs buy, since collecting the cash box belongs to the
//   bottom panel, which comes later too: floor 1 from level 1 to 25 (120 x L
//   for L = 1..24: 36,000) and floor 2's unlock (800), 36,800 in all.
//
//   e2e_seed_save SAVE_DIR [CASH [DIAMONDS]] [KEY=INT ...]
//   (CASH, DIAMONDS: whole numbers, cash 36,800 and no diamonds when left out;
//   each KEY=INT a further whole-number key, written last)
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/pref_store.h"

int main(int argc, char** argv) {
  const std::string gold = argc > 2 ? argv[2] : "36800";
  auto whole = [](const std::string& s) {
    return !s.empty() && s.size() <= 30 && s.find_first_not_of("0123456789") == std::string::npos;
  };
  // The third argument is the diamonds unless it is a KEY=INT.
  const bool hasDiamonds = argc > 3 && std::string(argv[3]).find('=') == std::string::npos;
  const std::string diamonds = hasDiamonds ? argv[3] : "";
  if (argc < 2 || !whole(gold) || (hasDiamonds && !whole(diamonds))) {
    std::cerr << "usage: e2e_seed_save SAVE_DIR [CASH [DIAMONDS]] [KEY=INT ...] (whole numbers)\n";
    return 2;
  }
  std::vector<std::pair<std::string, int32_t>> extra;
  for (int i = hasDiamonds ? 4 : 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    const std::string digits = eq == std::string::npos ? "" : arg.substr(eq + 1);
    if (eq == 0 || digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
      std::cerr << "e2e_seed_save: " << arg << " is not KEY=INT (0 to 999999999)\n";
      return 2;
    }
    extra.emplace_back(arg.substr(0, eq), static_cast<int32_t>(std::stol(digits)));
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
  for (const auto& [key, value] : extra) store->SetInt(key, value);
  if (store->Commit() != eng::PrefStore::CommitResult::Written) {
    std::cerr << "e2e_seed_save: the save was not written\n";
    return 1;
  }
  std::cout << "e2e_seed_save: " << (dir / "prefs.db").string() << "\n";
  return 0;
}
