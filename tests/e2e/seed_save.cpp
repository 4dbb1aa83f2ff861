// Writes the save the factory-scene runs start from. It is a first start (the
// privacy dialog shows, floor 1 of the first factory waits for its unlock)
// except for what the runs cannot reach by playing yet:
// - the first factory's ground dug down to its second floor: a Well factory
//   opens floor 2 only once its diggers are through, and digging comes later;
// - cash for what the runs buy, since collecting the cash box belongs to the
//   bottom panel, which comes later too: floor 1 from level 1 to 25 (120 x L
//   for L = 1..24: 36,000) and floor 2's unlock (800), 36,800 in all.
//
//   e2e_seed_save SAVE_DIR [CASH [DIAMONDS [late]]] [KEY=INT ...]
//   (whole numbers: cash 36,800 and no diamonds when left out; each KEY=INT a
//   further whole-number key, written last)
//
// "late" is the save of a player near the end, which takes days of play:
// every floor of the second and third worlds (factories 5 to 12, ten floors
// each) open at level 1, in the second world's last factory.
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/pref_store.h"

namespace {

bool Whole(const std::string& s) {
  return !s.empty() && s.size() <= 30 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  std::string gold = "36800", diamonds;
  std::vector<std::pair<std::string, int32_t>> extra;
  int positional = 0;
  bool late = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    if (arg == "late" && extra.empty() && !late) {
      late = true;
      positional = 2;
      continue;
    }
    if (eq == std::string::npos) {
      if (!extra.empty() || late || positional >= 2 || !Whole(arg)) {
        std::cerr << "usage: e2e_seed_save SAVE_DIR [CASH [DIAMONDS [late]]] [KEY=INT ...] (whole numbers)\n";
        return 2;
      }
      (positional++ == 0 ? gold : diamonds) = arg;
      continue;
    }
    const std::string digits = arg.substr(eq + 1);
    if (eq == 0 || digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
      std::cerr << "e2e_seed_save: " << arg << " is not KEY=INT (0 to 999999999)\n";
      return 2;
    }
    extra.emplace_back(arg.substr(0, eq), static_cast<int32_t>(std::stol(digits)));
  }
  if (argc < 2) {
    std::cerr << "usage: e2e_seed_save SAVE_DIR [CASH [DIAMONDS [late]]] [KEY=INT ...] (whole numbers)\n";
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
  if (late) {
    for (int factory = 5; factory <= 12; ++factory) {
      for (int floor = factory * 10 - 9; floor <= factory * 10; ++floor)
        store->SetInt("FLOOR_LEVEL_" + std::to_string(floor) + "_" + std::to_string(factory), 1);
      store->SetInt("Factory_DigLevel" + std::to_string(factory), 100);
      store->SetInt("Factory_DigCompleteLevel" + std::to_string(factory), 100);
    }
    store->SetInt("CUR_WORLD_ID_KEY", 101);
    store->SetInt("CURRENT_FACTORY_ID_KEY", 8);
  }
  for (const auto& [key, value] : extra) store->SetInt(key, value);
  if (store->Commit() != eng::PrefStore::CommitResult::Written) {
    std::cerr << "e2e_seed_save: the save was not written\n";
    return 1;
  }
  std::cout << "e2e_seed_save: " << (dir / "prefs.db").string() << "\n";
  return 0;
}
