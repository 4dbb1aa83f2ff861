#pragma once
// The current language: chosen at first start from the device language,
// then whatever the player picked last. Every change is saved and announced
// with LangChange so that bound texts re-read themselves.
#include <cstdint>
#include <string>

#include "core/save_key.h"
#include "core/singleton.h"
#include "refdata/ordered_map.h"

namespace game {

namespace keys {
inline constexpr SaveKey<int32_t> CurLanguage{"CurLanguage", 10};
}  // namespace keys

class LanguageMgr : public Singleton<LanguageMgr> {
 public:
  static constexpr int32_t CHINESE = 6;
  static constexpr int32_t ENGLISH = 10;
  static constexpr int32_t CHINESE_SIMPLIFIED = 40;

  // The offered languages and the names the language list shows, in list
  // order. Filled by Init.
  OrderedMap<int32_t, std::string> languageDic;

  void Init();
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}

  int32_t CurLang() const { return curLang; }
  // Stores, saves under "CurLanguage" and sends LangChange.
  void SetCurLang(int32_t value);

  void SwitchLanguage(int32_t language) { SetCurLang(language); }
  // The list name of a language; English's when the language is not offered.
  std::string GetLanguageDesc(int32_t lang) const;

 private:
  void FillLanguageDic();
  int32_t curLang = ENGLISH;
};

}  // namespace game
