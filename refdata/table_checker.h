#pragma once
// The designers' table check: loads every start-up table of a content folder
// with the game's own parser and reports each problem with its file and line
// (the parser's messages, cells that are not numbers, repeated keys), then
// the checks across tables that the game relies on (world ranges, ten floors
// per factory, ids that must name rows, language keys, translations and
// their placeholders).
//
// The tables end up in the game's registries: the check empties them first
// and leaves them filled.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct TableProblem {
  std::string file;  // as found under the content root
  int32_t line = 0;  // 0: the file as a whole
  std::string message;
};

std::vector<TableProblem> CheckTables(const std::filesystem::path& contentRoot);

// "refdata/floor.tsv:12: message", or without ":12" for a whole-file problem.
std::string FormatProblem(const TableProblem& problem);

}  // namespace game
