/*
 * Checks the ToolMgr helpers that turn amounts, times and colour codes into display values, along
 * with its random picks, rotations and delayed calls. The ToolMgrTest fixture resets the
 * singletons, seeds the random generator and fills the units registry before each test, and the
 * parameterised suites build on it. Amounts take one of two forms, letter units or powers of ten,
 * and the notation setting switches between them. The delay tests advance time by hand through the
 * coroutine host.
 */
#include "refdata/tool_mgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/co_delegator.h"
#include "core/local_save.h"
#include "core/send.h"
#include "core/settings_mgr.h"
#include "core/singleton.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "refdata/ref_economy.h"

namespace game {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Fills the units registry directly, as the loader would.
void SetUnits(const std::vector<std::pair<int32_t, std::string>>& rows) {
  // Clearing first lets a test call this again to replace the fixture's rows instead of adding to
  // them.
  RefUnits::cacheMap.Clear();
  for (const auto& [id, part] : rows) {
    auto row = std::make_unique<RefUnits>();
    row->UnitsID = id;
    row->Part = part;
    // The registry takes ownership of the row here.
    RefUnits::cacheMap.Set(id, std::move(row));
  }
}

class ToolMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonRegistry::ResetAll();
    // A fixed seed makes the random tests give the same result on each run;
    // RandomPicksRepeatWithSeed relies on this very value.
    eng::GetRandom().Seed(1234);
    SetUnits({{0, "K"}, {1, "M"}, {2, "B"}, {3, "T"}});
  }
  void TearDown() override {
    // The registry is static and outlives the fixture, so rows left here would leak into later
    // tests.
    RefUnits::cacheMap.Clear();
    SingletonRegistry::ResetAll();
  }
  ToolMgr& tool = ToolMgr::Instance();
};

// One amount and its text. The unitCount is a number of digits: amounts below 10^unitCount are
// shown undivided, so 3 sets the limit at 1000.
struct AmountCase {
  double num;
  bool getFloat;
  int32_t unitCount;
  const char* expected;
};

class ACNumTest : public ToolMgrTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(ACNumTest, ShowsAmount) {
  const AmountCase& c = GetParam();
  EXPECT_EQ(tool.ACNum(c.num, c.getFloat, c.unitCount), c.expected) << "amount " << c.num;
}

// Below the limit getFloat chooses between a whole number and one decimal: 5 gives "5" or "5.0".
// The limit is checked before rounding, so 999.6 becomes "1000" and not "1K". Negative amounts are
// below it whatever their size and stay undivided.
INSTANTIATE_TEST_SUITE_P(
    BelowLimit, ACNumTest,
    ::testing::Values(AmountCase{0, false, 3, "0"}, AmountCase{999, false, 3, "999"},
                      AmountCase{999.4, false, 3, "999"}, AmountCase{999.6, false, 3, "1000"},
                      AmountCase{2.5, false, 3, "3"}, AmountCase{12.34, true, 3, "12.3"},
                      AmountCase{5, true, 3, "5.0"}, AmountCase{-5000, false, 3, "-5000"},
                      AmountCase{-1234567.5, true, 3, "-1234567.5"}));

// The amount is divided by 1000 until it is below the limit, and the number of divisions picks the
// suffix. 1234567 is divided twice for a limit of 1000 (1.23M), but once for a limit of 10^6
// (1234.6K). Trailing zeros are dropped, and getFloat makes no difference here: 2000000 is "2M"
// either way. 99999 becomes 99.999 and rounds to "100K", without moving on to the next unit.
INSTANTIATE_TEST_SUITE_P(
    Divided, ACNumTest,
    ::testing::Values(AmountCase{1000, false, 3, "1K"}, AmountCase{1234, false, 3, "1.23K"},
                      AmountCase{1005, false, 3, "1.01K"}, AmountCase{12500, false, 3, "12.5K"},
                      AmountCase{99999, false, 3, "100K"}, AmountCase{100000, false, 3, "100K"},
                      AmountCase{100050, false, 3, "100K"}, AmountCase{123456, false, 3, "123.5K"},
                      AmountCase{1234567, false, 3, "1.23M"}, AmountCase{2000000, false, 3, "2M"},
                      AmountCase{2000000, true, 3, "2M"}, AmountCase{1e9, false, 3, "1B"},
                      AmountCase{1234567, false, 6, "1234.6K"}));

