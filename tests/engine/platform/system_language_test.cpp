/*
 * Checks how a locale name becomes a language number, then which source supplies the locale: the
 * override first, then the environment. The environment and the override belong to the whole
 * process, so the tests put back what they change.
 */
#include "engine/platform/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace eng {
namespace {

struct LocaleCase {
  const char* locale;
  int32_t code;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, MapsToTheLanguageNumber) {
  EXPECT_EQ(LanguageCodeFromLocale(GetParam().locale), GetParam().code) << GetParam().locale;
}

// For Chinese the region or script decides: CN, SG and Hans give 40, TW, HK and Hant give 41, a
// bare zh gives 6. Letter case and encoding suffix do not matter. An unknown language gives 42,
// but an empty, C or POSIX locale gives 10, like English.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTest,
    ::testing::Values(LocaleCase{"de_DE.UTF-8", 15}, LocaleCase{"zh_CN", 40}, LocaleCase{"zh_CN.GB18030", 40},
                      LocaleCase{"zh_SG.UTF-8", 40}, LocaleCase{"zh_TW", 41}, LocaleCase{"zh_HK.UTF-8", 41},
                      LocaleCase{"zh-Hant-TW", 41}, LocaleCase{"zh-Hans", 40}, LocaleCase{"zh", 6},
                      LocaleCase{"pt_BR", 28}, LocaleCase{"PT_pt.utf8", 28}, LocaleCase{"ja_JP.UTF-8", 22},
                      LocaleCase{"sr_RS@latin", 31}, LocaleCase{"pl_PL.UTF-8", 27}, LocaleCase{"xx_YY", 42},
                      LocaleCase{"C", 10}, LocaleCase{"C.UTF-8", 10}, LocaleCase{"POSIX", 10},
                      LocaleCase{"", 10}, LocaleCase{"en_US.UTF-8", 10}));

// Sets or unsets one environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Not copied, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Stays empty if the variable was unset, so that the destructor unsets it again instead of
  // leaving it blank.
  std::optional<std::string> old_;
};

TEST(SystemLanguage, ReadsLcAllThenLcMessagesThenLang) {
  // An override left set would hide the environment.
  SetSystemLanguageOverride(std::nullopt);
  {
    EnvVar all("LC_ALL", "fr_FR.UTF-8"), messages("LC_MESSAGES", "de_DE"), lang("LANG", "ja_JP");
    EXPECT_EQ(SystemLanguageCode(), 14);
  }
  {
    // A blank LC_ALL counts as unset: the lookup moves on to de_DE and gives 15.
    EnvVar all("LC_ALL", ""), messages("LC_MESSAGES", "de_DE"), lang("LANG", "ja_JP");
    EXPECT_EQ(SystemLanguageCode(), 15);
  }
  {
    EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "ja_JP");
    EXPECT_EQ(SystemLanguageCode(), 22);
  }
  {
    EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", nullptr);
    EXPECT_EQ(SystemLanguageCode(), 10);
  }
}

TEST(SystemLanguage, OverrideWinsUntilCleared) {
  EnvVar all("LC_ALL", "de_DE.UTF-8");
  SetSystemLanguageOverride(23);
  EXPECT_EQ(SystemLanguageCode(), 23);
  SetSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(SystemLanguageCode(), 15);
}

}  // namespace
}  // namespace eng
