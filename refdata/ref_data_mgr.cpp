/*
 * Turns the compile-time lists of row types into loader routines, awaits them one at a time, and
 * empties the registries again. The language table can be filled ahead of Init. A file-wide flag
 * then makes LoadRoutines pass over it, so that call must come before Init builds its first list.
 */
#include "refdata/ref_data_mgr.h"

#include <type_traits>
#include <vector>

#include "engine/core/log.h"

namespace game {

namespace {

// Set by LoadLanguageTable, cleared by ClearAll.
bool languageLoadedAhead = false;

template <class T>
bool LoadedAhead() {
  if constexpr (std::is_same_v<T, RefLanguage>) return languageLoadedAhead;
  return false;
}

// The comma fold runs left to right, so the routines keep the order of the type list. With the
// language table loaded ahead, the 18 start-up types give 17 routines.
template <class... T>
std::vector<eng::Routine> LoadRoutines(RefTypeList<T...>) {
  std::vector<eng::Routine> routines;
  routines.reserve(sizeof...(T));
  ((LoadedAhead<T>() ? void() : routines.push_back(RefDataMgr::Co_LoadGeneric<typename T::KeyType, T>(T::cacheMap))),
   ...);
  return routines;
}

template <class... T>
void ClearRegistries(RefTypeList<T...>) {
  (T::cacheMap.Clear(), ...);
}

}  // namespace

eng::Routine RefDataMgr::Init() {
  eng::LogInfo("RefDataMgr Init Start!!!");
  std::vector<eng::Routine> routines = LoadRoutines(StartupRefTables{});
  for (auto& routine : routines) {
    co_await std::move(routine);
  }
  std::vector<eng::Routine> late = LoadRoutines(LateRefTables{});
  for (auto& routine : late) {
    co_await std::move(routine);
  }
  eng::LogInfo("RefDataMgr Init End!!!");
}

void RefDataMgr::LoadLanguageTable() {
  const std::string tableName = RefTableName(eng::TypeName<RefLanguage>());
  LocalAssetMgr::Instance().Load_RefData(tableName, [](const AssetOpt& asset) {
    TableMap rows = D2TableMgr::LoadTable(asset, D2TableMgr::fieldLine, D2TableMgr::contentLine);
    D2TableMgr::LoadByTable(RefLanguage::cacheMap, rows);
  });
  languageLoadedAhead = true;
}

void RefDataMgr::ClearAll() {
  languageLoadedAhead = false;
  ClearRegistries(StartupRefTables{});
  ClearRegistries(LateRefTables{});
  // These are cleared too, since a caller may have filled them itself.
  ClearRegistries(UnloadedRefTables{});
  RefBase::ClearData();
  pendings = 0;
}

}  // namespace game
