/*
 * Answers which language number the device has. A query reads the override first; only when that
 * holds the sentinel does it take the first locale variable that is set and parse its value. The
 * parser lowercases and splits the name, sends Chinese on to a check of region and script, and
 * looks up other languages in a table. Nothing is cached, so a query sees the override and the
 * environment as they are at that moment.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>
#include <utility>

namespace eng {

namespace {

// No override; any real language number is at least 0.
constexpr int32_t kNoOverride = -1;
// One atomic number holds both whether an override is set and which one, so a thread can change it
// while another asks, without a lock.
std::atomic<int32_t> g_override{kNoOverride};

constexpr int32_t Code(SystemLanguage l) { return static_cast<int32_t>(l); }

// ISO 639 language codes (with the legacy aliases glibc still ships).
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 47> kIsoLanguages = {{
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},  {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
}};

// Changes ASCII letters only, so the result doesn't depend on the C locale in force, as it could
// with tolower.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// "zh_TW.UTF-8@x" -> language "zh", then the parts after '_' or '-' up to
// the codeset or modifier ("tw"; "hant_tw" for "zh-Hant-TW").
struct LocaleParts {
  std::string language;
  std::string rest;
};

// Lowercasing here lets the table and the part checks compare exactly. "sr_RS.UTF-8@latin" is cut
// to "sr_rs" and gives "sr" and "rs"; a name without '.' or '@' is taken whole, as substr accepts
// npos.
LocaleParts Split(std::string_view locale) {
  auto end = locale.find_first_of(".@");
  std::string name = Lower(locale.substr(0, end));
  auto sep = name.find_first_of("_-");
  if (sep == std::string::npos) return {name, {}};
  std::string rest = name.substr(sep + 1);
  for (char& c : rest)
    if (c == '-') c = '_';
  return {name.substr(0, sep), rest};
}

// Compares whole parts between underscores: "tw" is found in "hant_tw" but not in "twx". The end
// of the string closes the last part, and start then passes the size and ends the loop.
bool HasPart(const std::string& rest, std::string_view part) {
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find('_', start);
    if (end == std::string::npos) end = rest.size();
    if (std::string_view(rest).substr(start, end - start) == part) return true;
    start = end + 1;
  }
  return false;
}

int32_t ChineseCode(const std::string& rest) {
  if (HasPart(rest, "hant") || HasPart(rest, "tw") || HasPart(rest, "hk") || HasPart(rest, "mo"))
    return Code(SystemLanguage::ChineseTraditional);
  if (HasPart(rest, "hans") || HasPart(rest, "cn") || HasPart(rest, "sg"))
    return Code(SystemLanguage::ChineseSimplified);
  return Code(SystemLanguage::Chinese);
}

// A variable set to an empty string counts as unset, so the next name is tried. The pointer leads
// into the environment, so it must be used before the environment changes.
const char* FirstSetVariable() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "";
}

}  // namespace

int32_t LanguageCodeFromLocale(std::string_view locale) {
  // Tested on the raw name, before Split lowercases it: "C.UTF-8" would otherwise become the
  // language "c", which the table lacks, and give Unknown.
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return Code(SystemLanguage::English);
  LocaleParts parts = Split(locale);
  if (parts.language == "zh") return ChineseCode(parts.rest);
  for (const auto& [iso, language] : kIsoLanguages)
    if (parts.language == iso) return Code(language);
  return Code(SystemLanguage::Unknown);
}

int32_t SystemLanguageCode() {
  // Loaded once, so the value tested is the value returned even if another thread changes the
  // override in between.
  int32_t forced = g_override.load();
  if (forced != kNoOverride) return forced;
  return LanguageCodeFromLocale(FirstSetVariable());
}

void SetSystemLanguageOverride(std::optional<int32_t> code) {
  // The test is for at least 0, not for non-zero, because 0 is a real language number (Afrikaans).
  g_override.store(code && *code >= 0 ? *code : kNoOverride);
}

}  // namespace eng