// The units row with the highest key is never used: past the table the
// amount shows divided, without a suffix.
INSTANTIATE_TEST_SUITE_P(
    PastTheTable, ACNumTest,
    ::testing::Values(AmountCase{1e12, false, 3, "1"}, AmountCase{2.5e15, false, 3, "2.5"}));

// Infinity divided by 1000 is still infinity, so dividing until the amount is small enough would
// never end; these values need an answer of their own.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, ACNumTest,
    ::testing::Values(AmountCase{kInf, false, 3, "Infinity"}, AmountCase{-kInf, true, 3, "-Infinity"},
                      AmountCase{std::numeric_limits<double>::quiet_NaN(), false, 3, "NaN"}));

// With three rows the last usable suffix is the second one, M. 1e12 takes four divisions, which is
// past the table, and shows as a bare 1.
TEST_F(ToolMgrTest, ShortTableLeavesFourDivisionsWithoutSuffix) {
  SetUnits({{0, "K"}, {1, "M"}, {2, "B"}});
  EXPECT_EQ(tool.ACNum(1e12, false, 3), "1");
  EXPECT_EQ(tool.ACNum(1e6, false, 3), "1M");
}

// The largest double is about 1.797e308. It takes 102 divisions by 1000 to reach 179.77, which
// gives 179.8 with a decimal and 180 when rounded.
TEST_F(ToolMgrTest, LargestAmountEnds) {
  std::string text = tool.ACNum(std::numeric_limits<double>::max(), false, 3);
  EXPECT_EQ(text, "179.8");
  EXPECT_EQ(tool.ACNumToRound(std::numeric_limits<double>::max(), 3), "180");
}

// The division does not depend on the table: 1234 still becomes 1.23, only without a letter.
TEST_F(ToolMgrTest, EmptyTableShowsNoSuffix) {
  RefUnits::cacheMap.Clear();
  EXPECT_EQ(tool.ACNum(1234, false, 3), "1.23");
}

struct RoundCase {
  double num;
  const char* expected;
};

class ACNumToRoundTest : public ToolMgrTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(ACNumToRoundTest, RoundsDividedAmount) {
  EXPECT_EQ(tool.ACNumToRound(GetParam().num, 3), GetParam().expected) << GetParam().num;
}

// The limit is tested before rounding here too: 999.5 gives "1000", not "1K". After dividing, the
// result is rounded to a whole number, so 12500 goes through 12.5 to "13K".
INSTANTIATE_TEST_SUITE_P(
    Amounts, ACNumToRoundTest,
    ::testing::Values(RoundCase{0, "0"}, RoundCase{2.5, "3"}, RoundCase{999, "999"},
                      RoundCase{999.5, "1000"}, RoundCase{1000, "1K"}, RoundCase{12500, "13K"},
                      RoundCase{1234567, "1M"}, RoundCase{-5000, "-5000"},
                      RoundCase{1e12, "1"}, RoundCase{kInf, "Infinity"}));

// The scientific notation of the settings: a mantissa of up to two decimals
// and the power of ten, for amounts of at least 10^unitCount.
class ScientificTest : public ToolMgrTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(ScientificTest, ShowsAmount) {
  const AmountCase& c = GetParam();
  EXPECT_EQ(tool.Scientific(c.num, c.getFloat, c.unitCount), c.expected) << "amount " << c.num;
}

// Amounts below the limit read as in ACNum. With unitCount 0 the limit is 1, so 0.4 is still
// plain. 10^-400 is too small for a double and becomes 0, which puts even 5e-320 above the limit,
// yet the text must be "0".
INSTANTIATE_TEST_SUITE_P(
    Small, ScientificTest,
    ::testing::Values(AmountCase{0, false, 3, "0"}, AmountCase{999, false, 3, "999"},
                      AmountCase{999.6, false, 3, "1000"}, AmountCase{12.34, true, 3, "12.3"},
                      AmountCase{-5, true, 3, "-5.0"}, AmountCase{0.4, false, 0, "0"},
                      AmountCase{5e-320, false, -400, "0"}));

