/*
 * Feeds small tab-separated texts to the D2TableMgr loaders and compares the resulting rows and
 * error messages with the expected ones. The ParseCase list drives one parameterised test, where
 * RowsOf flattens the loaded map into plain Row values that can be compared and printed. The
 * TableText tests look at field lookup, asset names and issue lines directly. The two numbers
 * handed to the loaders are the field line and the first data line, counted from 1, so 2 and 3
 * leave room for a title line.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "refdata/d2_table_mgr.h"
#include "refdata_fixture.h"

namespace game {
namespace {

using Cells = std::vector<std::string>;
// One loaded row as plain data. The key is kept apart from the cells because the two can differ:
// cells are trimmed and the key is not, so a line "8\r" gives key "8\r" and cell "8".
struct Row {
  std::string key;
  Cells cells;
  friend bool operator==(const Row&, const Row&) = default;
};

// GoogleTest finds PrintTo through the argument's namespace, so it has to stay beside Row. The
// quotes around each value make stray blanks in a key or cell visible in a failure.
void PrintTo(const Row& r, std::ostream* os) {
  *os << "{key \"" << r.key << "\":";
  for (const auto& c : r.cells) *os << " \"" << c << "\"";
  *os << "}";
}

// Every row with the cell of each field name, in field order.
std::vector<Row> RowsOf(const TableMap& table) {
  std::vector<Row> rows;
  // Rows come out in the map's iteration order, and the vectors are compared in order, so the
  // expected rows must be listed the same way.
  for (const auto& [key, row] : table) {
    Row r{key, {}};
    // The result of Find is dereferenced unchecked: a field the row names must have a cell even
    // when its line was too short, as in the first case, where the missing Value reads as "".
    for (const auto& name : row.fields->Names()) r.cells.push_back(*row.Find(name));
    rows.push_back(r);
  }
  return rows;
}

// The name becomes the test's suffix, so it must be unique and made of letters and digits.
struct ParseCase {
  const char* name;
  std::string text;
  std::vector<Row> rows;
  std::vector<std::string> errors;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class TableTextTest : public testing::RefDataTest, public ::testing::WithParamInterface<ParseCase> {};
class TableText : public testing::RefDataTest {};

TEST_P(TableTextTest, GivesRowsAndMessages) {
  const ParseCase& c = GetParam();
  // The capture has to exist before the load, or the messages would be missed. The whole list is
  // compared, so a case with no errors also demands silence at error level.
  eng::LogCapture cap;
  TableMap table = D2TableMgr::LoadTableByText("t", c.text, 2, 3);
  EXPECT_EQ(RowsOf(table), c.rows);
  EXPECT_EQ(cap.Texts(eng::LogLevel::Error), c.errors);
}

const std::string kDup =
    "ParseTable add row failed: An item with the same key has already been added. Key: 1, name:t, key:1, line:4";

INSTANTIATE_TEST_SUITE_P(
    Layout, TableTextTest,
    ::testing::Values(
        ParseCase{"MissingCellsAreEmpty", "title\nIndex\tName\tValue\n7\tHello\n", {{"7", {"7", "Hello", ""}}}, {}},
        ParseCase{"LineOneIsNeverRead", "1\t2\nA\tB\n3\t4\n", {{"3", {"3", "4"}}}, {}},
        ParseCase{"CrLfGivesTheSameRows", "t\r\nA\tB\r\n1\ta\r\n2\tb\r\n", {{"1", {"1", "a"}}, {"2", {"2", "b"}}}, {}},
        ParseCase{"EmptyLfLineIsNotCounted", "t\n\nA\tB\n1\ta\n", {{"1", {"1", "a"}}}, {}},
        ParseCase{"BlankCrLfLineIsCountedSoFieldLineIsMissed",
                  "t\r\n\r\nA\tB\r\n1\ta\r\n",
                  {},
                  {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
        ParseCase{"BlankSecondLineStopsAtTheFirstDataLine",
                  "t\n \t \nA\tB\n1\t2\n",
                  {},
                  {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
        ParseCase{"WhitespaceOnlyLinesAreSkippedSilently", "t\nA\tB\n\t\t\n   \r\n1\ta\n", {{"1", {"1", "a"}}}, {}},
        ParseCase{"OneCellLineInTwoFieldTableIsSkipped",
                  "t\nA\tB\n7\n8\tb\n",
                  {{"8", {"8", "b"}}},
                  {"这是一个空行,表:t , 行:3"}},
        ParseCase{"OneCellLineInOneFieldTableIsARow", "t\nA\n7\n8\r\n", {{"7", {"7"}}, {"8\r", {"8"}}}, {}},
        ParseCase{"RepeatedFirstCellKeepsTheFirstRow", "t\nA\tB\n1\ta\n1\tb\n2\tc\n",
                  {{"1", {"1", "a"}}, {"2", {"2", "c"}}}, {kDup}},
        ParseCase{"CellsAreTrimmedButTheKeyIsAsWritten", "t\nA\tB\n 7 \t Hello \xC2\xA0\n",
                  {{" 7 ", {"7", "Hello"}}}, {}},
        ParseCase{"WideSpacesAreTrimmed", "t\nA\tB\n1\t\xE3\x80\x80x\xE2\x80\x89\xC2\x85\n", {{"1", {"1", "x"}}}, {}},
        ParseCase{"CellsBeyondTheFieldsAreDroppedAndReported", "t\nA\tB\n1\t2\t3\t4\n", {{"1", {"1", "2"}}},
                  {"row has 4 cells but the field line names 2: \"3\" after the last column (B) is dropped; is there "
                   "a tab inside a cell?"}},
        ParseCase{"EmptyCellsBeyondTheFieldsAreNoProblem", "t\nA\tB\n1\t2\t\t \n", {{"1", {"1", "2"}}}, {}},
        ParseCase{"EmptyCellsInsideARowAreKept", "t\nA\tB\tC\n1\t\t3\n", {{"1", {"1", "", "3"}}}, {}},
        ParseCase{"NoFinalLineFeed", "t\nA\tB\n1\t2", {{"1", {"1", "2"}}}, {}},
        ParseCase{"FieldLineOnly", "t\nA\tB\n", {}, {}},
        ParseCase{"EmptyText", "", {}, {}},
        ParseCase{"OnlyLineFeeds", "\n\n\n", {}, {}},
        ParseCase{"ByteOrderMarkIsDropped", "\xEF\xBB\xBF\nA\tB\n1\t2\n3\t4\n", {{"3", {"3", "4"}}}, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST_F(TableText, FieldNamesAreTrimmedAndFoundByName) {
  TableMap table = D2TableMgr::LoadTableByText("t", "t\n Index \tName\r\n1\ta\r\n", 2, 3);
  ASSERT_EQ(table.size(), 1u);
  const TableRow& row = table.begin()->second;
  ASSERT_NE(row.Find("Index"), nullptr);
  EXPECT_EQ(*row.Find("Index"), "1");
  ASSERT_NE(row.Find("Name"), nullptr);
  EXPECT_EQ(*row.Find("Name"), "a");
  EXPECT_EQ(row.Find("Value"), nullptr);
  EXPECT_EQ(row.sourceLine, 3);
}

TEST_F(TableText, ByteOrderMarkDoesNotStickToTheFirstFieldName) {
  TableMap table = D2TableMgr::LoadTableByText("t", "\xEF\xBB\xBFIndex\tName\n1\ta\n", 1, 2);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_NE(table.begin()->second.Find("Index"), nullptr);
}

TEST_F(TableText, ARepeatedFieldNameReadsItsFirstColumn) {
  TableMap table = D2TableMgr::LoadTableByText("t", "t\nA\tB\tA\n1\t2\t3\n", 2, 3);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(*table.begin()->second.Find("A"), "1");
}

TEST_F(TableText, AbsentAssetGivesAnEmptyTableWithoutMessage) {
  eng::LogCapture cap;
  EXPECT_TRUE(D2TableMgr::LoadTable(std::nullopt, 2, 3).empty());
  EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(TableText, AssetNameNamesTheTableInMessages) {
  eng::LogCapture cap;
  // The message must carry the asset's name "floor", not the longer "refdata/floor". The single
  // cell "x" under two fields is what triggers it.
  eng::Asset asset{eng::AssetKind::Text, "floor", "refdata/floor", {}, "t\nA\tB\nx\n"};
  D2TableMgr::LoadTable(asset, 2, 3);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "这是一个空行,表:floor , 行:3"));
}

TEST_F(TableText, ParseIssuesCarryTheirLine) {
  std::vector<TableIssue> issues;
  D2TableMgr::ParseTableText("t", "t\nA\tB\n1\t2\n\n1\t3\nz\n", 2, 3,
                             [&](const TableIssue& i) { issues.push_back(i); });
  ASSERT_EQ(issues.size(), 2u);
  EXPECT_EQ(issues[0].line, 4);
  EXPECT_EQ(issues[1].line, 5);
  EXPECT_EQ(issues[1].message, "这是一个空行,表:t , 行:5");
}

TEST(RefTableName, DropsThePrefixAndLowersTheRest) {
  EXPECT_EQ(RefTableName("RefFloor"), "floor");
  EXPECT_EQ(RefTableName("RefCEOSkill"), "ceoskill");
  EXPECT_EQ(RefTableName("RefTipGuide"), "tipguide");
  EXPECT_EQ(RefTableName("Ref"), "");
}

}  // namespace
}  // namespace game
