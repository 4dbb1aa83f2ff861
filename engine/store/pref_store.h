#pragma once
// The preferences store: typed values (32-bit int, 32-bit float, string)
// under string keys, in SQLite (WAL, synchronous=NORMAL).
//
// Reads come from memory. Sets change memory at once and are written by
// Commit() in one transaction; the frame loop commits once per frame and the
// game commits at once on save, focus loss and quit, so a crash loses at most
// the current frame. A failed commit keeps its changes and is retried by the
// next one. A damaged database (failing the integrity check, a header or
// schema SQLite cannot read, a prefs table of another shape, a header asking
// for an unknown writer) is moved aside exactly as found (nothing writes to
// it before the checks; never overwritten) and the store starts fresh; a database that cannot be opened for another reason
// (another copy of the game holds it) is left untouched, and like a save
// folder that cannot be written, leaves the store in memory with one error
// line.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefStore;

// A key that remembers where its entry lives in the store it last wrote to,
// so repeated writes under it skip hashing and looking the name up. The
// remembered place is used only while it is surely still the same entry (the
// same store, nothing deleted from it since); otherwise the name is looked up.
class PrefKey {
 public:
  explicit PrefKey(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  friend class PrefStore;
  std::string name_;
  void* entry_ = nullptr;
  const PrefStore* store_ = nullptr;
  uint64_t era_ = 0;
};

class PrefStore {
 public:
  enum class CommitResult { Nothing, Written, Failed, MemoryOnly };

  // Opens or creates the database file; never fails (see above).
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);
  static std::unique_ptr<PrefStore> InMemory();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A value of another type under the key reads as absent.
  std::optional<int32_t> FindInt(std::string_view key) const;
  std::optional<float> FindFloat(std::string_view key) const;
  std::optional<std::string> FindString(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t fallback) const { return FindInt(key).value_or(fallback); }
  float GetFloat(std::string_view key, float fallback) const { return FindFloat(key).value_or(fallback); }
  std::string GetString(std::string_view key, std::string_view fallback) const;
  bool HasKey(std::string_view key) const;
  // The keys that start with prefix, sorted (for spotting saved names a reader does not know).
  std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // Text that is a number's written form: the store keeps the number and
  // writes its text only when it is needed (a read, a commit to the file), so
  // a value that changes every frame is not written out as text every frame.
  // toText must give the same text for the same number every time. The
  // entry is text for every reader; setting the same number again (same
  // bits, same toText) is no change.
  using NumberText = void (*)(double number, std::string& text);
  void SetNumberText(std::string_view key, double number, NumberText toText);
  // The same writes through a remembered key.
  void SetInt(PrefKey& key, int32_t value);
  void SetFloat(PrefKey& key, float value);
  void SetString(PrefKey& key, std::string_view value);
  void SetNumberText(PrefKey& key, double number, NumberText toText);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  CommitResult Commit();
  size_t PendingChanges() const { return dirty_.size() + erased_.size() + (clearAll_ ? 1 : 0); }
  size_t KeyCount() const { return values_.size(); }
  // Whether changes reach a file at all.
  bool Persistent() const { return db_ != nullptr; }
  const std::filesystem::path& File() const { return file_; }
  // Where an unreadable database was moved at open, if it was.
  const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // A value and whether it waits for the next commit. While toText is set
  // the value is text whose content is toText(number); value then holds a
  // string that is not made yet.
  struct Slot {
    Value value;
    bool dirty = false;
    NumberText toText = nullptr;
    double number = 0;
  };
  using Map = std::unordered_map<std::string, Slot, Hash, std::equal_to<>>;

  PrefStore();
  // The entry under key's name, or a new empty one (marked as new).
  Map::value_type& EntryFor(PrefKey& key, bool& added);
  // Whether entries may have gone since era_ was taken: every store and
  // every removal takes a fresh era from one counter.
  void NewEra();
  bool OpenFile(const std::filesystem::path& file, bool readOnly, std::string& error);
  // The integrity and the prefs table's shape, read only.
  bool CheckSaved(std::string& error);
  bool PrepareOnFile(const char* sql, sqlite3_stmt*& out, std::string& error);
  bool CheckShape(std::string& error);
  bool Prepare(std::string& error);
  bool LoadAll(std::string& error);
  void CloseDb();
  // Whether the last open failure means the file itself is damaged.
  bool FailureIsDamage() const;
  void Set(std::string_view key, Value value);
  void Set(PrefKey& key, Value value);
  void SetOn(Map::value_type& entry, Value value);
  void SetStringOn(Map::value_type& entry, std::string_view value);
  void SetNumberTextOn(Map::value_type& entry, double number, NumberText toText);
  // A new entry for key (not in the map yet).
  Map::value_type& Added(std::string_view key, Value value);
  void MarkDirty(Map::value_type& entry);
  // A number kept for its text becomes that text.
  static void WriteOutText(Slot& slot);
  bool WriteDirty(std::string& error);
  bool StepDone(sqlite3_stmt* st, std::string& error);
  // After a commit (or in memory only): nothing is pending.
  void ForgetPending();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::filesystem::path file_;
  std::optional<std::filesystem::path> movedAside_;
  Map values_;
  // What the next commit writes: entries set since the last one (map nodes
  // stay put while they exist; a delete takes its entry out of this list)
  // and keys deleted. Kept lists, so a save of known keys allocates nothing.
  std::vector<Map::value_type*> dirty_;
  std::vector<std::string> erased_;
  bool clearAll_ = false;
  uint64_t era_ = 0;
  int failedCommits_ = 0;
  bool damaged_ = false;
};

}  // namespace eng
