/*
 * Turns the game's typed reads and writes into calls on one preferences store. Each call looks the
 * store up through Store(), so a new binding takes effect from the next call on. Bools become
 * ints, longs and dates become strings, and amounts are passed as a number with the function that
 * makes their text.
 */
#include "core/local_save.h"

#include <memory>

#include <fmt/format.h>

#include "core/number_format.h"
#include "core/util.h"
#include "engine/core/parse_number.h"
#include "engine/store/pref_store.h"

namespace game {
namespace {

// Not owned: a bound store must outlive its use here, until another store or null is bound.
eng::PrefStore* g_bound = nullptr;

// A large amount's digits go into a buffer of their own first, so the text
// kept in the store is assigned in place.
void AmountText(double value, std::string& text) {
  NumberText digits;
  // The pattern drops the fraction, halves away from zero: 1234.5 is kept as "1235" and reads back
  // as 1235.
  FormatNumberTo(digits, value, "0");
  text.assign(digits.data(), digits.size());
}

// Values written while nothing is bound stay in this store; Bind does not carry them over.
eng::PrefStore& Fallback() {
  static std::unique_ptr<eng::PrefStore> store = eng::PrefStore::InMemory();
  return *store;
}

}  // namespace

void LocalSave::Bind(eng::PrefStore* store) { g_bound = store; }
eng::PrefStore& LocalSave::Store() { return g_bound ? *g_bound : Fallback(); }

int32_t LocalSave::GetInt(std::string_view key, int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
void LocalSave::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
float LocalSave::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void LocalSave::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
void LocalSave::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool LocalSave::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }
void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
bool LocalSave::HasKey(std::string_view key) { return Store().HasKey(key); }
std::vector<std::string> LocalSave::KeysWithPrefix(std::string_view prefix) { return Store().KeysWithPrefix(prefix); }
void LocalSave::SaveAll() { Store().Commit(); }
void LocalSave::DeleteAll() { Store().DeleteAll(); }

// The default stands in for a missing key only: with "50" as default, stored text that does not
// parse still gives 0.
double LocalSave::GetAmount(std::string_view key, std::string_view defaultText) {
  double value = 0;
  Util::TryDoubleParse(GetString(key, defaultText), value);
  return value;
}

// The text is made when someone reads it or the store writes it to the file.
void LocalSave::SetAmount(std::string_view key, double value) { Store().SetNumberText(key, value, &AmountText); }

int64_t LocalSave::GetLong(std::string_view key, std::string_view defaultText) {
  int64_t value = 0;
  if (eng::ParseWholeNumber(GetString(key, defaultText), value)) return value;
  // Unlike GetAmount, unreadable stored text falls back to the default here, so the default is
  // parsed in its own right.
  eng::ParseWholeNumber(defaultText, value);
  return value;
}

void LocalSave::SetLong(std::string_view key, int64_t value) {
  // The view passed on points into this object, so it must live until SetString returns.
  const fmt::format_int text(value);  // decimal digits in a buffer of its own
  SetString(key, std::string_view(text.data(), text.size()));
}

std::optional<eng::DateTime> LocalSave::GetDate(std::string_view key) {
  auto text = Store().FindString(key);
  if (!text) return std::nullopt;
  return eng::DateTime::ParseEnUs(*text);
}

void LocalSave::SetDate(std::string_view key, const eng::DateTime& value) { SetString(key, value.ToEnUsString()); }

void LocalSave::SetInt(eng::PrefKey& key, int32_t value) { Store().SetInt(key, value); }
void LocalSave::SetFloat(eng::PrefKey& key, float value) { Store().SetFloat(key, value); }
void LocalSave::SetString(eng::PrefKey& key, std::string_view value) { Store().SetString(key, value); }
void LocalSave::SetAmount(eng::PrefKey& key, double value) { Store().SetNumberText(key, value, &AmountText); }
void LocalSave::SetNumberText(eng::PrefKey& key, double number, void (*toText)(double, std::string&)) {
  Store().SetNumberText(key, number, toText);
}

// The key is looked up first because k.absent is a number, while GetAmount takes its default as
// text. A key that is present but unreadable therefore gives 0, not k.absent.
double LocalSave::Get(const SaveKey<double>& k) { return HasKey(k.name) ? GetAmount(k.name) : k.absent; }
int64_t LocalSave::Get(const SaveKey<int64_t>& k) { return HasKey(k.name) ? GetLong(k.name) : k.absent; }

}  // namespace game
