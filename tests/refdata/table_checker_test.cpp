/*
 * Tests the table checker by starting from a complete, consistent set of tables and spoiling it in
 * one place at a time. ValidTables builds the set as text, a case edits that text, and Check
 * writes the files and runs CheckTables over the folder. The result is searched for a problem with
 * the expected file, line and message. The valid set itself has to give no problems, otherwise the
 * broken cases would prove little. The remaining tests cover how long cells are cut in messages
 * and how a problem is printed.
 */
#include "refdata/table_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "refdata/cell_text.h"
#include "refdata/ref_language.h"
#include "refdata_fixture.h"

namespace game {
namespace {

using testing::RefDataTest;
using Tables = std::map<std::string, std::string>;

// Writes count rows with consecutive ids for one factory. The cases use it again to name the text
// they take out: FloorRows(2, 30, 1) is exactly the last row of factory 2 in the valid set.
std::string FloorRows(int factory, int firstId, int count) {
  std::string rows;
  for (int i = 0; i < count; ++i)
    rows += fmt::format("{0}\t{1}\t2\t10\tWell\t1\tBall\t0\n", firstId + i, factory);
  return rows;
}

const std::vector<std::string> kKeys = {"World 1", "World 2", "Boss", "A boss", "Faster", "Get {0} Cash!",
                                        "Speed", "Buy\\nnow", "Collect", "Gift", "Guide", "News", "Read", "Cow"};

// Fills each translation with the key and the column name, as in "Gift DE". Placeholders and \n
// marks are thus carried over to every language, and a case can pick out a single cell by its
// text.
std::string LanguageRow(const std::string& key) {
  std::string row = key;
  for (const auto& column : RefLanguage::TranslationColumns()) row += "\t" + key + " " + std::string(column.name);
  return row + "\n";
}

std::string LanguageTable() {
  std::string text = "language\nKey";
  for (const auto& column : RefLanguage::TranslationColumns()) text += "\t" + std::string(column.name);
  text += "\n";
  for (const auto& key : kKeys) text += LanguageRow(key);
  return text;
}

// A small content set that passes every check.
Tables ValidTables() {
  return {
      {"floor", "floor\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n" +
                    FloorRows(1, 1, 10) + FloorRows(2, 21, 10)},
      {"product", "product\nLv\tSpeed\n1\t1\n2\t1.2\n"},
      {"units", "units\nUnitsID\tPart\n0\tK\n1\tM\n"},
      {"world", "world\nIndex\tWorldID\tMapName\tStartFactory\tEndFactory\n"
                "100\t1\tWorld 1\t1\t1\n101\t2\tWorld 2\t2\t2\n"},
      {"map", "map\nIndex\tMapName\tShowZoo\tFactoryType\n1\tMap_1\tfalse\tWell\n2\tMap_2\ttrue\tWell\n"},
      {"ceo", "ceo\nIndex\tName\tSkills\tProbability\tCost\tIcon\tDesc\tBuildingID\tBuildingName\n"
              "1\tBoss\t1,2\t10\t5\tceo_1\tA boss\t1\tTower\n"},
      {"ceoskill", "ceoskill\nIndex\tCEOSkillType\tDesc\tAdd\n1\tProfits\tFaster\t0.1\n2\tAwayTime\tFaster\t5\n"},
      {"boost", "boost\nIndex\tBoostType\tMultiple\tTime\tIconStr\n1\tBoost_x2\t2\t300\tx2\n"},
      {"shop", "shop\nItemId\tUnLockType\tItemType\tParam\tValue\tDesc\n"
               "1\tDiamond\tBoost\t20\t1\tSpeed\n2\tDiamond\tTimeWarp\t20\t3600\tGet {0} Cash!\n"},
      {"mission", "mission\nMissionId\tMissionType\tMissionMethod\tFactorId\tCondition\tDesc\tRewardType\tRewardValue\n"
                  "1\tReachFloor\tSingle\t2\t5\tCollect\tDiamond\t10\n"},
      {"spin", "spin\nIndex\tRewardType\tValue\tProbability\n1\tCoin\t60\t5\n2\tDiamond\t2\t5\n3\tCoin\t300\t5\n"
               "4\tCoin\t600\t5\n5\tCoin\t900\t5\n6\tDiamond\t5\t5\n7\tCoin\t1200\t5\n8\tCoin\t1800\t5\n"},
      {"sign", "sign\nDay\tRewardType\tRewardNum\n1\tCoin\t500\n2\tDiamond\t5\n3\tCoin\t2000\n"},
      {"upgrade", "upgrade\nIndex\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
                  "1\t100\tCommon\tSpeed\tup_1\tFaster\t100\t0.1\tConveyorSpeed\t10\t1\n"
                  "2\t0\tEpic\tSpeed\tup_2\tFaster\t10\t0.1\tRevenue\t10\t5\n"},
      {"achievement", "achievement\nIndex\tWorldID\tAchievementType\tDesc\tProductID\tCondition\tProfit\tDifficulty\n"
                      "1\t100\tProduct\tCollect\t1\t100\t0.5\t1\n"},
      {"tipgift", "tipgift\nIndex\tTipGiftType\tDesc\n1\tCash\tGift\n"},
      {"tipguide", "tipguide\nIndex\tTipGuideType\tIconStr\tDesc\tTipGuildShowType\tTime\n1\tShop\ticon\tGuide\tRandom\t30\n"},
      {"tipnews", "tipnews\nIndex\tTitle\tDesc\n1\tNews\tRead\n"},
      {"factorymachine", "factorymachine\nIndex\tFactoryID\tGrindRate\tMaxLv\tIconStr\tDesc\n1\t1\t1.1\t20\tcow\tCow\n"},
      {"language", LanguageTable()},
  };
}

// Check writes only the tables it is given into the test's own folder, so erasing an entry from
// the map is how a case makes a file go missing.
class TableCheckerTest : public RefDataTest {
 protected:
  std::vector<TableProblem> Check(const Tables& tables) {
    for (const auto& [name, text] : tables) WriteTable(name, text);
    return CheckTables(ContentRoot());
  }
};

// Used only for failure messages, one problem to a line.
std::string Dump(const std::vector<TableProblem>& problems) {
  std::string out;
  for (const auto& p : problems) out += FormatProblem(p) + "\n";
  return out;
}

TEST_F(TableCheckerTest, AValidContentSetHasNoProblems) {
  auto problems = Check(ValidTables());
  EXPECT_TRUE(problems.empty()) << Dump(problems);
  // Two factories of ten floors. This also shows that the checker loaded the rows, so the empty
  // problem list does not come from having read nothing.
  EXPECT_EQ(RefFloor::cacheMap.size(), 20u);
}

struct BreakCase {
  const char* name;
  // Edits the test's own copy of the tables, so no case sees another's changes.
  std::function<void(Tables&)> breakIt;
  std::string table;  // file whose problem is expected
  int line;           // expected line, -1 for any
  std::string message;
};

// GoogleTest finds this by argument lookup, so it has to stay in BreakCase's namespace. Without it
// a failing case would be shown as raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

// Replaces the first match only, so from has to be long enough to hit the intended row. The
// assertion catches a case whose text no longer occurs in the valid set, and also a misspelt table
// name, for which operator[] makes an empty entry. It leaves only this function, which must return
// void for ASSERT to compile; the calling test runs on.
void Replace(Tables& t, const std::string& table, const std::string& from, const std::string& to) {
  auto pos = t[table].find(from);
  ASSERT_NE(pos, std::string::npos) << from;
  t[table].replace(pos, from.size(), to);
}

class BrokenTableTest : public TableCheckerTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BrokenTableTest, ReportsTheProblemAtItsLine) {
  Tables tables = ValidTables();
  GetParam().breakIt(tables);
  auto problems = Check(tables);
  bool found = false;
  for (const auto& p : problems) {
    // Only the end is compared, because the path begins with a temporary folder that differs from
    // run to run.
    bool fileMatches = p.file.ends_with("refdata/" + GetParam().table + ".tsv");
    if (fileMatches && p.message == GetParam().message && (GetParam().line < 0 || p.line == GetParam().line))
      found = true;
  }
  EXPECT_TRUE(found) << "expected " << GetParam().table << ":" << GetParam().line << ": " << GetParam().message
                     << "\ngot:\n"
                     << Dump(problems);
}

// Some expected values worked out. A spin averages its eight equally weighted sectors: with 86400
// the Coin values add up to 89460, the 2 + 5 diamonds add 1260 at 180 s each, and 90720 / 8 =
// 11340. The added warp costs 50 for two hours, or 25 an hour, against 20 for the one-hour warp.
// "\xFF" "ft" is split because a hex escape would swallow the following f as another digit. The
// lambda at the end makes each name part of the test's name, so names must be unique and purely
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Breaks, BrokenTableTest,
    ::testing::Values(
        BreakCase{"NineFloors", [](Tables& t) { Replace(t, "floor", FloorRows(2, 30, 1), ""); }, "floor", 13,
                  "factory 2 has 9 floors, not 10"},
        BreakCase{"MisalignedFloorIds",
                  [](Tables& t) { Replace(t, "floor", FloorRows(2, 21, 10), FloorRows(2, 22, 10)); }, "floor", 13,
                  "factory 2: floor ids must be consecutive, the first ending in 1 (position = FloorID modulo 10): "
                  "22, 23, 24, 25, 26, 27, 28, 29, 30, 31"},
        BreakCase{"WorldGap", [](Tables& t) { Replace(t, "world", "101\t2\tWorld 2\t2\t2", "101\t2\tWorld 2\t3\t3"); },
                  "world", 4, "world 101 starts at factory 3, but world 100 ends at factory 1"},
        BreakCase{"FactoryOutsideWorlds",
                  [](Tables& t) { Replace(t, "world", "101\t2\tWorld 2\t2\t2", "101\t2\tWorld 2\t3\t3"); }, "floor",
                  13, "factory 2 is in no world's range"},
        BreakCase{"WorldWithoutFloors",
                  [](Tables& t) { Replace(t, "world", "101\t2\tWorld 2\t2\t2", "101\t2\tWorld 2\t2\t4"); }, "world",
                  4, "world 101 covers factories without floors: 3, 4"},
        BreakCase{"WorldKeysSkip", [](Tables& t) { Replace(t, "world", "101\t", "102\t"); }, "world", 4,
                  "world key 102 should be 101: worlds start at 100 and count up by one"},
        BreakCase{"UpgradeOfNoWorld", [](Tables& t) { Replace(t, "upgrade", "1\t100\tCommon", "1\t105\tCommon"); },
                  "upgrade", 3, "common upgrade 1: WorldID 105 is not a world"},
        BreakCase{"UnknownCeoSkill", [](Tables& t) { Replace(t, "ceo", "1,2", "1, 9"); }, "ceo", 3,
                  "CEO 1: skill 9 is not in the ceoskill table"},
        BreakCase{"ShopBoostOfNoRow", [](Tables& t) { Replace(t, "shop", "Boost\t20\t1", "Boost\t20\t7"); }, "shop",
                  3, "boost item 1: Value 7 is not a boost Index"},
        BreakCase{"SpinWeightZero", [](Tables& t) { Replace(t, "spin", "1\tCoin\t60\t5", "1\tCoin\t60\t0"); },
                  "spin", 3, "spin sector 1: weight 0 must be at least 1"},
        BreakCase{"SpinSectorMissing", [](Tables& t) { Replace(t, "spin", "8\tCoin\t1800\t5\n", ""); }, "spin", 0,
                  "the wheel has 8 sectors, the table 7 rows"},
        BreakCase{"SpinWorthTooMuch", [](Tables& t) { Replace(t, "spin", "8\tCoin\t1800", "8\tCoin\t86400"); },
                  "spin", 0, "a spin is worth 11340 s of income on average, more than 3600 s"},
        BreakCase{"SpinItemSector", [](Tables& t) { Replace(t, "spin", "3\tCoin", "3\tItem"); }, "spin", 5,
                  "spin sector 3: an Item sector pays nothing"},
        BreakCase{"SignDaySkipped", [](Tables& t) { Replace(t, "sign", "2\tDiamond", "4\tDiamond"); }, "sign", 4,
                  "sign day 4: the days must count 1, 2, 3 ... (expected 2)"},
        BreakCase{"SignCashFalls", [](Tables& t) { Replace(t, "sign", "3\tCoin\t2000", "3\tCoin\t400"); }, "sign", 5,
                  "sign day 3: 400 is less than an earlier day of its kind"},
        BreakCase{"SignPaysNothing", [](Tables& t) { Replace(t, "sign", "2\tDiamond\t5", "2\tDiamond\t0"); }, "sign",
                  4, "sign day 2: RewardNum 0 pays nothing"},
        BreakCase{"ShopFreeItem", [](Tables& t) { Replace(t, "shop", "Boost\t20", "Boost\t0"); }, "shop", 3,
                  "shop item 1: price 0 must be at least 1"},
        BreakCase{"ShopTaskItem", [](Tables& t) { Replace(t, "shop", "1\tDiamond", "1\tTask"); }, "shop", 3,
                  "shop item 1: Task items cannot be bought in this game"},
        BreakCase{"LongerWarpDearer",
                  [](Tables& t) { t["shop"] += "3\tDiamond\tTimeWarp\t50\t7200\tGet {0} Cash!\n"; }, "shop", 5,
                  "time warp 3: a longer warp must come later and cost less an hour"},
        BreakCase{"NoMapRow", [](Tables& t) { Replace(t, "map", "2\tMap_2\ttrue\tWell\n", ""); }, "floor", 13,
                  "factory 2 has no row in the map table"},
        BreakCase{"DescNotALanguageKey", [](Tables& t) { Replace(t, "tipnews", "Read", "Unread"); }, "tipnews", 3,
                  "Desc \"Unread\" is not a key of the language table"},
        BreakCase{"MissingTranslation", [](Tables& t) { Replace(t, "language", "Gift DE", ""); }, "language", 12,
                  "\"Gift\" has no translation in DE"},
        BreakCase{"PlaceholderLost",
                  [](Tables& t) { Replace(t, "language", "Get {0} Cash! DE", "Geld!"); }, "language", 8,
                  "\"Get {0} Cash!\": DE has no placeholders and 0 \\n, the key has {0} and 0 \\n"},
        BreakCase{"LineBreakLost", [](Tables& t) { Replace(t, "language", "Buy\\nnow JA", "Buy now"); },
                  "language", 10, "\"Buy\\nnow\": JA has no placeholders and 0 \\n, the key has no placeholders and 1 \\n"},
        BreakCase{"MissingColumn",
                  [](Tables& t) { t["map"] = "map\nIndex\tMapName\tFactoryType\n\n1\tMap_1\tWell\n2\tMap_2\tWell\n"; },
                  "map", 4, "表\"RefMap\"：第4行第ShowZoo列数据填写错误: "},
        BreakCase{"NotANumber", [](Tables& t) { Replace(t, "product", "2\t1.2", "2\t1,2"); }, "product", 4,
                  "RefProduct line 4 column Speed: \"1,2\" is not a number, read as 0"},
        BreakCase{"MissingFile", [](Tables& t) { t.erase("tipnews"); }, "tipnews", 0,
                  "Failed Load_RefData from refdata/tipnews"},
        BreakCase{"SameNumberTwice", [](Tables& t) { Replace(t, "units", "1\tM\n", "1\tM\n01\tG\n"); }, "units", 5,
                  "key \"01\" gives the same key as an earlier row, which this row replaces"},
        BreakCase{"UnknownEnum", [](Tables& t) { Replace(t, "boost", "Boost_x2", "Boost_x3"); }, "boost", 3,
                  "字段名BoostType:填写错误 BoostType枚举不存在Boost_x3这个值, 将返回一个默认值"},
        BreakCase{"OneCellLine", [](Tables& t) { Replace(t, "spin", "1\tCoin", "\r\n7\r\n1\tCoin"); }, "spin", 4,
                  "这是一个空行,表:spin , 行:4"},
        BreakCase{"RepeatedFirstCell", [](Tables& t) { Replace(t, "spin", "1\tCoin\t60\t5\n", "1\tCoin\t60\t5\n1\tCoin\t1\t1\n"); },
                  "spin", 4,
                  "ParseTable add row failed: An item with the same key has already been added. Key: 1, "
                  "name:spin, key:1, line:4"},
        BreakCase{"NotUtf8", [](Tables& t) { Replace(t, "tipgift", "\tGift\n", "\tGi\xFF" "ft\n"); }, "tipgift", 3,
                  "line is not valid UTF-8"},
        BreakCase{"StrayTabInLastTranslation", [](Tables& t) { Replace(t, "language", "Cow ZH_TW", "Cow\tZH_TW"); },
                  "language", 16,
                  "row has 16 cells but the field line names 15: \"ZH_TW\" after the last column (ZH_TW) is "
                  "dropped; is there a tab inside a cell?"},
        BreakCase{"StrayTabInAMiddleCell", [](Tables& t) { Replace(t, "product", "2\t1.2", "2\t1\t.2"); },
                  "product", 4,
                  "row has 3 cells but the field line names 2: \".2\" after the last column (Speed) is dropped; is "
                  "there a tab inside a cell?"},
        BreakCase{"TextKeyColumnMissing",
                  [](Tables& t) { t["language"] = "language\nCN\tDE\n你好\tHallo\n"; }, "language", 3,
                  "Key column \"Key\" is missing from the field line"}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

// Spreadsheets export empty cells past the last column; they carry nothing.
TEST_F(TableCheckerTest, EmptyCellsPastTheFieldLineAreNoProblem) {
  Tables tables = ValidTables();
  // The field line names two columns and this row has four cells. The third is empty and the
  // fourth a single space, so blanks count as empty too.
  Replace(tables, "units", "1\tM\n", "1\tM\t\t \n");
  auto problems = Check(tables);
  EXPECT_TRUE(problems.empty()) << Dump(problems);
}

// A huge bad cell is quoted cut, in every message that quotes a cell.
TEST_F(TableCheckerTest, MessagesQuoteAHugeCellCut) {
  const std::string huge(1'000'000, 'x');
  // The number in the cut text is the size of the whole cell, not of the part left out.
  const std::string cut = std::string(kQuotedCellBytes, 'x') + "…(1000000 bytes)";
  Tables tables = ValidTables();
  Replace(tables, "product", "2\t1.2", "2\t" + huge);                     // not a number
  Replace(tables, "boost", "Boost_x2", huge);                             // not an enum member
  Replace(tables, "tipnews", "\tRead", "\t" + huge);                      // not a language key
  Replace(tables, "units", "1\tM\n", "1\tM\t" + huge + "\n");            // past the field line
  // The huge text is the first cell of two rows, because only the second one can be refused as a
  // repeated key.
  Replace(tables, "spin", "1\tCoin\t60\t5\n", "1\tCoin\t60\t5\n" + huge + "\tCoin\t1\t1\n" + huge + "\tCoin\t1\t1\n");
  // This row has a huge key and a single translation, so the missing languages are reported with
  // the key quoted.
  Replace(tables, "language", LanguageRow("Cow"), LanguageRow("Cow") + huge + "\tx\n");  // translations missing
  auto problems = Check(tables);
  size_t quoting = 0;
  for (const auto& p : problems) {
    // The trace is cut as well; a message that did quote a whole cell would otherwise flood the
    // output with a million characters.
    SCOPED_TRACE(p.message.substr(0, 200));
    EXPECT_LT(p.message.size(), 400u);
    if (p.message.find(cut) != std::string::npos) ++quoting;
  }
  // Not-a-number, enum, language key, dropped cell, repeated first cell, no translation.
  EXPECT_GE(quoting, 6u) << Dump(problems).substr(0, 4000);
}

// The byte counts written out below hold only while kQuotedCellBytes is 80: a cell of 80 bytes is
// kept whole and one of 81 is cut. In the fifth case 78 x's and two three-byte characters make 84
// bytes. The first of those characters would end at byte 81, past the limit, so the text is cut
// back to the 78 x's.
TEST(QuotedCell, KeepsShortCellsAndCutsLongOnesAtACharacter) {
  const std::string limit(kQuotedCellBytes, 'x');
  const struct {
    std::string cell, quoted;
  } cases[] = {
      {"", ""},
      {"1,2", "1,2"},
      {limit, limit},
      {limit + "y", limit + "…(81 bytes)"},
      // A three-byte character across the limit is left out whole.
      {limit.substr(2) + "好好", limit.substr(2) + "…(84 bytes)"},
      {limit.substr(1) + "好", limit.substr(1) + "…(82 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedCell(c.cell), c.quoted) << c.cell;
}

// A line of 0 is left out of the text together with its colon.
TEST(FormatProblem, GivesFileLineAndMessage) {
  EXPECT_EQ(FormatProblem({"content/refdata/floor.tsv", 12, "bad"}), "content/refdata/floor.tsv:12: bad");
  EXPECT_EQ(FormatProblem({"content/refdata/floor.tsv", 0, "gone"}), "content/refdata/floor.tsv: gone");
}

}  // namespace
}  // namespace game
