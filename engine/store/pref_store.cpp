#include "engine/store/pref_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/store_sync.h"

namespace eng {
namespace {

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr const char* kCreate = "CREATE TABLE";
constexpr const char* kTableShape =
    "prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, ival, fval, sval FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET type=excluded.type, ival=excluded.ival, fval=excluded.fval, sval=excluded.sval";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

// Probes whether files can be created in the folder (creating it if needed).
bool FolderWritable(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  auto probe = dir / ".write-test";
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out || !(out << 'x') || !out.flush()) {
      error = "permission denied";
      return false;
    }
  }
  std::filesystem::remove(probe, ec);
  return true;
}

// A name beside the file that does not exist yet, so nothing is overwritten.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::error_code ec;
  for (int n = 0;; ++n) {
    auto name = file;
    name += n == 0 ? fmt::format(".corrupt-{}", stamp) : fmt::format(".corrupt-{}-{}", stamp, n);
    if (!std::filesystem::exists(name, ec)) return name;
  }
}

// SQLite opens a file whose header asks for a newer writer than it knows
// only for reading. This store writes versions 1 and 2 alone, so such a
// header is damage, not a file held read-only by its permissions.
bool WriteVersionUnknown(const std::filesystem::path& file) {
  char header[20] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(header, sizeof header)) return false;
  return std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16) &&
         static_cast<unsigned char>(header[18]) > 2;
}

// Whether SQLite can still allocate: a small database in memory works.
bool MemoryWorks() {
  sqlite3* probe = nullptr;
  const bool works = sqlite3_open(":memory:", &probe) == SQLITE_OK &&
                     sqlite3_exec(probe, "CREATE TABLE t(a); INSERT INTO t VALUES(zeroblob(65536));", nullptr,
                                  nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(probe);
  return works;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::InMemory() { return std::unique_ptr<PrefStore>(new PrefStore()); }

std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& file) {
  std::unique_ptr<PrefStore> store(new PrefStore());
  store->file_ = file;
  std::string error;
  auto dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  if (!FolderWritable(dir, error)) {
    LogError(fmt::format("Save folder {} cannot be written ({}); this session's progress stays in memory only",
                         dir.string(), error));
    // Show what was saved before, if it can still be read.
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && store->OpenFile(file, true, error)) {
      if (!store->LoadAll(error)) store->values_.clear();
      store->CloseDb();
    }
    return store;
  }
  if (store->OpenFile(file, false, error) && store->Prepare(error) && store->LoadAll(error)) return store;

  // Only a damaged file is moved aside. One that is merely busy (another copy
  // of the game has it open) or cannot be opened right now is left alone.
  const bool damaged = store->FailureIsDamage();
  store->CloseDb();
  store->values_.clear();
  if (!damaged) {
    LogError(fmt::format("Save file {} cannot be opened ({}); this session's progress stays in memory only",
                         file.string(), error));
    return store;
  }
  auto aside = AsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    auto side = file;
    side += suffix;
    auto sideAside = aside;
    sideAside += suffix;
    std::error_code ignored;
    if (std::filesystem::exists(side, ignored)) std::filesystem::rename(side, sideAside, ignored);
  }
  if (ec) {
    LogError(fmt::format("Save file {} is unreadable ({}) and could not be moved aside ({}); progress stays in memory only",
                         file.string(), error, ec.message()));
    return store;
  }
  store->movedAside_ = aside;
  LogError(fmt::format("Save file {} is unreadable ({}); kept as {} and starting fresh", file.string(), error,
                       aside.string()));
  std::string second;
  if (!(store->OpenFile(file, false, second) && store->Prepare(second) && store->LoadAll(second))) {
    store->CloseDb();
    store->values_.clear();
    LogError(fmt::format("Save file {} cannot be created ({}); progress stays in memory only", file.string(), second));
  }
  return store;
}

PrefStore::~PrefStore() {
  if (db_ && PendingChanges() > 0) Commit();
  CloseDb();
}

