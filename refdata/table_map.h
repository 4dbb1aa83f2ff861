#pragma once
// The parse result of one table text: rows of named text cells, in file order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "refdata/ordered_map.h"

namespace game {

// The field names of a table's field line, shared by all its rows.
class TableFields {
 public:
  TableFields() = default;
  explicit TableFields(std::vector<std::string> names) : names_(std::move(names)) {
    index_.reserve(names_.size());
    // With a name repeated in the field line, its first column counts.
    for (size_t i = 0; i < names_.size(); ++i) index_.emplace(names_[i], i);
  }
  // The index holds views into names_, so the object stays where it was made.
  TableFields(const TableFields&) = delete;
  TableFields& operator=(const TableFields&) = delete;

  const std::vector<std::string>& Names() const { return names_; }
  size_t Count() const { return names_.size(); }
  const std::string* IndexOf(std::string_view name, size_t& index) const {
    auto it = index_.find(name);
    if (it == index_.end()) return nullptr;
    index = it->second;
    return &names_[index];
  }

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string_view, size_t> index_;  // views into names_
};

// One data row. It has an entry for every field name; cells missing at the
// end of the line are not stored and read as "".
struct TableRow {
  std::shared_ptr<const TableFields> fields;
  std::vector<std::string> cells;  // at most one per field
  // The line of the file the row came from (tools report it).
  int32_t sourceLine = 0;

  // The cell of a field, or null when the field line has no such name.
  const std::string* Find(std::string_view field) const {
    static const std::string empty;
    size_t index = 0;
    if (!fields || fields->IndexOf(field, index) == nullptr) return nullptr;
    return index < cells.size() ? &cells[index] : &empty;
  }
  bool Empty() const { return !fields && cells.empty(); }
};

// Row key (the first cell exactly as written) to row.
using TableMap = OrderedMap<std::string, TableRow>;

}  // namespace game