// Rounding the mantissa can carry into the exponent: 99999 is 9.9999e4, which rounds to 10 and has
// to be written "1e5", not "10e4". Trailing zeros go as well, so the largest double, 1.797e308,
// reads "1.8e308".
INSTANTIATE_TEST_SUITE_P(
    Large, ScientificTest,
    ::testing::Values(AmountCase{1000, false, 3, "1e3"}, AmountCase{1234, false, 3, "1.23e3"},
                      AmountCase{1235, false, 3, "1.24e3"}, AmountCase{99999, false, 3, "1e5"},
                      AmountCase{9.996e14, false, 3, "1e15"}, AmountCase{1e15, false, 3, "1e15"},
                      AmountCase{1.23e15, false, 3, "1.23e15"}, AmountCase{2.5e15, true, 3, "2.5e15"},
                      AmountCase{1e300, false, 3, "1e300"}, AmountCase{1234567, false, 6, "1.23e6"},
                      AmountCase{std::numeric_limits<double>::max(), false, 3, "1.8e308"},
                      AmountCase{5, false, 0, "5e0"}));

// Negative amounts are written by size with their sign (the letter form
// leaves them undivided).
INSTANTIATE_TEST_SUITE_P(
    Negative, ScientificTest,
    ::testing::Values(AmountCase{-999, false, 3, "-999"}, AmountCase{-1000, false, 3, "-1e3"},
                      AmountCase{-2.5e6, false, 3, "-2.5e6"}, AmountCase{-1e300, false, 3, "-1e300"}));

INSTANTIATE_TEST_SUITE_P(
    NotFinite, ScientificTest,
    ::testing::Values(AmountCase{kInf, false, 3, "Infinity"}, AmountCase{-kInf, true, 3, "-Infinity"},
                      AmountCase{std::numeric_limits<double>::quiet_NaN(), false, 3, "NaN"}));

// The setting chooses the form of every amount; it is stored, and a change
// (only a change) tells the screens.
TEST_F(ToolMgrTest, TheNotationSettingChoosesTheFormAndTellsTheScreens) {
  struct Counter {
    int calls = 0;
    void On(const Objs&) { ++calls; }
  } counter;
  // Registered before the first change so that each message is counted.
  Send::RegisterMsg(SendType::NotationChange, BroadcastCallBack(&counter, &Counter::On));
  EXPECT_EQ(tool.ACNum(1234), "1.23K") << "letter units by default";
  SettingsMgr::Instance().SetScientificNotation(true);
  EXPECT_EQ(tool.ACNum(1234), "1.23e3");
  // In this notation the rounded form keeps its decimals: 12500 is "1.25e4", where letter units
  // would give "13K".
  EXPECT_EQ(tool.ACNumToRound(12500), "1.25e4");
  EXPECT_EQ(tool.ACNum(999), "999");
  SettingsMgr::Instance().SetScientificNotation(true);
  EXPECT_EQ(counter.calls, 1) << "no change, no message";
  EXPECT_TRUE(LocalSave::Get(keys::ScientificNotation));
  SettingsMgr::Instance().SetScientificNotation(false);
  EXPECT_EQ(tool.ACNum(1234), "1.23K");
  EXPECT_EQ(counter.calls, 2);
  // The counter is a local, so it must be taken off the bus before the test returns. A callback
  // built anew from the same object and method stands for the same registration.
  Send::UnregisterMsg(SendType::NotationChange, BroadcastCallBack(&counter, &Counter::On));
}

