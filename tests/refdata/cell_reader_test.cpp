/*
 * Checks how a table row turns the text of a cell into a number, bool, string or enum, and what it
 * reports when it can't. Read builds a row with one cell, loads it into a probe, runs a reader on
 * it and returns the value with the errors logged. Each reader gives its result as text, so one
 * parameterized test covers them all. The row being read is state shared through RefBase, so it is
 * cleared after every read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "refdata/ref_enums.h"
#include "refdata/ref_table.h"
#include "refdata_fixture.h"

namespace game {
namespace {

// A row type that reads nothing by itself; each case reads column "X".
class RefProbe : public RefTable<RefProbe> {
 public:
  // Names the key column of the table; the rows built in Read therefore start with it.
  std::string GetFirstKeyName() const override { return "Index"; }
};

// The value is kept as text so that readers of different types fit in one table of cases.
struct ReadResult {
  std::string value;
  std::vector<std::string> errors;
};

// Loads a row whose "X" cell is 'cell' (no "X" column when absent) as row 5
// and reads it with 'read'.
ReadResult Read(const std::optional<std::string>& cell, const std::function<std::string(const RefProbe&)>& read) {
  std::vector<std::string> names = {"Index"};
  // The column names are filled in further down, once it is known whether there is an "X" column.
  TableRow row{nullptr, {"1"}, 3};
  if (cell) {
    names.push_back("X");
    row.cells.push_back(*cell);
  }
  row.fields = std::make_shared<const TableFields>(names);
  eng::LogCapture cap;
  RefProbe probe;
  // Messages show the 5 given here, not the 3 stored in the row.
  probe.LoadByLine(row, 5);
  std::string value = read(probe);
  // Must come after the read, as it ends the current row. Without it the next reader used outside
  // a row would still see this one.
  RefBase::ClearData();
  return {value, cap.Texts(eng::LogLevel::Error)};
}

// The offending cell follows the final colon. An absent column has none, so this is the whole
// message, while a bool cell of "1" gives the same text plus "1".
const std::string kAbsent = "表\"RefProbe\"：第5行第X列数据填写错误: ";

struct ReaderCase {
  // Becomes part of the test's name, so it must be unique in the list and hold just letters,
  // digits and underscores.
  const char* name;
  std::function<std::string(const RefProbe&)> read;
  // No value means that the column doesn't exist, which is an error; an empty string is an empty
  // cell, which is read silently as the default.
  std::optional<std::string> cell;
  std::string value;
  std::vector<std::string> errors;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReaderCase. Otherwise a failure would print the raw bytes of the struct.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class CellReaderTest : public testing::RefDataTest, public ::testing::WithParamInterface<ReaderCase> {};
// A fixture of its own, because TEST_F and TEST_P cases can't share one test suite.
class CellReader : public testing::RefDataTest {};

TEST_P(CellReaderTest, ReadsTheCellOrReportsIt) {
  const ReaderCase& c = GetParam();
  ReadResult r = Read(c.cell, c.read);
  EXPECT_EQ(r.value, c.value);
  EXPECT_EQ(r.errors, c.errors);
}

std::string Int(const RefProbe& p) { return std::to_string(p.GetInt("X")); }
// Formatting with {} gives the shortest text, so 1.5 stays "1.5", where std::to_string would give
// "1.500000".
std::string Float(const RefProbe& p) { return fmt::format("{}", p.GetFloat("X")); }
std::string Bool(const RefProbe& p) { return p.GetBool("X") ? "true" : "false"; }
std::string Text(const RefProbe& p) { return p.GetString("X"); }
// Shown as a number, so the default 0 can be checked without needing a member of that name.
std::string Factory(const RefProbe& p) { return std::to_string(static_cast<int>(p.GetEnum<FactoryType>("X"))); }
// Shown by name, so the cases can tell that the member's own spelling comes back: "boost_x2" gives
// "Boost_x2".
std::string Boost(const RefProbe& p) { return eng::ToString(p.GetEnum<BoostType>("X")); }

const std::string kPipe = "字段名X:填写错误 FactoryType枚举不存在Pipe这个值, 将返回一个默认值";

// A number must fill its whole cell, so "1.5" read as an int gives 0, not 1, and so do values out
// of range: 99999999999 is above 2147483647, and 1e40 is above the float limit of about 3.4e38.
// These stay silent, while a bad bool or enum is logged. An enum also takes a member's number, so
// 1 passes and 9 doesn't. An absent enum column logs twice: once for the column, once for the
// empty name.
INSTANTIATE_TEST_SUITE_P(
    Readers, CellReaderTest,
    ::testing::Values(
        ReaderCase{"IntEmpty", Int, "", "0", {}}, ReaderCase{"IntPlain", Int, "42", "42", {}},
        ReaderCase{"IntSigned", Int, "-7", "-7", {}}, ReaderCase{"IntPlus", Int, "+3", "3", {}},
        ReaderCase{"IntDecimalIsZero", Int, "1.5", "0", {}}, ReaderCase{"IntTextIsZero", Int, "abc", "0", {}},
        ReaderCase{"IntOverflowIsZero", Int, "99999999999", "0", {}},
        ReaderCase{"IntAbsent", Int, std::nullopt, "0", {kAbsent}},
        ReaderCase{"FloatEmpty", Float, "", "0", {}}, ReaderCase{"FloatPlain", Float, "1.5", "1.5", {}},
        ReaderCase{"FloatLeadingPoint", Float, "-.25", "-0.25", {}},
        ReaderCase{"FloatExponent", Float, "3e2", "300", {}}, ReaderCase{"FloatTextIsZero", Float, "x", "0", {}},
        ReaderCase{"FloatCommaIsZero", Float, "1,5", "0", {}},
        ReaderCase{"FloatInfinityIsZero", Float, "inf", "0", {}},
        ReaderCase{"FloatTooLargeIsZero", Float, "1e40", "0", {}},
        ReaderCase{"FloatAbsent", Float, std::nullopt, "0", {kAbsent}},
        ReaderCase{"BoolEmpty", Bool, "", "false", {}}, ReaderCase{"BoolTrue", Bool, "true", "true", {}},
        ReaderCase{"BoolUpperCase", Bool, "TRUE", "true", {}}, ReaderCase{"BoolFalse", Bool, "False", "false", {}},
        ReaderCase{"BoolOneIsAnError", Bool, "1", "false", {kAbsent + "1"}},
        ReaderCase{"BoolAbsent", Bool, std::nullopt, "false", {kAbsent}},
        ReaderCase{"TextEmpty", Text, "", "", {}}, ReaderCase{"TextPlain", Text, "Hello", "Hello", {}},
        ReaderCase{"TextAbsent", Text, std::nullopt, "", {kAbsent}},
        ReaderCase{"EnumEmptyIsZeroSilently", Factory, "", "0", {}},
        ReaderCase{"EnumName", Factory, "Oil", "2", {}}, ReaderCase{"EnumNameAnyCase", Factory, "bEND", "3", {}},
        ReaderCase{"EnumNumberOfAMember", Factory, "1", "1", {}},
        ReaderCase{"EnumUnknownName", Factory, "Pipe", "0", {kPipe}},
        ReaderCase{"EnumNumberOfNoMember", Factory, "9", "0",
                   {"字段名X:填写错误 FactoryType枚举不存在9这个值, 将返回一个默认值"}},
        ReaderCase{"EnumAbsent", Factory, std::nullopt, "0",
                   {kAbsent, "字段名X:填写错误 FactoryType枚举不存在这个值, 将返回一个默认值"}},
        ReaderCase{"EnumLowerCaseBoost", Boost, "boost_x2", "Boost_x2", {}},
        ReaderCase{"EnumLowerCaseBoostX1000", Boost, "BOOST_X1000", "Boost_x1000", {}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST_F(CellReader, OutsideARowEveryColumnIsAbsent) {
  RefProbe probe;
  // Makes sure that no row is current. The reader then falls back to 0 and reports row 0, even for
  // the key column.
  RefBase::ClearData();
  eng::LogCapture cap;
  EXPECT_EQ(probe.GetInt("Index"), 0);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "表\"RefProbe\"：第0行第Index列数据填写错误: "));
}

TEST_F(CellReader, IssueScopeTakesMessagesAndReportsUnparsableNumbers) {
  std::vector<std::string> seen;
  {
    // While the scope lives, messages go to this function instead of the log, which is why the
    // read of "abc" leaves no errors in the capture. It must end before the last checks, which
    // expect the log again.
    RefBase::IssueScope scope([&](std::string_view m) { seen.emplace_back(m); });
    ReadResult r = Read("abc", Int);
    EXPECT_TRUE(r.errors.empty());
    Read(std::nullopt, Text);
  }
  // Stops the test before the indexing below if a message is missing.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "RefProbe line 5 column X: \"abc\" is not a whole number, read as 0");
  EXPECT_EQ(seen[1], kAbsent);
  // Outside the scope the log is used again and numbers stay silent.
  ReadResult after = Read("abc", Int);
  EXPECT_TRUE(after.errors.empty());
  EXPECT_EQ(Read(std::nullopt, Text).errors, std::vector<std::string>{kAbsent});
}

}  // namespace
}  // namespace game
