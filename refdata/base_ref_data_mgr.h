#pragma once
// The generic table loader: one resumable routine per table that fetches the
// table text, parses it and fills the row type's registry.
#include <cstdint>
#include <string>

#include "core/singleton.h"
#include "engine/core/routine.h"
#include "engine/core/type_name.h"
#include "refdata/d2_table_mgr.h"
#include "refdata/local_asset_mgr.h"

namespace game {

template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Table loads started whose rows are not stored yet, over all tables.
  static inline int32_t pendings = 0;

  template <class TKey, class TValue>
  static eng::Routine Co_LoadGeneric(RefRegistry<TKey, TValue>& _table) {
    ++pendings;
    const std::string tableName = RefTableName(eng::TypeName<TValue>());
    auto store = [&_table](const AssetOpt& asset) {
      TableMap result = D2TableMgr::LoadTable(asset, D2TableMgr::fieldLine, D2TableMgr::contentLine);
      if (D2TableMgr::LoadByTable(_table, result)) --pendings;
    };
    LocalAssetMgr::Instance().Load_RefData(tableName, store);
    // The asset locator calls back at once, so this normally ends at once;
    // a locator that answered later would be waited for frame by frame.
    while (pendings >= 1) {
      co_await eng::NextFrame{};
    }
  }
};

}  // namespace game
