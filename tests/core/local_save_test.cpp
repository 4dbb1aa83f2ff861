/*
 * Pins down the stored form of each kind of saved value by writing through LocalSave and reading
 * the raw store, or the other way round. Values that are absent or malformed are covered too,
 * since the reader then has to fall back to a default, zero or no value.
 */
#include "core/local_save.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "engine/core/log.h"
#include "support/game_fixture.h"

namespace {

using game::LocalSave;

class LocalSaveTest : public testsupport::GameFixture {};

// The member names matter here, as they become the save keys; the numbers do not appear in them.
FACTORY_ENUM(TaskKind, GradeNum = 1, BestScore = 2)

TEST_F(LocalSaveTest, BoolIsOneOrZeroAndOnlyOneReadsTrue) {
  LocalSave::SetBool("b", true);
  EXPECT_EQ(Store().GetInt("b", -1), 1);
  LocalSave::SetBool("b", false);
  EXPECT_EQ(Store().GetInt("b", -1), 0);
  for (int stored : {2, -1, 0}) {
    Store().SetInt("b", stored);
    // The default passed is true, so a false result must come from the stored value: 2 and -1 do
    // not count as true.
    EXPECT_FALSE(LocalSave::GetBool("b", true)) << stored;
  }
  EXPECT_TRUE(LocalSave::GetBool("absent", true));
  EXPECT_TRUE(LocalSave::Get(game::keys::IsNewPlayer)) << "a fresh install is a new player";
}

TEST_F(LocalSaveTest, AmountsAreWholeNumberText) {
  struct Case {
    double value;
    const char* text;
  };
  // Halves round away from zero, so -4.5 becomes -5. 1e20 is beyond a 64-bit integer and must
  // still be written in full, without an exponent.
  for (const Case& c : {Case{12.6, "13"}, Case{0, "0"}, Case{-4.5, "-5"}, Case{1e20, "100000000000000000000"}}) {
    LocalSave::SetAmount("Gold", c.value);
    EXPECT_EQ(Store().GetString("Gold", ""), c.text);
  }
  Store().SetString("Gold", "12345678901");
  EXPECT_EQ(LocalSave::GetAmount("Gold"), 12345678901.0);
}

TEST_F(LocalSaveTest, AnUnparsableAmountReadsZeroAndIsLogged) {
  eng::LogCapture cap;
  Store().SetString("Gold", "12abc");
  // The leading 12 is not accepted on its own; trailing letters make the whole text invalid.
  EXPECT_EQ(LocalSave::GetAmount("Gold"), 0.0);
  EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Error, "12abc Error:"));
  EXPECT_EQ(LocalSave::GetAmount("absent"), 0.0);
}

TEST_F(LocalSaveTest, LongsAndDatesUseTheirTextForms) {
  LocalSave::SetLong("OfflineDate", 1772877600LL);
  EXPECT_EQ(Store().GetString("OfflineDate", ""), "1772877600");
  EXPECT_EQ(LocalSave::GetLong("OfflineDate"), 1772877600LL);
  Store().SetString("OfflineDate", "not a number");
  EXPECT_EQ(LocalSave::GetLong("OfflineDate"), 0);

  LocalSave::SetDate("LAST_DATE_TIME", eng::DateTime::FromCivil(2026, 3, 7));
  EXPECT_EQ(Store().GetString("LAST_DATE_TIME", ""), "3/7/2026 12:00:00 AM");
  EXPECT_EQ(LocalSave::GetDate("LAST_DATE_TIME"), eng::DateTime::FromCivil(2026, 3, 7));
  Store().SetString("LAST_DATE_TIME", "yesterday-ish");
  // Text that does not parse gives an empty result, not some default date.
  EXPECT_FALSE(LocalSave::GetDate("LAST_DATE_TIME"));
}

TEST_F(LocalSaveTest, EnumKeysUseTheMemberNameAndPatternsFillIds) {
  LocalSave::SetInt(TaskKind::BestScore, 9);
  EXPECT_EQ(Store().GetInt("BestScore", 0), 9);
  EXPECT_EQ(LocalSave::GetInt(TaskKind::BestScore), 9);
  constexpr game::SaveKeyPattern<int32_t> floorLevel{"{0}_{1}_{2}", 0};
  EXPECT_EQ(floorLevel.Name("FLOOR_LEVEL", 12, 2), "FLOOR_LEVEL_12_2");
  constexpr game::SaveKeyPattern<double> factoryCoin{"Factory_{0}", 0};
  // The caller joins the key and the id first, and the pattern then fills its single placeholder
  // with the joined text.
  EXPECT_EQ(factoryCoin.Name(std::string("FACTORY_COIN_KEY") + "3"), "Factory_FACTORY_COIN_KEY3");
}

TEST_F(LocalSaveTest, DeclaredKeysReadTheirAbsentValue) {
  // Nothing has been stored yet, so the 1 comes from the key's own declaration.
  EXPECT_EQ(LocalSave::Get(game::keys::Grade), 1);
  EXPECT_EQ(LocalSave::Get(game::SaveKey<double>{"x", 5.0}), 5.0);
  EXPECT_EQ(LocalSave::Get(game::SaveKey<int64_t>{"y", 7}), 7);
  LocalSave::Set(game::keys::Grade, 3);
  EXPECT_EQ(LocalSave::Get(game::keys::Grade), 3);
}

}  // namespace