// The argument is the number of divisions, one more than the row's key: 1 reads key 0 (K) and 3
// reads key 2 (B). 4 would read the highest key, which is not used. Numbers outside the range give
// an empty suffix and no error.
TEST_F(ToolMgrTest, GetUnitReadsRowBeforeCount) {
  eng::LogCapture cap;
  EXPECT_EQ(tool.GetUnit(-1), "");
  EXPECT_EQ(tool.GetUnit(0), "");
  EXPECT_EQ(tool.GetUnit(1), "K");
  EXPECT_EQ(tool.GetUnit(3), "B");
  EXPECT_EQ(tool.GetUnit(4), "");
  EXPECT_EQ(tool.GetUnit(1000), "");
  EXPECT_TRUE(cap.Texts(eng::LogLevel::Error).empty());
}

// A hole inside the table is different from running past its end: 2 divisions need key 1, which is
// absent, and that is logged. The neighbouring rows keep working.
TEST_F(ToolMgrTest, GetUnitWithMissingKeyLogsAndShowsNothing) {
  SetUnits({{0, "K"}, {2, "B"}, {3, "T"}});
  eng::LogCapture cap;
  EXPECT_EQ(tool.GetUnit(2), "");
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "error RefUnits key:1"));
  EXPECT_EQ(tool.GetUnit(1), "K");
}

struct TimeCase {
  float seconds;
  bool containZero;
  const char* expected;
};

class GetTimeDescTest : public ToolMgrTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(GetTimeDescTest, ShowsMinutesAndSeconds) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(tool.GetTimeDesc(c.seconds, c.containZero), c.expected) << c.seconds;
}

// Exactly zero shows dashes unless containZero is set, and -0.0f compares equal to zero; 0.5 does
// not, so it reads "00:00". Fractions are cut off, and minutes run on past the hour: 3725 is 62 *
// 60 + 5. Negative and NaN times show as zero, and huge ones stop at the largest int32, 2147483647
// = 35791394 * 60 + 7.
INSTANTIATE_TEST_SUITE_P(
    Times, GetTimeDescTest,
    ::testing::Values(TimeCase{0, false, "--:--"}, TimeCase{-0.0f, false, "--:--"},
                      TimeCase{0, true, "00:00"}, TimeCase{0.5f, false, "00:00"},
                      TimeCase{5, false, "00:05"}, TimeCase{59.9f, false, "00:59"},
                      TimeCase{75, false, "01:15"}, TimeCase{599, false, "09:59"},
                      TimeCase{600, false, "10:00"}, TimeCase{3725, true, "62:05"},
                      TimeCase{-3, false, "00:00"},
                      TimeCase{std::numeric_limits<float>::quiet_NaN(), false, "00:00"},
                      TimeCase{1e12f, false, "35791394:07"}));

TEST_F(ToolMgrTest, HexToColorReadsChannels) {
  // Channels are read in the order red, green, blue, alpha, each divided by 255: C8 is 200. The
  // six-digit form below gets full alpha.
  eng::Color c = tool.HexToColor("#FFC800FF");
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 200 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_EQ(tool.HexToColor("#ff000080"), (eng::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(tool.HexToColor("#00FF00"), (eng::Color{0, 1, 0, 1}));
}

TEST_F(ToolMgrTest, HexToColorFailureLogsAndGivesZero) {
  for (const char* bad : {"#FFFFF", "FFC800", "#GG0000", "", "#", "#FFC800F", "#FFC800FF00"}) {
    // A fresh capture for each input keeps an earlier message from satisfying the check.
    eng::LogCapture cap;
    EXPECT_EQ(tool.HexToColor(bad), (eng::Color{0, 0, 0, 0})) << bad;
    EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, std::string("Hex ") + bad + " To Color Failed!"))
        << bad;
  }
}

// A thousand draws over five values make it practically impossible to miss one, so a gap in the
// set means that an end is excluded.
TEST_F(ToolMgrTest, RangeWithMaxCoversBothEnds) {
  std::set<int32_t> seen;
  for (int i = 0; i < 1000; ++i) {
    int32_t v = tool.RangeWithMax(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5, 6, 7}));
  EXPECT_EQ(tool.RangeWithMax(4, 4), 4);
}

TEST_F(ToolMgrTest, RangeTrueOrFalseIsFair) {
  int heads = 0;
  for (int i = 0; i < 10000; ++i) heads += tool.RangeTrueOrFalse() ? 1 : 0;
  // For 10000 fair flips the mean is 5000 and the standard deviation 50, so these bounds are six
  // deviations wide.
  EXPECT_GT(heads, 4700);
  EXPECT_LT(heads, 5300);
}

