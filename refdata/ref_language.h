#pragma once
// The language table: one row per language key. The key is the English text
// itself; every other column holds the text in one language.
#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/objs.h"
#include "refdata/ref_table.h"

namespace game {

class RefLanguage : public RefTable<RefLanguage, std::string> {
 public:
  std::string Key;
  std::string CN;
  std::string DE;
  std::string ES;
  std::string FR;
  std::string ID;
  std::string IT;
  std::string JA;
  std::string KO;
  std::string PT;
  std::string RU;
  std::string TH;
  std::string TR;
  std::string VI;
  std::string ZH_TW;

  // A translation column: its language number and the field it fills.
  struct Column {
    int32_t code;
    std::string_view name;
    std::string RefLanguage::*text;
  };
  // Every translation column, in file order (English is the key itself).
  static std::span<const Column> TranslationColumns();

  std::string GetFirstKeyName() const override { return "Key"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;

  // The cell of a language number: the key for English and for any number
  // without a column; Chinese (6) reads the simplified column.
  const std::string& TextOf(int32_t langCode) const;

  // The text of _key in the current language, with "\n" (backslash, n) made
  // a line feed; the key itself (line feeds made the same way) when there is
  // no row or no translation, and "" for an empty key. isFormat has no effect.
  static std::string GetValue(std::string_view _key, bool isFormat = false);
  // GetValue, then composite formatting ("{0}", "{1}"...) when _obj holds a
  // value.
  static std::string GetValueParam(std::string_view _key, const Objs& _obj);
};

}  // namespace game
