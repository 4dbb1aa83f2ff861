#pragma once
// The parse result of one table text: rows of named text cells, in file order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/ordered_map.h"

namespace game {

// One data row: a cell for every field name of the table's field line. The
// field names are shared by all rows of a table.
struct TableRow {
  std::shared_ptr<const std::vector<std::string>> fields;
  std::vector<std::string> cells;
  // The line of the file the row came from (tools report it).
  int32_t sourceLine = 0;

  // The cell of a field, or null when the field line has no such name. With a
  // name repeated in the field line, the first column of that name counts.
  const std::string* Find(std::string_view field) const {
    if (!fields) return nullptr;
    for (size_t i = 0; i < fields->size() && i < cells.size(); ++i)
      if ((*fields)[i] == field) return &cells[i];
    return nullptr;
  }
  bool Empty() const { return cells.empty(); }
};

// Row key (the first cell exactly as written) to row.
using TableMap = OrderedMap<std::string, TableRow>;

}  // namespace game