TEST_F(ToolMgrTest, RandomPicksRepeatWithSeed) {
  std::vector<int32_t> first;
  for (int i = 0; i < 20; ++i) first.push_back(tool.RangeWithMax(0, 1000));
  // Same seed as in SetUp. The first series must be the first draws after seeding, or the two
  // would be out of step.
  eng::GetRandom().Seed(1234);
  std::vector<int32_t> second;
  for (int i = 0; i < 20; ++i) second.push_back(tool.RangeWithMax(0, 1000));
  EXPECT_EQ(first, second);
}

struct RotCase {
  Vector3 pos;
  Vector3 center;
  float angle;
  bool yAxis;
  Vector3 expected;
};

class GetRotPosTest : public ToolMgrTest, public ::testing::WithParamInterface<RotCase> {};

TEST_P(GetRotPosTest, RotatesAboutCentre) {
  const RotCase& c = GetParam();
  Vector3 got = tool.GetRotPos(c.pos, c.center, c.angle, c.yAxis);
  // Sine and cosine of right angles are not exact in floating point, hence the tolerance.
  EXPECT_NEAR(got.x, c.expected.x, 1e-5);
  EXPECT_NEAR(got.y, c.expected.y, 1e-5);
  EXPECT_NEAR(got.z, c.expected.z, 1e-5);
}

// With yAxis false the turn is in the x-y plane, with true in the x-z plane. The coordinate
// outside the plane is taken from the centre, not from the point: (2, 5, 3) turned by 180 about
// (1, 1, 1) gives z 1 in the first case and y 1 in the second.
INSTANTIATE_TEST_SUITE_P(
    Planes, GetRotPosTest,
    ::testing::Values(RotCase{{1, 0, 0}, {0, 0, 0}, 90, false, {0, 1, 0}},
                      RotCase{{1, 0, 0}, {0, 0, 0}, 90, true, {0, 0, 1}},
                      RotCase{{2, 5, 3}, {1, 1, 1}, 180, false, {0, -3, 1}},
                      RotCase{{2, 5, 3}, {1, 1, 1}, 180, true, {0, 1, -1}},
                      RotCase{{2, 1, 1}, {1, 1, 1}, -90, false, {1, 0, 1}},
                      RotCase{{3, 4, 0}, {0, 0, 0}, 0, false, {3, 4, 0}}));

class DelayCallBackTest : public ToolMgrTest {
 protected:
  void Tick(double scaled, double unscaled) {
    // Each tick needs a new frame number; the two times are passed separately so that a test can
    // let them drift apart.
    CoDelegator::Instance().Host().Tick(++frame, scaled, unscaled);
  }
  uint64_t frame = 0;
};

TEST_F(DelayCallBackTest, CallsOnceAfterGameTime) {
  int calls = 0;
  tool.DelayCallBack([&calls] { ++calls; }, 1.0f);
  Tick(0.5, 0.5);
  EXPECT_EQ(calls, 0);
  // 0.5 + 0.6 passes the delay of one second. The later tick of 2 would expose a callback that
  // repeats.
  Tick(0.6, 0.6);
  EXPECT_EQ(calls, 1);
  Tick(2, 2);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayCallBackTest, WaitsForScaledNotRealTime) {
  int calls = 0;
  tool.DelayCallBack([&calls] { ++calls; }, 1.0f);
  // Five real seconds but only 0.1 of game time, as when the game is slowed down.
  Tick(0.1, 5);
  EXPECT_EQ(calls, 0);
}

TEST_F(DelayCallBackTest, EmptyCallBackEndsQuietly) {
  eng::RoutineHandle handle = tool.DelayCallBack({}, 0.5f);
  Tick(1, 1);
  // The wait still runs its course without a callback, and the routine must end afterwards.
  EXPECT_FALSE(CoDelegator::IsRunning(handle));
}

}  // namespace
}  // namespace game
