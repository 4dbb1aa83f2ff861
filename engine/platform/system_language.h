#pragma once
// The device language as one of the platform's language numbers. On the
// desktop it comes from the POSIX locale variables (LC_ALL, then LC_MESSAGES,
// then LANG); an override set by a test or by the player's command line wins.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/enum_reflect.h"

namespace eng {

FACTORY_ENUM(SystemLanguage, Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5,
             Chinese = 6, Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12,
             Finnish = 13, French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
             Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
             Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
             Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38,
             Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42)

// The language number of the device (or of the override).
int32_t SystemLanguageCode();

// The language number of a POSIX locale name such as "de_DE.UTF-8",
// "zh_TW", "pt_BR" or "sr_RS@latin". "C", "POSIX" and "" give English;
// a language without a number gives Unknown. Chinese without a region or
// script gives Chinese; mainland and Singapore (or the Hans script) give
// ChineseSimplified; Taiwan, Hong Kong and Macao (or Hant) give
// ChineseTraditional.
int32_t LanguageCodeFromLocale(std::string_view locale);

// Replaces the device language until cleared with nullopt (or a negative
// number).
void SetSystemLanguageOverride(std::optional<int32_t> code);

}  // namespace eng
