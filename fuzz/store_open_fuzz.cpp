// Fuzzes opening the preferences store on a file of random bytes: the bytes
// are written as the save file, the store opens it, reads and writes a few
// keys, commits and closes. It must never crash, leak or hit undefined
// behaviour. A file it cannot read must be moved aside unchanged (never
// overwritten) and the store must start fresh on a new file; either way the
// store must be persistent and what it wrote must read back after a reopen.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/store/pref_store.h"

namespace {

namespace fs = std::filesystem;

// Aborts with the line of the failed check, so a finding says what broke.
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check failed at %s:%d\n", __FILE__, line);
  std::abort();
}

// In memory when the machine has /dev/shm: the target is about reading the
// bytes, and a disk's flushes would make it a hundred times slower.
const fs::path& Folder() {
  static const fs::path dir = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("store-open-fuzz-" + std::to_string(::getpid()));
  }();
  return dir;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Clean() {
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  fs::create_directories(Folder(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // FUZZ_LOG=1 shows the store's own lines, to see why an input fails.
  if (!std::getenv("FUZZ_LOG")) eng::SetLogLevel(eng::LogLevel::Off);
  Clean();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Clean();
  const fs::path file = Folder() / "prefs.db";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  {
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(file);
    Check(store && store->Persistent());
    if (const auto& aside = store->MovedAside()) {
      Check(ReadAll(*aside) == bytes);
      Check(store->KeyCount() == 0);
    }
    // Whatever the file held, reads of any kind must be safe.
    (void)store->GetInt("money", 0);
    (void)store->GetFloat("money", 0);
    (void)store->GetString("name", "");
    (void)store->HasKey("");
    store->SetInt("fuzz.int", 42);
    store->SetFloat("fuzz.float", 0.5f);
    store->SetString("fuzz.text", std::string_view("a\0b", 3));
    store->DeleteKey("money");
    Check(store->Commit() == eng::PrefStore::CommitResult::Written);
  }
  std::unique_ptr<eng::PrefStore> again = eng::PrefStore::Open(file);
  Check(again->Persistent() && !again->MovedAside());
  Check(again->FindInt("fuzz.int") == 42 && again->FindFloat("fuzz.float") == 0.5f);
  Check(again->FindString("fuzz.text") == std::string("a\0b", 3) && !again->HasKey("money"));
  return 0;
}
