#include "engine/store/pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace fs = std::filesystem;
using eng::LogLevel;
using eng::PrefStore;

namespace {

// A number's text for SetNumberText, counting how often it is made.
int g_textsMade = 0;
void WholeText(double number, std::string& text) {
  ++g_textsMade;
  text = std::to_string(static_cast<long long>(number));
}

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("prefstore-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path File() const { return dir_ / "prefs.db"; }
  size_t AsideCount() const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos &&
          e.path().extension() != ".db-wal" && e.path().string().find("-wal") == std::string::npos &&
          e.path().string().find("-shm") == std::string::npos)
        ++n;
    return n;
  }
  static void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
  }
  fs::path dir_;
};

TEST_F(PrefStoreTest, ValuesSurviveReopenWithTheirTypes) {
  {
    auto s = PrefStore::Open(File());
    s->SetInt("i", -7);
    s->SetFloat("f", 0.1f);
    s->SetString("s", "héllo\ttab");
    s->SetString("empty", "");
    EXPECT_EQ(s->Commit(), PrefStore::CommitResult::Written);
    EXPECT_EQ(s->Commit(), PrefStore::CommitResult::Nothing);
  }
  auto s = PrefStore::Open(File());
  EXPECT_EQ(s->GetInt("i", 0), -7);
  EXPECT_EQ(s->GetFloat("f", 0), 0.1f);
  EXPECT_EQ(s->GetString("s", ""), "héllo\ttab");
  EXPECT_TRUE(s->HasKey("empty"));
  // A value read as another type is absent, not converted.
  EXPECT_EQ(s->GetInt("s", 42), 42);
  EXPECT_EQ(s->GetString("i", "x"), "x");
}

TEST_F(PrefStoreTest, SetsAreVisibleAtOnceAndReachTheFileOnlyOnCommit) {
  auto s = PrefStore::Open(File());
  s->SetInt("a", 1);
  EXPECT_EQ(s->GetInt("a", 0), 1);
  {
    auto other = PrefStore::Open(File());
    EXPECT_FALSE(other->HasKey("a"));
  }
  s->Commit();
  auto other = PrefStore::Open(File());
  EXPECT_EQ(other->GetInt("a", 0), 1);
}

TEST_F(PrefStoreTest, DeletesAndDeleteAllAreCommittedToo) {
  {
    auto s = PrefStore::Open(File());
    s->SetInt("a", 1);
    s->SetInt("b", 2);
    s->Commit();
    s->DeleteKey("a");
    s->Commit();
  }
  {
    auto s = PrefStore::Open(File());
    EXPECT_FALSE(s->HasKey("a"));
    EXPECT_TRUE(s->HasKey("b"));
    s->DeleteAll();
    s->SetInt("c", 3);
    s->Commit();
  }
  auto s = PrefStore::Open(File());
  EXPECT_FALSE(s->HasKey("b"));
  EXPECT_EQ(s->GetInt("c", 0), 3);
}

