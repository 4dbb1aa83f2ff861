#pragma once
// Looking at a preferences database from outside the game: SQLite's own
// integrity check, and copying a save folder's database with its journal
// files as they are on disk at that moment.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// "ok" for a sound database; opening it read-write lets SQLite recover the
// write-ahead log first, as the game does when it starts.
inline std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  sqlite3_stmt* st = nullptr;
  std::string result = "no result";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return result;
}

// One key of a save that a running game may have open, read without writing
// to it: its text value ("" for a number), nullopt when the key is absent or
// the file cannot be read at the moment.
inline std::optional<std::string> ReadSavedKey(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT sval FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        value = text ? reinterpret_cast<const char*>(text) : "";
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

// The database file and its "-wal" and "-shm" companions that exist.
inline const char* const kSaveFiles[] = {"prefs.db", "prefs.db-wal", "prefs.db-shm"};

// Replaces the save in `to` with the files of the save in `from`.
inline void CopySave(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const char* name : kSaveFiles) {
    fs::remove(to / name);
    if (fs::exists(from / name)) fs::copy_file(from / name, to / name);
  }
}

}  // namespace testsupport
