// Fuzzes the table text parser and the row builders behind it: any text must
// parse without a crash, leak or undefined behaviour, every row must hold one
// trimmed cell per field, and building row types from the rows must leave
// the shared row slot empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "refdata/cell_text.h"
#include "refdata/d2_table_mgr.h"
#include "refdata/ref_data_mgr.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckRows(const game::TableMap& table) {
  for (const auto& [key, row] : table) {
    Check(row.fields != nullptr);
    Check(!row.cells.empty() && row.cells.size() <= row.fields->Count());
    Check(row.Find(row.fields->Names().back()) != nullptr);
    Check(row.cells[0] == game::TrimWhite(key));
    for (const auto& cell : row.cells) Check(game::TrimWhite(cell) == cell);
    Check(row.sourceLine >= game::D2TableMgr::contentLine);
  }
}

// Builds the row types whose key column heads the field line (so a seed
// table exercises its own row type), and one more picked by the input's
// size (so any text also meets a row type whose columns it lacks). Building
// all of them for every input would spend the run on missing-column messages.
template <class T>
void Build(const game::TableMap& table, size_t& index, size_t pick) {
  bool keyed = !table.empty() && table.begin()->second.fields->Names().front() == T().GetFirstKeyName();
  if (keyed || index++ == pick) {
    game::D2TableMgr::LoadByTable(T::cacheMap, table);
    Check(T::cacheMap.size() <= table.size());
    Check(game::RefBase::lineValue.Empty());
  }
}

template <class... T>
void BuildSome(const game::TableMap& table, size_t pick, game::RefTypeList<T...>) {
  size_t index = 0;
  (Build<T>(table, index, pick), ...);
}

template <class... T>
constexpr size_t CountOf(game::RefTypeList<T...>) {
  return sizeof...(T);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::SetLogLevel(eng::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  game::TableMap table = game::D2TableMgr::LoadTableByText("fuzz", text, game::D2TableMgr::fieldLine,
                                                           game::D2TableMgr::contentLine);
  CheckRows(table);
  BuildSome(table, size % CountOf(game::StartupRefTables{}), game::StartupRefTables{});
  BuildSome(table, size % CountOf(game::UnloadedRefTables{}), game::UnloadedRefTables{});
  game::RefDataMgr::ClearAll();
  return 0;
}
