/*
 * Gives each test a folder and a preferences store of its own and resets process-wide state on
 * both sides of it. Tests derive from RefDataTest, write their tables and then load them through
 * the content root that SetUp points at the folder. The folder and the store are members and so
 * outlive TearDown, which detaches the globals from them first.
 */
#pragma once
// Shared set-up for reference-data tests: fresh singletons, empty
// registries, an in-memory preferences store, and a temporary content root
// that tests fill with table files.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/local_save.h"
#include "core/singleton.h"
#include "engine/content/content.h"
#include "engine/platform/system_language.h"
#include "engine/store/pref_store.h"
#include "refdata/ref_data_mgr.h"

namespace game::testing {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel runs apart, and the counter keeps apart the fixtures of one
    // process.
    path_ = std::filesystem::temp_directory_path() /
            ("refdata-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload does not throw; an exception leaving a destructor would end the
    // process.
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class RefDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonRegistry::ResetAll();
    RefDataMgr::ClearAll();
    eng::SetSystemLanguageOverride(std::nullopt);
    store_ = eng::PrefStore::InMemory();
    // Only a raw pointer is handed over. store_ stays the owner, so TearDown has to unbind it.
    LocalSave::Bind(store_.get());
    eng::SetContentRoot(content_.Path());
  }
  void TearDown() override {
    RefDataMgr::ClearAll();
    SingletonRegistry::ResetAll();
    eng::SetSystemLanguageOverride(std::nullopt);
    LocalSave::Bind(nullptr);
    eng::SetContentRoot({});
  }

  // Writes content/refdata/<name>.tsv.
  void WriteTable(std::string_view name, std::string_view text) const {
    auto dir = content_.Path() / "refdata";
    std::filesystem::create_directories(dir);
    // Binary mode writes line ends exactly as the test gives them.
    std::ofstream(dir / (std::string(name) + ".tsv"), std::ios::binary) << text;
  }
  const std::filesystem::path& ContentRoot() const { return content_.Path(); }
  eng::PrefStore& Store() { return *store_; }

 private:
  TempDir content_;
  std::unique_ptr<eng::PrefStore> store_;
};

}  // namespace game::testing
