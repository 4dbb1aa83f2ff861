/*
 * Checks what a FACTORY_ENUM declaration can be asked for, the short form of type names, and log
 * capture. The enum test goes from value to text and back, over values with a gap, a jump and a
 * negative one. The capture test logs before and after the capture is made, so its line counts
 * show where recording starts.
 */
#include <gtest/gtest.h>

#include "engine/core/enum_reflect.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace demo {
// Next has no value of its own and follows Big, so it is 301.
FACTORY_ENUM(Sample, None = 0, First = 1, Big = 300, Next, Negative = -2)
struct Widget {};
}  // namespace demo

namespace {

TEST(EnumReflect, NamesValuesAndParsingComeFromTheDeclaration) {
  using demo::Sample;
  EXPECT_EQ(eng::ToString(Sample::Big), "Big");
  EXPECT_EQ(eng::ToString(Sample::Next), "Next");
  EXPECT_EQ(static_cast<int>(Sample::Next), 301);
  // 7 is not declared, so its text is the number itself.
  EXPECT_EQ(eng::ToString(static_cast<Sample>(7)), "7");
  Sample s{};
  EXPECT_TRUE(eng::TryParseName("Negative", s));
  EXPECT_EQ(s, Sample::Negative);
  EXPECT_FALSE(eng::TryParseName("negative", s));
  // TryParseName knows declared names, case included; digits are left to TryParse.
  EXPECT_FALSE(eng::TryParseName("1", s));
  EXPECT_TRUE(eng::TryParse("1", s));
  EXPECT_EQ(s, Sample::First);
  EXPECT_FALSE(eng::TryParse("1x", s));
  EXPECT_EQ(eng::Values<Sample>().size(), 5u);
  EXPECT_FALSE(eng::IsDefined(static_cast<Sample>(2)));
}

TEST(TypeName, DropsNamespaces) { EXPECT_EQ(eng::TypeName<demo::Widget>(), "Widget"); }

TEST(LogCapture, SeesEveryLevelAndOnlyWhileAlive) {
  eng::LogInfo("before");
  eng::LogCapture cap;
  eng::LogInfo("one");
  eng::LogWarning("two");
  eng::LogError("three");
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "two"));
  EXPECT_FALSE(cap.Contains(eng::LogLevel::Info, "two"));
  EXPECT_FALSE(cap.Contains(eng::LogLevel::Info, "before"));
  EXPECT_EQ(cap.Lines().size(), 3u);
  // TakeLines hands over the three lines and leaves the capture empty.
  EXPECT_EQ(cap.TakeLines().size(), 3u);
  EXPECT_TRUE(cap.Lines().empty());
}

}  // namespace
