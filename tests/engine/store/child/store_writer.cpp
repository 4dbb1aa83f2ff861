// Writes a never-ending stream of values to a preferences store, reporting
// each committed frame's counter on stdout. The kill test SIGKILLs it at
// random moments and checks that everything reported reads back.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/store/pref_store.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  auto store = eng::PrefStore::Open(argv[1]);
  if (!store->Persistent()) return 3;
  int32_t n = store->GetInt("last", 0);
  while (true) {
    ++n;
    store->SetInt("k" + std::to_string(n % 50), n);
    store->SetString("s", "v" + std::to_string(n));
    store->SetFloat("f", static_cast<float>(n) * 0.5f);
    store->SetInt("last", n);
    if (store->Commit() != eng::PrefStore::CommitResult::Written) return 4;
    if (write(STDOUT_FILENO, &n, sizeof n) != sizeof n) return 5;
  }
}
