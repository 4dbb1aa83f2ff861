/*
 * Covers the choice of the language and the texts shown in it. The first half starts the language
 * manager with a set device language and follows the code it picks through the save and the
 * LangChange message. The second half loads a small table into the static cache of RefLanguage and
 * looks up keys, where a missing text falls back to the key itself. The two halves meet in the
 * current language code, which decides the column that is read.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/send.h"
#include "refdata/d2_table_mgr.h"
#include "refdata/language_mgr.h"
#include "refdata/ref_language.h"
#include "refdata_fixture.h"

namespace game {
namespace {

using testing::RefDataTest;

// Counts LangChange messages.
struct LangListener {
  int count = 0;
  void OnLangChange(const Objs& objs) {
    // The message carries no data, so a listener has to ask the manager for the new language.
    EXPECT_TRUE(objs.empty());
    ++count;
  }
};

class LanguageMgrTest : public RefDataTest {
 protected:
  void SetUp() override {
    RefDataTest::SetUp();
    // Registered before a test calls Init, so the announcement made during the start is counted
    // too.
    Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(&listener, &LangListener::OnLangChange));
  }
  LangListener listener;
};

struct FirstStartCase {
  int device;
  int chosen;
};

class FirstStartTest : public LanguageMgrTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStartTest, TakesTheDeviceLanguageWhenOffered) {
  // Has to come before Init, which is where the device language is read.
  eng::SetSystemLanguageOverride(GetParam().device);
  LanguageMgr::Instance().Init();
  EXPECT_EQ(LanguageMgr::Instance().CurLang(), GetParam().chosen);
  // The default of -1 is no language code, so a choice that wasn't saved can't pass.
  EXPECT_EQ(Store().GetInt("CurLanguage", -1), GetParam().chosen);
  EXPECT_EQ(listener.count, 1);
}

// A code that is offered is taken as it is, 6 is mapped to 40, and the rest fall back to 10. For
// example, 27 is a real device language but has no entry in the list, so 10 is chosen and saved.
INSTANTIATE_TEST_SUITE_P(Devices, FirstStartTest,
                         ::testing::Values(FirstStartCase{6, 40},    // Chinese, unspecified
                                           FirstStartCase{27, 10},   // Polish: not offered
                                           FirstStartCase{42, 10},   // unknown
                                           FirstStartCase{15, 15}, FirstStartCase{41, 41},
                                           FirstStartCase{39, 39}, FirstStartCase{10, 10}));

TEST_F(LanguageMgrTest, LaterStartsKeepTheSavedLanguage) {
  Store().SetInt("CurLanguage", 22);
  // 15 is offered and would be chosen on a first start, so 22 shows that the save takes
  // precedence.
  eng::SetSystemLanguageOverride(15);
  LanguageMgr::Instance().Init();
  EXPECT_EQ(LanguageMgr::Instance().CurLang(), 22);
}

TEST_F(LanguageMgrTest, SwitchingSavesAndAnnounces) {
  LanguageMgr::Instance().Init();
  // Init has already announced once; starting from 0 leaves the switch's own message to be
  // counted.
  listener.count = 0;
  LanguageMgr::Instance().SwitchLanguage(22);
  EXPECT_EQ(LanguageMgr::Instance().CurLang(), 22);
  EXPECT_EQ(Store().GetInt("CurLanguage", -1), 22);
  EXPECT_EQ(listener.count, 1);
}

TEST_F(LanguageMgrTest, OffersFifteenLanguagesInListOrder) {
  LanguageMgr::Instance().Init();
  std::vector<int> codes;
  for (const auto& [code, name] : LanguageMgr::Instance().languageDic) codes.push_back(code);
  // The order is that of the list and not of the codes, as 40 and 41 come before 15. A container
  // sorted by key would break it.
  EXPECT_EQ(codes, (std::vector<int>{10, 40, 41, 15, 34, 14, 20, 21, 22, 23, 28, 30, 36, 37, 39}));
  auto& mgr = LanguageMgr::Instance();
  // 6 isn't in the list and yet gets the name of 40, while 27 gets the English name as the
  // fallback.
  EXPECT_EQ(mgr.GetLanguageDesc(6), "简体中文");
  EXPECT_EQ(mgr.GetLanguageDesc(41), "繁體中文");
  EXPECT_EQ(mgr.GetLanguageDesc(23), "한국인");
  EXPECT_EQ(mgr.GetLanguageDesc(27), "English");
}

class LanguageLookupTest : public RefDataTest {
 protected:
  void SetUp() override {
    RefDataTest::SetUp();
    // There is no English column, since the keys are the English texts. The two-character escape
    // \n stands in the cells because a real line break would end the row. The last two rows stop
    // after DE, and in the first of them that cell is empty, which gives the tests a missing text
    // in an existing row.
    TableMap t = D2TableMgr::LoadTableByText(
        "language",
        "Key\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\n"
        "Key\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\n"
        "Hello\t你好\tHallo\tHola\tBonjour\tHalo\tCiao\tこんにちは\t안녕\tOlá\tПривет\tสวัสดี\tMerhaba\tXin chào\t妳好\n"
        "Line\\nBreak\t第一\\n第二\t\n"
        "Get {0} Cash!\t获得{0}现金！\t{0} Geld!\n",
        2, 3);
    D2TableMgr::LoadByTable(RefLanguage::cacheMap, t);
  }
  // Sets the language without running Init, so the device language and the save play no part in
  // the lookups.
  void Use(int lang) { LanguageMgr::Instance().SetCurLang(lang); }
};

struct LookupCase {
  int lang;
  const char* key;
  const char* text;
};

class LookupTest : public LanguageLookupTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, ShowsTheColumnOfTheCurrentLanguage) {
  Use(GetParam().lang);
  EXPECT_EQ(RefLanguage::GetValue(GetParam().key), GetParam().text);
}

// Both 6 and 40 read the CN column. The key stands in for a missing text in each case: no column
// (10, 27), an empty cell (15) or no row. The escape is turned into a line break after that
// choice, so a key used as text is converted as well.
INSTANTIATE_TEST_SUITE_P(
    Languages, LookupTest,
    ::testing::Values(LookupCase{10, "Hello", "Hello"}, LookupCase{40, "Hello", "你好"},
                      LookupCase{6, "Hello", "你好"}, LookupCase{15, "Hello", "Hallo"},
                      LookupCase{34, "Hello", "Hola"}, LookupCase{14, "Hello", "Bonjour"},
                      LookupCase{20, "Hello", "Halo"}, LookupCase{21, "Hello", "Ciao"},
                      LookupCase{22, "Hello", "こんにちは"}, LookupCase{23, "Hello", "안녕"},
                      LookupCase{28, "Hello", "Olá"}, LookupCase{30, "Hello", "Привет"},
                      LookupCase{36, "Hello", "สวัสดี"}, LookupCase{37, "Hello", "Merhaba"},
                      LookupCase{39, "Hello", "Xin chào"}, LookupCase{41, "Hello", "妳好"},
                      LookupCase{27, "Hello", "Hello"},            // no column: the key
                      LookupCase{15, "Line\\nBreak", "Line\nBreak"},  // empty cell: the key
                      LookupCase{15, "No\\nrow", "No\nrow"},
                      LookupCase{10, "Line\\nBreak", "Line\nBreak"},
                      LookupCase{40, "Line\\nBreak", "第一\n第二"},
                      LookupCase{40, "Missing key", "Missing key"}, LookupCase{40, "", ""}));

TEST_F(LanguageLookupTest, FormatsWithArgumentsOnlyWhenThereAreSome) {
  Use(15);
  EXPECT_EQ(RefLanguage::GetValueParam("Get {0} Cash!", {std::any(std::string("12K"))}), "12K Geld!");
  // With no arguments the text isn't formatted, so the placeholder stays visible instead of
  // causing a format error.
  EXPECT_EQ(RefLanguage::GetValueParam("Get {0} Cash!", {}), "{0} Geld!");
  Use(10);
  // In English the key itself is the format, and an int is accepted as well as a string.
  EXPECT_EQ(RefLanguage::GetValueParam("Get {0} Cash!", {std::any(5)}), "Get 5 Cash!");
}

}  // namespace
}  // namespace game
