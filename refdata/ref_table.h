#pragma once
// What every row type shares: its registry (cacheMap, key to row, in file
// order) and the keyed lookup GetRef. A row type derives from
// RefTable<itself> (integer key) or RefTable<itself, std::string>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "refdata/d2_table_mgr.h"
#include "refdata/ref_base.h"
#include "engine/core/type_name.h"

namespace game {

template <class Self, class Key = int32_t>
class RefTable : public RefBase {
 public:
  using KeyType = Key;

  // Filled once by the loader; readers that need every row walk it in order.
  static inline RefRegistry<Key, Self> cacheMap;

  std::string_view RefTypeName() const override { return eng::TypeName<Self>(); }

  // The row with that key, or null after logging "error Ref<Name> key:<key>".
  static const Self* GetRef(Key itemID)
    requires std::is_integral_v<Key>
  {
    if (const auto* row = cacheMap.Find(itemID)) return row->get();
    eng::LogError(fmt::format("error {0} key:{1}", eng::TypeName<Self>(), itemID));
    return nullptr;
  }
};

}  // namespace game
