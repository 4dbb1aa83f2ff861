/*
 * Turns tab-separated text into a TableMap of rows keyed by their first cell. LoadTable hands an
 * asset's name and text to LoadTableByText, which runs ParseTableText with a sink that logs each
 * issue. The parser takes the column names from line fieldLine and rows from contentLine onwards,
 * and it needs the names before the first row. The ConvertKey overloads turn a key cell into an
 * integer or string key; a returned string is an error message and nullopt means success.
 */
#include "refdata/d2_table_mgr.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace game {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Splits at every tab, keeping empty cells.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  // The cells are views into line, so they must not outlive the table text. The result has at
  // least one cell, and "a\t\tb" gives three with an empty one in the middle.
  std::vector<std::string_view> cells;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// Calls fn(number, line) for every non-empty piece between line feeds; empty
// pieces are dropped before numbering.
template <class Fn>
bool ForEachNumberedLine(std::string_view text, Fn&& fn) {
  int32_t number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t lf = text.find('\n', start);
    size_t end = lf == std::string_view::npos ? text.size() : lf;
    if (end > start && !fn(++number, text.substr(start, end - start))) return false;
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return true;
}

// State of one parse. It refers to the caller's name and sink, so it must not outlive the
// ParseTableText call.
struct Parser {
  std::string_view tableName;
  int32_t fieldLine;
  int32_t contentLine;
  const TableIssueSink& sink;
  TableMap table;
  std::shared_ptr<const TableFields> fields;

  void Issue(int32_t line, std::string message) const {
    if (sink) sink(TableIssue{line, std::move(message)});
  }

  // False stops the parse.
  bool Line(int32_t number, std::string_view text) {
    // Tested before the field line, so a blank line at that number sets no fields and the first
    // data line then stops the parse.
    if (TrimWhite(text).empty()) return true;
    if (number == fieldLine) return FieldLine(number, text);
    if (number >= contentLine) return DataLine(number, text);
    return true;
  }

  bool FieldLine(int32_t number, std::string_view text) {
    auto pieces = SplitTabs(text);
    if (pieces.empty()) {
      Issue(number, fmt::format("ParseTable fieldCnt <= 0, name:{0}", tableName));
      return false;
    }
    std::vector<std::string> names;
    names.reserve(pieces.size());
    for (auto p : pieces) names.emplace_back(TrimWhite(p));
    fields = std::make_shared<const TableFields>(std::move(names));
    return true;
  }

  // Cells past the field line have no field and are not kept; one with text
  // is nearly always a stray tab that cut a cell in two, so say so.
  void ReportDroppedCells(int32_t number, const std::vector<std::string_view>& cells) const {
    // At most one issue is raised per row, for the first surplus cell that has text; blank surplus
    // cells are passed over.
    for (size_t i = fields->Count(); i < cells.size(); ++i) {
      if (TrimWhite(cells[i]).empty()) continue;
      std::string_view last = fields->Count() > 0 ? std::string_view(fields->Names().back()) : std::string_view();
      Issue(number, fmt::format("row has {0} cells but the field line names {1}: \"{2}\" after the last column ({3}) "
                                "is dropped; is there a tab inside a cell?",
                                cells.size(), fields->Count(), QuotedCell(cells[i]), last));
      return;
    }
  }

  bool DataLine(int32_t number, std::string_view text) {
    if (!fields) {
      Issue(number, fmt::format("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine, tableName));
      return false;
    }
    auto cells = SplitTabs(text);
    // A line without tabs counts as an empty row when the field line names two or more columns. In
    // a one-column table it is a normal row.
    if (cells.size() < 2 && cells.size() < fields->Count()) {
      Issue(number, fmt::format("这是一个空行,表:{0} , 行:{1}", tableName, number));
      return true;
    }
    TableRow row;
    // All rows share one field list instead of each holding the names.
    row.fields = fields;
    row.sourceLine = number;
    // Missing cells at the end read as "" without being stored, so a wide
    // field line does not multiply the memory of short rows.
    size_t stored = std::min(cells.size(), fields->Count());
    row.cells.reserve(stored);
    for (size_t i = 0; i < stored; ++i) row.cells.emplace_back(TrimWhite(cells[i]));
    ReportDroppedCells(number, cells);
    // The key is the first cell as written, not the trimmed copy in row.cells, so "7" and "7 " are
    // different keys.
    std::string key(cells.front());
    // The first row with a key wins; a later one is reported and skipped, and the parse goes on.
    if (table.Contains(key)) {
      Issue(number, fmt::format("ParseTable add row failed: An item with the same key has already been added. "
                                "Key: {0}, name:{1}, key:{0}, line:{2}",
                                QuotedCell(key), tableName, number));
      return true;
    }
    table.TryAdd(std::move(key), std::move(row));
    return true;
  }
};

}  // namespace

std::string RefTableName(std::string_view refTypeName) {
  // Drops three leading characters and lowers the rest, so "RefItem" gives "item"; a name of three
  // characters or fewer gives an empty string.
  std::string name(refTypeName.size() > 3 ? refTypeName.substr(3) : std::string_view());
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

TableMap D2TableMgr::LoadTable(const std::optional<eng::Asset>& tableText, int32_t fieldLine, int32_t contentLine) {
  // A missing asset gives an empty table, and no issue is raised here.
  if (!tableText) return {};
  return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

TableMap D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int32_t fieldLine,
                                     int32_t contentLine) {
  return ParseTableText(tableName, tableText, fieldLine, contentLine,
                        [](const TableIssue& issue) { eng::LogError(issue.message); });
}

TableMap D2TableMgr::ParseTableText(std::string_view tableName, std::string_view tableText, int32_t fieldLine,
                                    int32_t contentLine, const TableIssueSink& sink) {
  // A text-asset decoder drops the byte-order mark; so do we, so that the
  // first line of a file saved with one is not one character longer.
  if (tableText.starts_with(kUtf8Bom)) tableText.remove_prefix(kUtf8Bom.size());
  Parser parser{tableName, fieldLine, contentLine, sink, {}, nullptr};
  // The result can be ignored: a parse stops only while no field line has been read, when the
  // table is still empty.
  ForEachNumberedLine(tableText, [&](int32_t number, std::string_view line) { return parser.Line(number, line); });
  return std::move(parser.table);
}

std::optional<std::string> D2TableMgr::ConvertKey(const std::string* text, std::string_view, int32_t& key) {
  // A missing column, a non-number and an out-of-range value all become key 0 without an error,
  // unlike the string overload.
  key = text == nullptr ? 0 : ParseCellInt(*text).value_or(0);
  return std::nullopt;
}

std::optional<std::string> D2TableMgr::ConvertKey(const std::string* text, std::string_view keyName,
                                                  std::string& key) {
  // key keeps its old value when the column is missing.
  if (text == nullptr) return MissingKeyColumn(keyName);
  key = *text;
  return std::nullopt;
}

std::string D2TableMgr::MissingKeyColumn(std::string_view keyName) {
  return fmt::format("Key column \"{0}\" is missing from the field line", keyName);
}

}  // namespace game
