/*
 * Picks the language at start, keeps it saved, and gives the display name of a language code. Init
 * fills the list first, because the device's language is checked against it, and then passes its
 * choice to SetCurLang, the same path a later switch takes.
 */
#include "refdata/language_mgr.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/local_save.h"
#include "core/send.h"
#include "engine/platform/system_language.h"

namespace game {

namespace {

// English must stay first: GetLanguageDesc falls back to the front entry. The order here is also
// the order of languageDic.
constexpr std::array<std::pair<int32_t, std::string_view>, 15> kOffered = {{
    {10, "English"},
    {40, "简体中文"},
    {41, "繁體中文"},
    {15, "Deutsch"},
    {34, "Español"},
    {14, "français"},
    {20, "Bahasa Indonesia"},
    {21, "Italiano"},
    {22, "日本語"},
    {23, "한국인"},
    {28, "português"},
    {30, "русский"},
    {36, "ไทย"},
    {37, "Türk"},
    {39, "Tiếng Việt"},
}};

}  // namespace

void LanguageMgr::FillLanguageDic() {
  languageDic.Clear();
  for (const auto& [code, name] : kOffered) languageDic.Set(code, std::string(name));
}

void LanguageMgr::Init() {
  FillLanguageDic();
  int32_t lang = 0;
  if (!LocalSave::HasKey(keys::CurLanguage.name)) {
    lang = eng::SystemLanguageCode();
    // The general Chinese code 6 is not in the list, so without this step it would fall through to
    // English.
    if (lang == CHINESE) lang = CHINESE_SIMPLIFIED;
    if (!languageDic.Contains(lang)) lang = ENGLISH;
  } else {
    lang = LocalSave::Get(keys::CurLanguage);
  }
  // Also saves a first-start choice, so the next start takes the saved branch and no longer asks
  // the device.
  SetCurLang(lang);
}

void LanguageMgr::SetCurLang(int32_t value) {
  // Stored before the message goes out, so a listener that calls CurLang gets the new value.
  // Setting the same language again still sends it.
  curLang = value;
  LocalSave::Set(keys::CurLanguage, value);
  Send::SendMsg(SendType::LangChange, {});
}

std::string LanguageMgr::GetLanguageDesc(int32_t lang) const {
  if (lang == CHINESE) lang = CHINESE_SIMPLIFIED;
  if (const auto* name = languageDic.Find(lang)) return *name;
  if (const auto* english = languageDic.Find(ENGLISH)) return *english;
  // Asked before Init filled the list: English's name is still the answer.
  return std::string(kOffered.front().second);
}

}  // namespace game
