/*
 * Checks the ease curves by value, by their ends and by their peaks, and the parsing of ease
 * names. A parameterised test compares Evaluate with known points, and a loop over all Ease values
 * covers what the curves have in common: 0 at the start, 1 at the end, and time clamped to that
 * range. A curve added to the enum is picked up by that loop but needs its own rows in the table.
 */
#include "engine/motion/ease.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
  // Found by gtest through argument-dependent lookup, so a failing case is shown as name and time
  // instead of raw bytes.
  friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << ToString(c.ease) << "(" << c.t << ")"; }
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheCurveAtKnownPoints) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << ToString(c.ease) << " at " << c.t;
}

// The points can be worked out by hand. OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. InBounce
// mirrors OutBounce, so at 0.5 it is 1 - 0.765625 = 0.234375, and InOutBounce at 0.25 is half of
// that. InBack dips below 0 by as much as OutBack rises above 1.
INSTANTIATE_TEST_SUITE_P(Curves, EaseValues,
                         ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                                           EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InOutQuad, 0.5f, 0.5f},
                                           EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                                           EaseCase{Ease::InCubic, 0.5f, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                                           EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                                           EaseCase{Ease::OutSine, 0.5f, 0.7071068f},
                                           EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                                           EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                                           EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                                           EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                                           EaseCase{Ease::OutBounce, 0.25f, 0.47265625f},
                                           EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                                           EaseCase{Ease::OutBounce, 0.9f, 0.988125f},
                                           EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                                           EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f},
                                           EaseCase{Ease::OutElastic, 0.5f, 1.015625f}));

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTime) {
  for (Ease e : Values<Ease>()) {
    EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f) << ToString(e);
    EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f) << ToString(e);
    // Times before the start and after the end give the end values, so a step that overshoots the
    // duration cannot push a curve past its end.
    EXPECT_NEAR(Evaluate(e, -2.0f), 0.0f, 1e-6f) << ToString(e);
    EXPECT_NEAR(Evaluate(e, 3.0f), 1.0f, 1e-6f) << ToString(e);
  }
}

TEST(Ease, OutBackOvershootsByAboutTenPercentAndOutBounceNeverPassesOne) {
  float backPeak = 0;
  float bouncePeak = 0;
  // Samples both ends as well, 1001 points in all, which is dense enough to find the OutBack peak
  // within the 0.005 tolerance.
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000;
    backPeak = std::max(backPeak, Evaluate(Ease::OutBack, t));
    bouncePeak = std::max(bouncePeak, Evaluate(Ease::OutBounce, t));
  }
  EXPECT_NEAR(backPeak, 1.1f, 0.005f);
  // The small allowance is for float rounding where the bounce touches 1.
  EXPECT_LE(bouncePeak, 1.0f + 1e-6f);
}

TEST(Ease, NamesParseForTemplatesAndTables) {
  Ease e = Ease::Linear;
  ASSERT_TRUE(TryParse("OutBounce", e));
  EXPECT_EQ(e, Ease::OutBounce);
  // An unknown name has to be reported by the return value.
  EXPECT_FALSE(TryParseName("Bouncy", e));
}

}  // namespace
}  // namespace eng