// Changes to one key between two commits, from a committed int 1: the file
// ends as the last change left the key, and the key counts as one change.
TEST_F(PrefStoreTest, SeveralChangesToAKeyBeforeACommitWriteTheLastOne) {
  const std::string key = "AchievementCurValue_100017";  // longer than a short string
  struct Case {
    const char* name;
    std::vector<std::function<void(PrefStore&)>> steps;
    std::optional<int32_t> asInt;
    std::optional<std::string> asText;
  };
  auto set = [&](int32_t v) { return [&key, v](PrefStore& s) { s.SetInt(key, v); }; };
  auto text = [&](const char* t) { return [&key, t](PrefStore& s) { s.SetString(key, t); }; };
  auto drop = [&] { return [&key](PrefStore& s) { s.DeleteKey(key); }; };
  auto num = [&](double v) { return [&key, v](PrefStore& s) { s.SetNumberText(key, v, &WholeText); }; };
  const Case cases[] = {
      {"set then delete", {set(2), drop()}, std::nullopt, std::nullopt},
      {"delete then set again", {drop(), set(3)}, 3, std::nullopt},
      {"set, delete, set", {set(2), drop(), set(4)}, 4, std::nullopt},
      {"delete, set, delete", {drop(), set(5), drop()}, std::nullopt, std::nullopt},
      {"text over the int", {text("a text longer than sixteen")}, std::nullopt, "a text longer than sixteen"},
      {"text, shorter text", {text("a text longer than sixteen"), text("short")}, std::nullopt, "short"},
      {"text, then the int back", {text("t"), set(1)}, 1, std::nullopt},
      {"number text over the int", {num(12345678901.0)}, std::nullopt, "12345678901"},
      {"number, another number", {num(7), num(-8)}, std::nullopt, "-8"},
      {"number, then the int back", {num(7), set(1)}, 1, std::nullopt},
      {"number, then text", {num(7), text("short")}, std::nullopt, "short"},
      {"text, then a number", {text("a text longer than sixteen"), num(9)}, std::nullopt, "9"},
      {"number, delete", {num(7), drop()}, std::nullopt, std::nullopt},
      {"delete, number", {drop(), num(9)}, std::nullopt, "9"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / ("case-" + std::to_string(++n) + ".db");
    {
      auto s = PrefStore::Open(file);
      s->SetInt(key, 1);
      ASSERT_EQ(s->Commit(), PrefStore::CommitResult::Written);
      for (const auto& step : c.steps) step(*s);
      EXPECT_LE(s->PendingChanges(), 1u);
      s->Commit();
      EXPECT_EQ(s->PendingChanges(), 0u);
    }
    auto s = PrefStore::Open(file);
    EXPECT_EQ(s->HasKey(key), c.asInt.has_value() || c.asText.has_value());
    EXPECT_EQ(s->FindInt(key), c.asInt);
    EXPECT_EQ(s->FindString(key), c.asText);
  }
}

// A number kept for its text is text to every reader at once, but its text
// is made only for a read or a commit to the file, never in memory alone.
TEST_F(PrefStoreTest, ANumberKeptForItsTextIsWrittenOutOnlyWhenNeeded) {
  auto mem = PrefStore::InMemory();
  g_textsMade = 0;
  for (int i = 0; i < 100; ++i) mem->SetNumberText("Gold", i, &WholeText);
  EXPECT_EQ(mem->Commit(), PrefStore::CommitResult::MemoryOnly);
  EXPECT_EQ(g_textsMade, 0);
  EXPECT_EQ(mem->GetString("Gold", ""), "99");
  EXPECT_EQ(mem->GetInt("Gold", -1), -1) << "text, not an int";
  EXPECT_EQ(g_textsMade, 1);
  // The same number again, or its very text, is no change.
  mem->SetNumberText("Gold", 99, &WholeText);
  EXPECT_EQ(mem->PendingChanges(), 0u);
  mem->SetString("Gold", "99");
  EXPECT_EQ(mem->PendingChanges(), 0u);
  mem->SetNumberText("Gold", 100, &WholeText);
  EXPECT_EQ(mem->PendingChanges(), 1u);

  {
    auto s = PrefStore::Open(File());
    for (int i = 0; i < 50; ++i) s->SetNumberText("Gold", 1000 + i, &WholeText);
    g_textsMade = 0;
    EXPECT_EQ(s->Commit(), PrefStore::CommitResult::Written);
    EXPECT_EQ(g_textsMade, 1);
    EXPECT_EQ(s->GetString("Gold", ""), "1049");
    s->SetNumberText("Gold", 5, &WholeText);
  }  // closing commits what is pending
  auto s = PrefStore::Open(File());
  EXPECT_EQ(s->FindString("Gold"), "5");
}

// A remembered key writes where a lookup by name would, whatever happened to
// its entry or its store in between.
TEST_F(PrefStoreTest, ARememberedKeyFollowsDeletesAndStores) {
  eng::PrefKey key("AchievementCurValue_100017");
  {
    auto s = PrefStore::Open(File());
    s->SetInt(key, 1);
    s->SetInt(key, 2);
    EXPECT_EQ(s->GetInt(key.Name(), 0), 2);
    s->SetInt(key.Name(), 3);  // by name: the same entry
    s->SetInt(key, 3);
    EXPECT_EQ(s->PendingChanges(), 1u);
    s->Commit();
    s->DeleteKey(key.Name());
    s->SetString(key, "back");  // set again after the delete: written, not deleted
    s->Commit();
    EXPECT_EQ(s->GetString(key.Name(), ""), "back");
    s->DeleteAll();
    s->SetFloat(key, 0.5f);
    s->SetNumberText(key, 42, &WholeText);
    EXPECT_EQ(s->GetString(key.Name(), ""), "42");
  }
  {
    auto s = PrefStore::Open(File());
    EXPECT_EQ(s->KeyCount(), 1u);
    EXPECT_EQ(s->FindString(key.Name()), "42");
  }
  // Another store, and stores made after the one the key last wrote to is
  // gone (perhaps at its address): each gets the write, none is touched.
  auto a = PrefStore::InMemory();
  auto b = PrefStore::InMemory();
  a->SetInt(key, 7);
  b->SetInt(key, 8);
  EXPECT_EQ(a->GetInt(key.Name(), 0), 7);
  EXPECT_EQ(b->GetInt(key.Name(), 0), 8);
  for (int i = 0; i < 3; ++i) {
    b.reset();
    b = PrefStore::InMemory();
    EXPECT_FALSE(b->HasKey(key.Name()));
    b->SetInt(key, i);
    EXPECT_EQ(b->GetInt(key.Name(), -1), i);
  }
  EXPECT_EQ(a->GetInt(key.Name(), 0), 7);
}

TEST_F(PrefStoreTest, KeysWithAPrefixAreListedSortedWhateverTheirType) {
  auto s = PrefStore::InMemory();
  s->SetInt("Farm_1_Decoration_Tube", 2);
  s->SetString("Farm_1_Decoration_Barn", "x");
  s->SetFloat("Farm_10_Decoration_Tube", 1);
  s->SetInt("Farm_1_Reward", 1);
  EXPECT_EQ(s->KeysWithPrefix("Farm_1_Decoration_"),
            (std::vector<std::string>{"Farm_1_Decoration_Barn", "Farm_1_Decoration_Tube"}));
  s->DeleteKey("Farm_1_Decoration_Barn");
  EXPECT_EQ(s->KeysWithPrefix("Farm_1_Decoration_"), (std::vector<std::string>{"Farm_1_Decoration_Tube"}));
  EXPECT_TRUE(s->KeysWithPrefix("Nothing").empty());
}

TEST_F(PrefStoreTest, UnreadableFilesAreMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& f) {
         std::ofstream out(f, std::ios::binary | std::ios::trunc);
         std::mt19937 rng(1);
         for (int i = 0; i < 20000; ++i) out.put(static_cast<char>(rng()));
       }},
      {"truncated", [](const fs::path& f) {
         {
           auto s = PrefStore::Open(f);
           for (int i = 0; i < 3000; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'x'));
           s->Commit();
         }
         fs::resize_file(f, fs::file_size(f) / 3);
       }},
      {"text", [](const fs::path& f) { std::ofstream(f) << "this is not a database\n"; }},
      // Not in WAL mode yet: switching it would rewrite the header of the file
      // kept aside, so nothing may write before the damage is found.
      {"truncated rollback-journal file", [](const fs::path& f) {
         Exec(f, "PRAGMA page_size=512; CREATE TABLE t(a); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                 "SELECT i + 1 FROM n WHERE i < 500) INSERT INTO t SELECT randomblob(100) FROM n;");
         fs::resize_file(f, fs::file_size(f) / 3);
       }},
      // A header whose schema format number no SQLite knows.
      {"unknown schema format", [](const fs::path& f) {
         Exec(f, "CREATE TABLE t(a); INSERT INTO t VALUES(1);");
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(44);
         io.write("\xbe\xbe\xbe\xbe", 4);
       }},
      // A header asking for a writer newer than any SQLite: readable, never
      // writable, so no save could ever be made in it.
      {"unknown write version", [](const fs::path& f) {
         Exec(f, "CREATE TABLE t(a); INSERT INTO t VALUES(1);");
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(18);
         io.put('\xfe');
       }},
      {"unknown write version in WAL mode", [](const fs::path& f) {
         {
           auto s = PrefStore::Open(f);
           s->SetInt("a", 1);
           s->Commit();
         }
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(18);
         io.put('\x42');
       }},
      // The record of the table says one name (as a blob), its statement
      // another shape: only the schema SQLite parsed tells.
      {"prefs named by a blob", [](const fs::path& f) {
         Exec(f, "CREATE TABLE prefs(key TEXT, v); PRAGMA writable_schema=ON; "
                 "UPDATE sqlite_master SET name = CAST(name AS BLOB) WHERE name = 'prefs';");
       }},
      // A schema record claiming a huge statement: SQLite reports running
      // out of memory, while memory is fine.
      {"schema out of memory", [](const fs::path& f) {
         const fs::path found = fs::path(FACTORY_SOURCE_DIR) / "fuzz/regressions/store_open_fuzz";
         fs::copy_file(found / "schema-out-of-memory-64fe04b9", f, fs::copy_options::overwrite_existing);
       }},
      // The same with a claimed size past SQLite's limit: "too big".
      {"schema too big", [](const fs::path& f) {
         const fs::path found = fs::path(FACTORY_SOURCE_DIR) / "fuzz/regressions/store_open_fuzz";
         fs::copy_file(found / "schema-too-big-07eec4ef", f, fs::copy_options::overwrite_existing);
       }},
      // Keys out of order (one key's bytes changed in place): every page is
      // sound, but lookups by key miss rows, so a delete would silently fail.
      {"keys out of order", [](const fs::path& f) {
         {
           auto s = PrefStore::Open(f);
           for (const char* key : {"apple", "mango", "zebra"}) s->SetInt(key, 1);
           s->Commit();
         }
         std::string bytes;
         {
           std::ifstream in(f, std::ios::binary);
           bytes.assign(std::istreambuf_iterator<char>(in), {});
         }
         const size_t at = bytes.find("zebra");
         ASSERT_NE(at, std::string::npos);
         bytes.replace(at, 5, "aaaaa");
         std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
       }},
      // A sound database whose prefs this build cannot read or write.
      {"prefs of another shape",
       [](const fs::path& f) { Exec(f, "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('a', 5);"); }},
      {"PREFS without a key", [](const fs::path& f) {
         Exec(f, "CREATE TABLE PREFS(key TEXT, type INTEGER, ival INTEGER, fval REAL, sval TEXT);");
       }},
      {"prefs as a view",
       [](const fs::path& f) { Exec(f, "CREATE TABLE t(a); CREATE VIEW prefs AS SELECT a FROM t;"); }},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.damage(File());
    std::string before;
    {
      std::ifstream in(File(), std::ios::binary);
      before.assign(std::istreambuf_iterator<char>(in), {});
    }
    eng::LogCapture cap;
    auto s = PrefStore::Open(File());
    ASSERT_TRUE(s->MovedAside()) << c.name;
    EXPECT_TRUE(cap.ContainsSubstring(LogLevel::Error, "is unreadable")) << c.name;
    EXPECT_TRUE(s->Persistent()) << c.name;
    EXPECT_EQ(s->KeyCount(), 0u) << c.name;
    std::ifstream in(*s->MovedAside(), std::ios::binary);
    std::string after(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(after, before) << c.name << ": the damaged file is kept as it was";
    s->SetInt("new", 1);
    EXPECT_EQ(s->Commit(), PrefStore::CommitResult::Written) << c.name;
  }
}

