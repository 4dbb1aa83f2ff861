/*
 * Holds the current table row and turns its cells into typed values for the row types. LoadByLine
 * must run before the readers, since they look cells up in the shared lineValue; ClearData ends
 * the row. A cell that cannot be read yields a default value, and messages go to the installed
 * sink or, for some, to the error log.
 */
#include "refdata/ref_base.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "refdata/cell_text.h"

namespace game {

void RefBase::LoadByLine(const TableRow& _value, int32_t _line) {
  lineValue = _value;
  line = _line;
}

// After this a reader finds no columns and reports an error instead of returning cells of the
// previous row.
void RefBase::ClearData() { lineValue = TableRow{}; }

// The old sink is moved into the scope before the new one replaces it, and the destructor puts it
// back. Nested scopes must therefore end in reverse order of their creation.
RefBase::IssueScope::IssueScope(IssueSink sink) : previous_(std::move(issueSink_)) {
  issueSink_ = std::move(sink);
}

RefBase::IssueScope::~IssueScope() { issueSink_ = std::move(previous_); }

void RefBase::Report(std::string_view message) {
  if (issueSink_) {
    issueSink_(message);
  } else {
    eng::LogError(message);
  }
}

// Unlike Report, this stays silent when no sink is installed.
void RefBase::ReportStrict(std::string_view message) {
  if (issueSink_) issueSink_(message);
}

void RefBase::ColumnError(std::string_view key, std::string_view cell) const {
  Report(fmt::format("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", RefTypeName(), line, key, QuotedCell(cell)));
}

// An absent column is an error, an empty cell is not. The pointer leads into lineValue, so it must
// not be kept past the next LoadByLine or ClearData.
const std::string* RefBase::ColumnCell(std::string_view key) const {
  const std::string* cell = lineValue.Find(key);
  if (cell == nullptr) ColumnError(key, "");
  return cell;
}

// An empty cell is 0 without a message; text that does not parse is also 0, but is reported when a
// sink is installed.
int32_t RefBase::GetInt(std::string_view key) const {
  const std::string* cell = ColumnCell(key);
  if (cell == nullptr || cell->empty()) return 0;
  if (auto v = ParseCellInt(*cell)) return *v;
  ReportStrict(fmt::format("{0} line {1} column {2}: \"{3}\" is not a whole number, read as 0", RefTypeName(),
                           line, key, QuotedCell(*cell)));
  return 0;
}

float RefBase::GetFloat(std::string_view key) const {
  const std::string* cell = ColumnCell(key);
  if (cell == nullptr || cell->empty()) return 0;
  if (auto v = ParseCellFloat(*cell)) return *v;
  ReportStrict(fmt::format("{0} line {1} column {2}: \"{3}\" is not a number, read as 0", RefTypeName(), line,
                           key, QuotedCell(*cell)));
  return 0;
}

// Only the words true and false, in either case, are accepted: "1" reports a column error and
// reads as false.
bool RefBase::GetBool(std::string_view key) const {
  const std::string* cell = ColumnCell(key);
  if (cell == nullptr || cell->empty()) return false;
  if (EqualsIgnoreCase(*cell, "true")) return true;
  if (EqualsIgnoreCase(*cell, "false")) return false;
  ColumnError(key, *cell);
  return false;
}

std::string RefBase::GetString(std::string_view key) const {
  const std::string* cell = ColumnCell(key);
  return cell == nullptr ? std::string() : *cell;
}

const eng::EnumTable::Member* FindEnumMember(const eng::EnumTable& table, std::string_view text) {
  for (const auto& m : table.Members())
    if (EqualsIgnoreCase(m.name, text)) return &m;
  // Names are tried first; a number counts only if a member has that value, so "7" finds nothing
  // in an enum of 0 to 2.
  if (auto number = ParseCellInt(text)) return table.ByValue(*number);
  return nullptr;
}

int64_t RefBase::ReadEnum(std::string_view key, const eng::EnumTable& table, std::string_view enumName) const {
  const std::string* cell = ColumnCell(key);
  std::string_view text = cell == nullptr ? std::string_view() : std::string_view(*cell);
  // An empty cell gives 0 without checking that the enum has such a member. An absent column does
  // not stop here but goes on to the search with empty text.
  if (cell != nullptr && text.empty()) return 0;
  if (const auto* member = FindEnumMember(table, text)) return member->value;
  Report(fmt::format("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值", key, enumName, QuotedCell(text)));
  return 0;
}

}  // namespace game