bool PrefStore::OpenFile(const std::filesystem::path& file, bool readOnly, std::string& error) {
  int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (sqlite3_open_v2(file.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // Everything that can find the file damaged runs before anything writes
  // to it, so a file moved aside is kept exactly as it was found.
  if (!CheckSaved(error)) return false;
  if (readOnly) return true;
  // SQLite opens a file it may not write read-only without saying so; every
  // commit would fail. A header asking for an unknown writer is damage, a
  // file without write permission is not.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file can only be read";
    damaged_ = WriteVersionUnknown(file);
    return false;
  }
  if (!Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) return false;
  return Exec(db_, (std::string(kCreate) + " IF NOT EXISTS " + kTableShape).c_str(), error);
}

bool PrefStore::Prepare(std::string& error) {
  if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, kErase, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

// The first statement reads the file's header and schema. It is plain SQL,
// so a general error there means the file cannot be read as a database
// ("unsupported file format" for a damaged header): damage, like a corrupt
// page. A busy file fails with its own code and is not damage.
// Some damaged schemas make SQLite report running out of memory, or a
// statement too big (this store's own are tiny); when a small database in
// memory still works, the file is to blame.
bool PrefStore::PrepareOnFile(const char* sql, sqlite3_stmt*& out, std::string& error) {
  if (sqlite3_prepare_v2(db_, sql, -1, &out, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db_);
  const int code = sqlite3_errcode(db_);
  if (code == SQLITE_ERROR || code == SQLITE_TOOBIG || (code == SQLITE_NOMEM && MemoryWorks())) damaged_ = true;
  return false;
}

bool PrefStore::CheckSaved(std::string& error) {
  sqlite3_stmt* check = nullptr;
  // The full check: the quick one misses keys out of order, which make
  // deletes and updates silently miss their rows.
  if (!PrepareOnFile("PRAGMA integrity_check(1)", check, error)) return false;
  const int rc = sqlite3_step(check);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  const bool ok = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
  // A check that could not run (the file is busy) says nothing about damage.
  if (!ok && rc == SQLITE_ROW) {
    error = "integrity check failed";
    damaged_ = true;
  } else if (!ok) {
    error = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(check);
  if (!ok) return false;
  return CheckShape(error);
}

// A prefs object this build cannot read and write (a table of another shape
// or something else under the name) makes the file unusable as a save: it
// counts as damage. Only statements are prepared; nothing is written.
// The names are looked up in the schema SQLite parsed, not in the text of
// sqlite_master, whose name column may disagree with the statement.
bool PrefStore::CheckShape(std::string& error) {
  auto prepares = [this](const std::string& sql) {
    sqlite3_stmt* probe = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return rc == SQLITE_OK;
  };
  // Nothing called prefs yet: a new file, the table is made after the checks.
  if (!prepares(kSelectAll) && prepares(std::string(kCreate) + " " + kTableShape)) return true;
  for (const char* sql : {kSelectAll, kUpsert, kErase}) {
    if (prepares(sql)) continue;
    error = fmt::format("the prefs table has another shape ({})", sqlite3_errmsg(db_));
    const int code = sqlite3_errcode(db_);
    damaged_ = code == SQLITE_ERROR || code == SQLITE_TOOBIG || (code == SQLITE_NOMEM && MemoryWorks());
    return false;
  }
  return true;
}

bool PrefStore::LoadAll(std::string& error) {
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, kSelectAll, -1, &all, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(all, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(all, 0)));
    switch (sqlite3_column_int(all, 1)) {
      case kTypeInt: values_[key].value = static_cast<int32_t>(sqlite3_column_int64(all, 2)); break;
      case kTypeFloat: values_[key].value = static_cast<float>(sqlite3_column_double(all, 3)); break;
      case kTypeString: {
        const unsigned char* s = sqlite3_column_text(all, 4);
        values_[key].value = s ? std::string(reinterpret_cast<const char*>(s), static_cast<size_t>(sqlite3_column_bytes(all, 4)))
                               : std::string();
        break;
      }
      default: break;  // a type this build does not know: leave it alone
    }
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_finalize(all);
  return rc == SQLITE_DONE;
}

bool PrefStore::FailureIsDamage() const {
  if (damaged_) return true;
  if (!db_) return false;
  const int code = sqlite3_errcode(db_);
  if (code == SQLITE_READONLY) return WriteVersionUnknown(file_);
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

void PrefStore::CloseDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::optional<int32_t> PrefStore::FindInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* v = std::get_if<int32_t>(&it->second.value)) return *v;
  return std::nullopt;
}

std::optional<float> PrefStore::FindFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* v = std::get_if<float>(&it->second.value)) return *v;
  return std::nullopt;
}

