#pragma once
// Save keys of the economy: currencies, factories, floors, research, CEOs,
// boosts and offline earnings. Each key is declared here once; the owners
// read and write through these declarations.
#include <string>
#include <type_traits>

#include "core/local_save.h"
#include "core/save_key.h"

namespace game::keys {

// Currencies.
inline constexpr SaveKey<double> Gold{"Gold", 0.0};
inline constexpr SaveKey<double> Diamond{"Diamond", 0.0};

// The player's place among factories and worlds.
inline constexpr SaveKey<int32_t> CurrentFactoryId{"CURRENT_FACTORY_ID_KEY", 1};
inline constexpr SaveKey<int32_t> CurWorldId{"CUR_WORLD_ID_KEY", 100};

// One factory, {0} the factory id ("Factory_" + key name + id).
inline constexpr SaveKeyPattern<double> FactoryCoin{"Factory_FACTORY_COIN_KEY{0}", 0.0};
inline constexpr SaveKeyPattern<float> FactoryDigProgress{"Factory_DigProgress{0}", 0.0f};
inline constexpr SaveKeyPattern<float> FactoryAddDigProgress{"Factory_AddDigProgress{0}", 0.0f};
inline constexpr SaveKeyPattern<int32_t> FactoryDigLevel{"Factory_DigLevel{0}", 10};
inline constexpr SaveKeyPattern<int32_t> FactoryDigCompleteLevel{"Factory_DigCompleteLevel{0}", 10};
inline constexpr SaveKeyPattern<int32_t> FactoryDigGroundCount{"Factory_DigGroundCount{0}", 0};

// One floor, {0} the floor id, {1} the factory id.
inline constexpr SaveKeyPattern<int32_t> FloorLevel{"FLOOR_LEVEL_{0}_{1}", 0};
inline constexpr SaveKeyPattern<int32_t> FloorPrestigeLevel{"FLOOR_PRESTIGE_LEVEL_{0}_{1}", 0};
inline constexpr SaveKeyPattern<int64_t> FloorUnlockTime{"FLOOR_UNLOCK_TIME_{0}_{1}", 0};

// Research level, {0} the upgrade row's Index.
inline constexpr SaveKeyPattern<int32_t> UpgradeLv{"{0}_UpgradeLv", 0};

// CEOs: level per CEO row Index, and the number of paid hires.
inline constexpr SaveKeyPattern<int32_t> CEOLv{"CEOLv_{0}", 0};
inline constexpr SaveKey<int32_t> HireCEOCount{"HireCEOCount", 0};

// Boosts: owned-not-started count per boost row Index; end and last-save
// times per boost kind, {0} the kind's member name.
inline constexpr SaveKeyPattern<int32_t> BoostBackpack{"BoostBackpack_{0}", 0};
inline constexpr SaveKeyPattern<int64_t> BoostTotalTime{"BoostTotalTime_{0}", 0};
inline constexpr SaveKeyPattern<int64_t> BoostLastTime{"BoostLastTime_{0}", 0};

// Offline earnings: the last pause or resume.
inline constexpr SaveKey<int64_t> OfflineDate{"OfflineDate", 0};

}  // namespace game::keys

namespace game {

// Reads a composed key with its declared type and absent value.
template <class T, class... Args>
T LoadKey(const SaveKeyPattern<T>& key, const Args&... args) {
  const std::string name = key.Name(args...);
  return LocalSave::Get(SaveKey<T>{name, key.absent});
}

// Writes a composed key with its declared type.
template <class T, class... Args>
void StoreKey(const SaveKeyPattern<T>& key, std::type_identity_t<T> value, const Args&... args) {
  const std::string name = key.Name(args...);
  LocalSave::Set(SaveKey<T>{name, key.absent}, value);
}

}  // namespace game
