#include "refdata/ref_data_mgr.h"

#include <vector>

#include "engine/core/log.h"

namespace game {

namespace {

template <class... T>
std::vector<eng::Routine> LoadRoutines(RefTypeList<T...>) {
  std::vector<eng::Routine> routines;
  routines.reserve(sizeof...(T));
  (routines.push_back(RefDataMgr::Co_LoadGeneric<typename T::KeyType, T>(T::cacheMap)), ...);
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
  eng::LogInfo("RefDataMgr Init End!!!");
}

void RefDataMgr::ClearAll() {
  ClearRegistries(StartupRefTables{});
  ClearRegistries(UnloadedRefTables{});
  RefBase::ClearData();
  pendings = 0;
}

}  // namespace game
