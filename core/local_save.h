#pragma once
// The game's facade over the preferences store, with the game's value
// encodings: bool as 1/0, amounts as "0"-formatted text read back with
// Util::TryDoubleParse, long as decimal text, dates as the fixed "en-US"
// date-and-time text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_key.h"
#include "engine/core/date_time.h"
#include "engine/core/enum_reflect.h"

namespace eng {
class PrefStore;
class PrefKey;
}

namespace game {

class LocalSave {
 public:
  // The store every call goes to; a test binds a fresh in-memory store. When
  // nothing is bound an in-memory store is made on first use.
  static void Bind(eng::PrefStore* store);
  static eng::PrefStore& Store();

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetInt(std::string_view key, int32_t value);
  // Keys named by an enumeration member use the member's name.
  template <eng::ReflectedEnum E>
  static int32_t GetInt(E key, int32_t defaultValue = 0) {
    return GetInt(eng::ToString(key), defaultValue);
  }
  template <eng::ReflectedEnum E>
  static void SetInt(E key, int32_t value) {
    SetInt(eng::ToString(key), value);
  }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  // True only when the stored integer is exactly 1.
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetBool(std::string_view key, bool value);
  static bool HasKey(std::string_view key);
  static std::vector<std::string> KeysWithPrefix(std::string_view prefix);
  // Writes every pending change to durable storage now.
  static void SaveAll();
  static void DeleteAll();

  // Amounts: "0"-formatted text; text that does not parse reads 0.
  static double GetAmount(std::string_view key, std::string_view defaultText = "0");
  static void SetAmount(std::string_view key, double value);
  // 64-bit integers (timestamps, long counters) as decimal text; text that
  // does not parse reads as the default's value.
  static int64_t GetLong(std::string_view key, std::string_view defaultText = "0");
  static void SetLong(std::string_view key, int64_t value);
  // Dates as "en-US" text; absent or unparsable text gives nullopt.
  static std::optional<eng::DateTime> GetDate(std::string_view key);
  static void SetDate(std::string_view key, const eng::DateTime& value);
  // Writes under a key that remembers its place in the store (for values
  // written often); the stored forms are those above.
  static void SetInt(eng::PrefKey& key, int32_t value);
  static void SetFloat(eng::PrefKey& key, float value);
  static void SetString(eng::PrefKey& key, std::string_view value);
  static void SetAmount(eng::PrefKey& key, double value);
  // Text that is toText's form of a number, made only when it is read or
  // saved to the file (see eng::PrefStore::SetNumberText).
  static void SetNumberText(eng::PrefKey& key, double number, void (*toText)(double, std::string&));

  // Declared keys.
  static int32_t Get(const SaveKey<int32_t>& k) { return GetInt(k.name, k.absent); }
  static void Set(const SaveKey<int32_t>& k, int32_t v) { SetInt(k.name, v); }
  static float Get(const SaveKey<float>& k) { return GetFloat(k.name, k.absent); }
  static void Set(const SaveKey<float>& k, float v) { SetFloat(k.name, v); }
  static bool Get(const SaveKey<bool>& k) { return GetBool(k.name, k.absent); }
  static void Set(const SaveKey<bool>& k, bool v) { SetBool(k.name, v); }
  static std::string Get(const SaveKey<std::string_view>& k) { return GetString(k.name, k.absent); }
  static void Set(const SaveKey<std::string_view>& k, std::string_view v) { SetString(k.name, v); }
  static double Get(const SaveKey<double>& k);
  static void Set(const SaveKey<double>& k, double v) { SetAmount(k.name, v); }
  static int64_t Get(const SaveKey<int64_t>& k);
  static void Set(const SaveKey<int64_t>& k, int64_t v) { SetLong(k.name, v); }
  static std::optional<eng::DateTime> Get(const DateKey& k) { return GetDate(k.name); }
  static void Set(const DateKey& k, const eng::DateTime& v) { SetDate(k.name, v); }
};

}  // namespace game