TEST_F(PrefStoreTest, ASecondDamagedFileNeverOverwritesTheFirstOneMovedAside) {
  std::ofstream(File()) << "broken once";
  auto first = PrefStore::Open(File())->MovedAside();
  std::ofstream(File(), std::ios::trunc) << "broken twice";
  auto second = PrefStore::Open(File())->MovedAside();
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(AsideCount(), 2u);
}

TEST_F(PrefStoreTest, AnUnwritableSaveFolderKeepsTheGameInMemoryWithOneErrorLine) {
  std::ofstream(dir_ / "blocker") << "a file where the folder should be";
  eng::LogCapture cap;
  auto s = PrefStore::Open(dir_ / "blocker" / "save" / "prefs.db");
  EXPECT_FALSE(s->Persistent());
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  s->SetInt("a", 5);
  EXPECT_EQ(s->GetInt("a", 0), 5);
  EXPECT_EQ(s->Commit(), PrefStore::CommitResult::MemoryOnly);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(PrefStoreTest, AFileHeldByAnotherCopyOfTheGameIsNeverMovedAside) {
  {
    auto s = PrefStore::Open(File());
    s->SetInt("progress", 42);
    s->Commit();
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  char* err = nullptr;
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, &err), SQLITE_OK)
      << (err ? err : "");
  {
    eng::LogCapture cap;
    auto s = PrefStore::Open(File());
    EXPECT_FALSE(s->MovedAside());
    EXPECT_FALSE(s->Persistent());
    EXPECT_TRUE(cap.ContainsSubstring(LogLevel::Error, "cannot be opened")) << "one clear line";
    EXPECT_EQ(AsideCount(), 0u);
  }
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  auto s = PrefStore::Open(File());
  EXPECT_EQ(s->GetInt("progress", 0), 42) << "the saved progress is untouched";
}

