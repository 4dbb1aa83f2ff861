/*
 * Loads the language rows and answers text lookups in the current language. One column table
 * drives both the loading and the choice of a cell, so the two cannot disagree. GetValue finds the
 * row by its English key, picks the cell through TextOf and converts line breaks; GetValueParam
 * adds the formatting on top.
 */
#include "refdata/ref_language.h"

#include <array>

#include "core/number_format.h"
#include "refdata/language_mgr.h"

namespace game {

namespace {

// A new language needs a field, an entry here and a larger array size. Codes must be unique, as
// TextOf takes the first match.
constexpr std::array<RefLanguage::Column, 14> kColumns = {{
    {40, "CN", &RefLanguage::CN},
    {15, "DE", &RefLanguage::DE},
    {34, "ES", &RefLanguage::ES},
    {14, "FR", &RefLanguage::FR},
    {20, "ID", &RefLanguage::ID},
    {21, "IT", &RefLanguage::IT},
    {22, "JA", &RefLanguage::JA},
    {23, "KO", &RefLanguage::KO},
    {28, "PT", &RefLanguage::PT},
    {30, "RU", &RefLanguage::RU},
    {36, "TH", &RefLanguage::TH},
    {37, "TR", &RefLanguage::TR},
    {39, "VI", &RefLanguage::VI},
    {41, "ZH_TW", &RefLanguage::ZH_TW},
}};

// Turns each backslash followed by n into one line feed, so the four characters a\nb become three.
// A backslash before anything else, or at the very end, is kept.
std::string WithLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::span<const RefLanguage::Column> RefLanguage::TranslationColumns() { return kColumns; }

void RefLanguage::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Key = GetString("Key");
  for (const auto& column : kColumns) this->*column.text = GetString(column.name);
}

const std::string& RefLanguage::TextOf(int32_t langCode) const {
  // Plain Chinese has no entry of its own in kColumns; without this step it would fall through to
  // the English key.
  if (langCode == LanguageMgr::CHINESE) langCode = LanguageMgr::CHINESE_SIMPLIFIED;
  for (const auto& column : kColumns)
    if (column.code == langCode) return this->*column.text;
  return Key;
}

std::string RefLanguage::GetValue(std::string_view _key, bool /*isFormat*/) {
  if (_key.empty()) return {};
  const auto* row = cacheMap.Find(_key);
  // Without a row or a translation the key, which is the English text,
  // stands in; its "\n" breaks the line as it would in English.
  if (row == nullptr) return WithLineBreaks(_key);
  std::string text = WithLineBreaks((*row)->TextOf(LanguageMgr::Instance().CurLang()));
  // An empty cell counts as a missing translation.
  if (text.empty()) return WithLineBreaks(_key);
  return text;
}

std::string RefLanguage::GetValueParam(std::string_view _key, const Objs& _obj) {
  std::string text = GetValue(_key);
  // Without values the text skips the formatter, so braces in it stay as written.
  if (_obj.empty()) return text;
  return FormatComposite(text, _obj);
}

}  // namespace game
