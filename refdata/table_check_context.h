#pragma once
// State shared by the parts of the table check: where each table's file is,
// which file line each loaded row came from, and the problems so far.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_name.h"
#include "refdata/d2_table_mgr.h"
#include "refdata/table_checker.h"

namespace game::check {

class CheckContext {
 public:
  explicit CheckContext(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }
  std::vector<TableProblem>& Problems() { return problems_; }

  void Add(std::string_view table, int32_t line, std::string message) {
    problems_.push_back(TableProblem{FileOf(table), line, std::move(message)});
  }
  // The problem's line is that of the row object (by its row counter).
  template <class T>
  void AddAt(const T& row, std::string message) {
    std::string table = RefTableName(eng::TypeName<T>());
    Add(table, SourceLine(table, row.line), std::move(message));
  }

  void SetFile(std::string_view table, std::string file) { files_[std::string(table)] = std::move(file); }
  std::string FileOf(std::string_view table) const {
    auto it = files_.find(std::string(table));
    return it != files_.end() ? it->second : (root_ / "refdata" / (std::string(table) + ".tsv")).string();
  }

  void SetSourceLine(std::string_view table, int32_t counter, int32_t line) {
    lines_[std::string(table)][counter] = line;
  }
  int32_t SourceLine(std::string_view table, int32_t counter) const {
    auto t = lines_.find(std::string(table));
    if (t == lines_.end()) return 0;
    auto l = t->second.find(counter);
    return l == t->second.end() ? 0 : l->second;
  }

 private:
  std::filesystem::path root_;
  std::vector<TableProblem> problems_;
  std::map<std::string, std::string> files_;
  std::map<std::string, std::map<int32_t, int32_t>> lines_;
};

// Checks across tables, over the filled registries.
void CheckWorldsAndFloors(CheckContext& ctx);
void CheckReferences(CheckContext& ctx);
void CheckKeySequences(CheckContext& ctx);
// Language keys of the other tables, missing translations, placeholders.
void CheckLanguage(CheckContext& ctx);
// The spin wheel, the sign-in days and the shop: rows the game can pay, and
// rewards in proportion to the income.
void CheckRetention(CheckContext& ctx);

}  // namespace game::check