std::optional<std::string> PrefStore::FindString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (it->second.toText) {
    std::string text;
    it->second.toText(it->second.number, text);
    return text;
  }
  if (const auto* v = std::get_if<std::string>(&it->second.value)) return *v;
  return std::nullopt;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  auto v = FindString(key);
  return v ? *v : std::string(fallback);
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> PrefStore::KeysWithPrefix(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_)
    if (std::string_view(key).substr(0, prefix.size()) == prefix) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void PrefStore::WriteOutText(Slot& slot) {
  if (!slot.toText) return;
  auto& text = std::get<std::string>(slot.value);
  slot.toText(slot.number, text);
  slot.toText = nullptr;
}

void PrefStore::MarkDirty(Map::value_type& entry) {
  if (entry.second.dirty) return;
  entry.second.dirty = true;
  dirty_.push_back(&entry);
}

PrefStore::Map::value_type& PrefStore::Added(std::string_view key, Value value) {
  // A key deleted and set again before a commit is written once, as set.
  erased_.erase(std::remove(erased_.begin(), erased_.end(), key), erased_.end());
  return *values_.emplace(std::string(key), Slot{std::move(value), false}).first;
}

void PrefStore::NewEra() {
  static std::atomic<uint64_t> counter{0};
  era_ = ++counter;
}

PrefStore::PrefStore() { NewEra(); }

PrefStore::Map::value_type& PrefStore::EntryFor(PrefKey& key, bool& added) {
  added = false;
  if (key.store_ == this && key.era_ == era_ && key.entry_) return *static_cast<Map::value_type*>(key.entry_);
  auto it = values_.find(key.name_);
  Map::value_type* entry = nullptr;
  if (it != values_.end()) {
    entry = &*it;
  } else {
    entry = &Added(key.name_, Value{});
    added = true;
  }
  key.entry_ = entry;
  key.store_ = this;
  key.era_ = era_;
  return *entry;
}

void PrefStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) return MarkDirty(Added(key, std::move(value)));
  SetOn(*it, std::move(value));
}

void PrefStore::SetOn(Map::value_type& entry, Value value) {
  WriteOutText(entry.second);
  if (entry.second.value == value) return;  // unchanged: nothing to write
  entry.second.value = std::move(value);
  MarkDirty(entry);
}

void PrefStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PrefStore::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) return MarkDirty(Added(key, std::string(value)));
  SetStringOn(*it, value);
}

void PrefStore::SetStringOn(Map::value_type& entry, std::string_view value) {
  WriteOutText(entry.second);
  // Text replaces text in the storage it already has.
  if (auto* text = std::get_if<std::string>(&entry.second.value)) {
    if (*text == value) return;
    text->assign(value);
  } else {
    entry.second.value = std::string(value);
  }
  MarkDirty(entry);
}

void PrefStore::SetNumberText(std::string_view key, double number, NumberText toText) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    auto& entry = Added(key, std::string());
    entry.second.toText = toText;
    entry.second.number = number;
    return MarkDirty(entry);
  }
  SetNumberTextOn(*it, number, toText);
}

void PrefStore::SetNumberTextOn(Map::value_type& entry, double number, NumberText toText) {
  Slot& slot = entry.second;
  // Only the same bits surely give the same text (-0 and 0 need not).
  if (slot.toText == toText && std::memcmp(&slot.number, &number, sizeof number) == 0) return;
  if (!std::holds_alternative<std::string>(slot.value)) slot.value = std::string();
  slot.toText = toText;
  slot.number = number;
  MarkDirty(entry);
}

