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

// One factory's values by key name; each is stored under the name
// FactoryInfo::GetSaveKey makes: "Factory_" + key name + factory id.
inline constexpr SaveKey<double> FACTORY_COIN_KEY{"FACTORY_COIN_KEY", 0.0};
inline constexpr SaveKey<float> DIG_PROGRESS_KEY{"DigProgress", 0.0f};
inline constexpr SaveKey<float> ADD_DIG_PROGRESS_KEY{"AddDigProgress", 0.0f};
inline constexpr SaveKey<int32_t> DIG_LEVEL_KEY{"DigLevel", 10};
inline constexpr SaveKey<int32_t> DIG_COMPLETE_LEVEL_KEY{"DigCompleteLevel", 10};
inline constexpr SaveKey<int32_t> DIG_GROUND_COUNT_KEY{"DigGroundCount", 0};

// One floor's values by key name, stored as key name + "_" + floor id + "_"
// + factory id.
inline constexpr SaveKey<int32_t> FLOOR_LEVEL{"FLOOR_LEVEL", 0};
inline constexpr SaveKey<int32_t> FLOOR_PRESTIGE_LEVEL{"FLOOR_PRESTIGE_LEVEL", 0};
inline constexpr SaveKey<int64_t> FLOOR_UNLOCK_TIME{"FLOOR_UNLOCK_TIME", 0};

// Research level, {0} the upgrade row's Index.
inline constexpr SaveKeyPattern<int32_t> UpgradeLv{"{0}_UpgradeLv", 0};

// CEOs: level per CEO row Index, and the number of paid hires.
inline constexpr SaveKeyPattern<int32_t> CEOLv{"CEOLv_{0}", 0};
inline constexpr SaveKey<int32_t> HireCEOCount{"HireCEOCount", 0};

// Boosts: owned-not-started count, stored under this prefix + the boost
// row's Index; end and last-save times per boost kind, {0} the kind's
// member name.
inline constexpr SaveKey<int32_t> BOOST_BACKPACK_KEY{"BoostBackpack_", 0};
inline constexpr SaveKeyPattern<int64_t> BoostTotalTime{"BoostTotalTime_{0}", 0};
inline constexpr SaveKeyPattern<int64_t> BoostLastTime{"BoostLastTime_{0}", 0};

// Offline earnings: the last pause or resume.
inline constexpr SaveKey<int64_t> OfflineDate{"OfflineDate", 0};

}  // namespace game::keys

namespace game {

// Reads a composed key with its declared type and absent value.
template <class T, class... Args>
T LoadKey(const SaveKeyPattern<T>& key, const Args&... args) {
  const ShortText name = key.Fill(args...);
  return LocalSave::Get(SaveKey<T>{name.View(), key.absent});
}

// Writes a composed key with its declared type.
template <class T, class... Args>
void StoreKey(const SaveKeyPattern<T>& key, std::type_identity_t<T> value, const Args&... args) {
  const ShortText name = key.Fill(args...);
  LocalSave::Set(SaveKey<T>{name.View(), key.absent}, value);
}

// Reads and writes a key of one object among many under the name its owner
// made from the key's name, with the key's type and absent value.
template <class T>
T LoadKey(const SaveKey<T>& key, std::string_view name) {
  return LocalSave::Get(SaveKey<T>{name, key.absent});
}

template <class T>
void StoreKey(const SaveKey<T>& key, std::string_view name, std::type_identity_t<T> value) {
  LocalSave::Set(SaveKey<T>{name, key.absent}, value);
}

}  // namespace game
