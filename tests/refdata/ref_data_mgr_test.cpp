/*
 * Checks the way of reference data from tab-separated text to typed rows. LoadTableByText splits
 * the text into a TableMap, LoadByTable turns that into rows in a registry's static cacheMap, and
 * GetRef looks them up by key. The first tests walk these steps by hand on inline text; the later
 * ones write files and run RefDataMgr's Init routine over its whole list of tables. The registries
 * are shared by the process, so the tests rely on the base fixture to empty them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "refdata/ref_data_mgr.h"
#include "refdata_fixture.h"

namespace game {
namespace {

using testing::RefDataTest;

// Runs RefDataMgr.Init on a routine host until it ends (or 100 frames pass).
bool RunInit() {
  // Init is a routine and needs a host to tick it. The cap turns a load that never ends into a
  // false result instead of a hang.
  eng::RoutineHost host;
  auto handle = host.Start(RefDataMgr::Instance().Init());
  for (uint64_t frame = 1; frame <= 100 && host.IsRunning(handle); ++frame) host.Tick(frame, 0.02, 0.02);
  return !host.IsRunning(handle);
}

class LoadByTableTest : public RefDataTest {};

TEST_F(LoadByTableTest, IntegerKeysThatReadTheSameReplaceInPlace) {
  eng::LogCapture cap;
  TableMap t = D2TableMgr::LoadTableByText("units", "t\nUnitsID\tPart\n7\ta\n5\tx\n07\tb\nabc\tc\n", 2, 3);
  EXPECT_TRUE(D2TableMgr::LoadByTable(RefUnits::cacheMap, t));
  std::vector<std::pair<int, std::string>> got;
  for (const auto& [key, row] : RefUnits::cacheMap) got.emplace_back(key, row->Part);
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{7, "b"}, {5, "x"}, {0, "c"}}));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "LoadTable:<units> end !!! cnt:3"));
  EXPECT_TRUE(cap.Texts(eng::LogLevel::Error).empty());
}

TEST_F(LoadByTableTest, RowsCarryTheRowCounterAsTheirLine) {
  TableMap t = D2TableMgr::LoadTableByText("units", "t\nUnitsID\tPart\n\r\n1\ta\n2\tb\n", 2, 3);
  D2TableMgr::LoadByTable(RefUnits::cacheMap, t);
  ASSERT_NE(RefUnits::GetRef(2), nullptr);
  EXPECT_EQ(RefUnits::GetRef(1)->line, 3);
  EXPECT_EQ(RefUnits::GetRef(2)->line, 4);
}

TEST_F(LoadByTableTest, RowsWithoutATextKeyColumnFailAndAreCounted) {
  eng::LogCapture cap;
  TableMap t = D2TableMgr::LoadTableByText("language", "t\nCN\tDE\n你好\tHallo\n再见\tTschüss\n", 2, 3);
  // The result is true although no row gets in: a bad row is logged and left out, and the table as
  // a whole still counts as loaded.
  EXPECT_TRUE(D2TableMgr::LoadByTable(RefLanguage::cacheMap, t));
  EXPECT_TRUE(RefLanguage::cacheMap.empty());
  // Each bad row gives a pair of lines, first the cause and then the row number, which starts at
  // 3.
  std::vector<std::string> expected = {
      "Key column \"Key\" is missing from the field line",
      "language表第3行解析错误 字段填写错误或是枚举不存在或是存在空行",
      "Key column \"Key\" is missing from the field line",
      "language表第4行解析错误 字段填写错误或是枚举不存在或是存在空行",
  };
  EXPECT_EQ(cap.Texts(eng::LogLevel::Error), expected);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "LoadTable:<language> end !!! cnt:0"));
}

TEST_F(LoadByTableTest, AMissingColumnIsReportedForEveryRow) {
  eng::LogCapture cap;
  // The field line lacks ShowZoo, so both rows load with the flag left false. The lower-case
  // "well" shows that enum names match without regard to case.
  TableMap t = D2TableMgr::LoadTableByText("map", "t\nIndex\tMapName\tFactoryType\n1\tA\tOil\n2\tB\twell\n", 2, 3);
  D2TableMgr::LoadByTable(RefMap::cacheMap, t);
  ASSERT_NE(RefMap::GetRef(2), nullptr);
  EXPECT_EQ(RefMap::GetRef(1)->FactoryType, FactoryType::Oil);
  EXPECT_EQ(RefMap::GetRef(2)->FactoryType, FactoryType::Well);
  EXPECT_FALSE(RefMap::GetRef(2)->ShowZoo);
  EXPECT_EQ(cap.Texts(eng::LogLevel::Error),
            (std::vector<std::string>{"表\"RefMap\"：第3行第ShowZoo列数据填写错误: ",
                                      "表\"RefMap\"：第4行第ShowZoo列数据填写错误: "}));
}

TEST_F(LoadByTableTest, GetRefMissLogsOncePerCall) {
  eng::LogCapture cap;
  EXPECT_EQ(RefFloor::GetRef(99), nullptr);
  EXPECT_EQ(RefCEOSkill::GetRef(-4), nullptr);
  EXPECT_EQ(RefFloor::GetRef(99), nullptr);
  // A miss is not remembered as already reported: two lookups of 99 give two lines.
  EXPECT_EQ(cap.Count(eng::LogLevel::Error, "error RefFloor key:99"), 2u);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "error RefCEOSkill key:-4"));
}

class RefDataMgrInitTest : public RefDataTest {};

TEST_F(RefDataMgrInitTest, LoadsEveryTableInOrderAndGoesOnPastMissingOnes) {
  // The ids are out of numeric order so that the key check further down can tell file order from
  // sorted order. "Oil" and "oil" have to give the same enum value.
  WriteTable("floor",
             "floor\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n"
             "12\t2\t3\t60\tOil\t5\tOilTank\t1\n11\t2\t3\t0\toil\t5\t2\t1\n1\t1\t2\t0\tWell\t1\tBall\t0\n");
  WriteTable("boost", "boost\nIndex\tBoostType\tMultiple\tTime\tIconStr\n1\tBoost_x2\t2\t300\tx2\n");
  WriteTable("language", "lang\nKey\tCN\tDE\nHello\t你好\tHallo\n");
  WriteTable("sign", "sign\nDay\tRewardType\tRewardNum\n1\tCoin\t500\n");
  eng::LogCapture cap;
  // Only four of the nineteen tables have a file. For the others Init logs an error and a count of
  // 0, and still has to reach its end.
  ASSERT_TRUE(RunInit());

  std::vector<std::string> info = cap.Texts(eng::LogLevel::Info);
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(info.front(), "RefDataMgr Init Start!!!");
  EXPECT_EQ(info.back(), "RefDataMgr Init End!!!");
  std::vector<std::string> order;
  // Cuts the table name out of the log line. In "LoadTable:<floor> end" the prefix is 11
  // characters long and '>' stands at index 16, so 5 characters remain: "floor".
  for (const auto& line : info)
    if (line.starts_with("LoadTable:<")) order.push_back(line.substr(11, line.find('>') - 11));
  EXPECT_EQ(order, (std::vector<std::string>{"floor", "product", "units", "world", "map", "ceo", "ceoskill",
                                             "boost", "shop", "mission", "spin", "upgrade", "achievement",
                                             "tipgift", "tipguide", "tipnews", "factorymachine", "language",
                                             "sign"}));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Failed Load_RefData from refdata/product"));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "LoadTable:<product> end !!! cnt:0"));
  // The counter has to be back at 0 once Init has ended.
  EXPECT_EQ(RefDataMgr::pendings, 0);

  std::vector<int> floors;
  for (const auto& [key, row] : RefFloor::cacheMap) floors.push_back(key);
  EXPECT_EQ(floors, (std::vector<int>{12, 11, 1}));
  const RefFloor* f = RefFloor::GetRef(12);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Factory, 2);
  EXPECT_EQ(f->UnlockTime, 60.0f);
  EXPECT_EQ(f->ProductType, ProductType::OilTank);
  EXPECT_EQ(RefFloor::GetRef(11)->FactoryType, FactoryType::Oil);
  EXPECT_EQ(RefBoost::GetRef(1)->BoostType, BoostType::Boost_x2);
  EXPECT_EQ(RefBoost::GetRef(1)->Time, 300);
  ASSERT_NE(RefLanguage::cacheMap.Find("Hello"), nullptr);
  // The sign-in days load last; tasks are not part of the game.
  ASSERT_NE(RefSign::GetRef(1), nullptr);
  EXPECT_EQ(RefSign::GetRef(1)->RewardNum, 500);
  EXPECT_TRUE(RefTask::cacheMap.empty());
}

TEST_F(RefDataMgrInitTest, ClearAllEmptiesEveryRegistry) {
  // An id of 0 is an ordinary key, so this row has to be kept.
  WriteTable("units", "u\nUnitsID\tPart\n0\tK\n");
  ASSERT_TRUE(RunInit());
  ASSERT_EQ(RefUnits::cacheMap.size(), 1u);
  // There is no sign file in this test, so the row is put in directly. ClearAll is thus tried on
  // one registry filled by Init and one filled by hand.
  RefSign::cacheMap.Set(1, std::make_unique<RefSign>());
  RefDataMgr::ClearAll();
  EXPECT_TRUE(RefUnits::cacheMap.empty());
  EXPECT_TRUE(RefSign::cacheMap.empty());
  EXPECT_EQ(RefDataMgr::pendings, 0);
}

}  // namespace
}  // namespace game