// A new entry through a key is written whatever its first value is.
void PrefStore::Set(PrefKey& key, Value value) {
  bool added = false;
  auto& entry = EntryFor(key, added);
  if (!added) return SetOn(entry, std::move(value));
  entry.second.value = std::move(value);
  MarkDirty(entry);
}

void PrefStore::SetInt(PrefKey& key, int32_t value) { Set(key, value); }
void PrefStore::SetFloat(PrefKey& key, float value) { Set(key, value); }

void PrefStore::SetString(PrefKey& key, std::string_view value) {
  bool added = false;
  auto& entry = EntryFor(key, added);
  if (added) {
    entry.second.value = std::string(value);
    return MarkDirty(entry);
  }
  SetStringOn(entry, value);
}

void PrefStore::SetNumberText(PrefKey& key, double number, NumberText toText) {
  bool added = false;
  auto& entry = EntryFor(key, added);
  if (added) {
    entry.second.value = std::string();
    entry.second.toText = toText;
    entry.second.number = number;
    return MarkDirty(entry);
  }
  SetNumberTextOn(entry, number, toText);
}

void PrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  if (it->second.dirty) dirty_.erase(std::find(dirty_.begin(), dirty_.end(), &*it));
  values_.erase(it);
  NewEra();
  if (std::find(erased_.begin(), erased_.end(), key) == erased_.end()) erased_.emplace_back(key);
}

void PrefStore::DeleteAll() {
  values_.clear();
  NewEra();
  dirty_.clear();
  erased_.clear();
  clearAll_ = true;
}

bool PrefStore::WriteDirty(std::string& error) {
  if (clearAll_ && !Exec(db_, "DELETE FROM prefs", error)) return false;
  for (const std::string& key : erased_) {
    sqlite3_reset(erase_);
    sqlite3_clear_bindings(erase_);
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!StepDone(erase_, error)) return false;
  }
  for (Map::value_type* entry : dirty_) {
    const std::string& key = entry->first;
    WriteOutText(entry->second);
    sqlite3_stmt* st = upsert_;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const Value& v = entry->second.value;
    if (const auto* i = std::get_if<int32_t>(&v)) {
      sqlite3_bind_int(st, 2, kTypeInt);
      sqlite3_bind_int64(st, 3, *i);
    } else if (const auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(st, 2, kTypeFloat);
      sqlite3_bind_double(st, 4, *f);
    } else {
      const auto& s = std::get<std::string>(v);
      sqlite3_bind_int(st, 2, kTypeString);
      sqlite3_bind_text(st, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    if (!StepDone(st, error)) return false;
  }
  return true;
}

bool PrefStore::StepDone(sqlite3_stmt* st, std::string& error) {
  const bool done = sqlite3_step(st) == SQLITE_DONE;
  if (!done) error = sqlite3_errmsg(db_);
  sqlite3_reset(st);
  return done;
}

void PrefStore::ForgetPending() {
  for (Map::value_type* entry : dirty_) entry->second.dirty = false;
  dirty_.clear();
  erased_.clear();
  clearAll_ = false;
}

PrefStore::CommitResult PrefStore::Commit() {
  if (PendingChanges() == 0) return CommitResult::Nothing;
  if (!db_) {
    ForgetPending();
    return CommitResult::MemoryOnly;
  }
  std::string error;
  bool ok = Exec(db_, "BEGIN IMMEDIATE", error) && WriteDirty(error) && Exec(db_, "COMMIT", error);
  if (ok) {
    if (failedCommits_ > 0)
      LogInfo(fmt::format("Saving works again after {} failed attempts", failedCommits_));
    failedCommits_ = 0;
    ForgetPending();
    StoreCommitWritten();
    return CommitResult::Written;
  }
  std::string ignored;
  Exec(db_, "ROLLBACK", ignored);
  // Every change stays pending for the next attempt. Log the first failure
  // and then about every ten seconds of frames, not every frame.
  if (failedCommits_ % 600 == 0)
    LogError(fmt::format("Saving {} changes to {} failed ({}); will retry", PendingChanges(), file_.string(), error));
  ++failedCommits_;
  return CommitResult::Failed;
}

}  // namespace eng