TEST_F(PrefStoreTest, AFailedCommitIsLoggedKeptAndRetried) {
  auto s = PrefStore::Open(File());
  s->SetInt("ok", 1);
  s->Commit();
  // The database itself refuses the write until the trigger is dropped.
  Exec(File(), "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'boom' "
               "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
  eng::LogCapture cap;
  s->SetInt("boom", 7);
  s->SetInt("ok", 2);
  EXPECT_EQ(s->Commit(), PrefStore::CommitResult::Failed);
  EXPECT_TRUE(cap.ContainsSubstring(LogLevel::Error, "disk says no"));
  EXPECT_EQ(s->Commit(), PrefStore::CommitResult::Failed);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u) << "a failure streak is not logged every frame";
  EXPECT_EQ(s->PendingChanges(), 2u);
  {
    auto reader = PrefStore::Open(File());
    EXPECT_EQ(reader->GetInt("ok", 0), 1) << "the failed transaction wrote nothing";
  }
  Exec(File(), "DROP TRIGGER refuse;");
  EXPECT_EQ(s->Commit(), PrefStore::CommitResult::Written);
  auto reader = PrefStore::Open(File());
  EXPECT_EQ(reader->GetInt("boom", 0), 7);
  EXPECT_EQ(reader->GetInt("ok", 0), 2);
}

}  // namespace
