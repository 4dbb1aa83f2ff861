/*
 * Checks SplinePath on shapes whose answers are known from geometry: straight lines, quarter
 * circles, and paths with few or repeated points. Queries take or return a distance along the path
 * in units of length, not a curve parameter, so unevenly spaced points must not distort them.
 * Parameterised tests cover length, point, nearest distance and rotation, and single tests cover
 * arcs and degenerate input. The straight path is shared by two of the suites and is never
 * changed.
 */
#include "engine/motion/spline_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Compares per axis, so the tolerance is a limit for each component and not for the distance
// between the points.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Points on a quarter circle of radius r around the origin in the xy plane.
SplinePath QuarterCircle(float r, int points) {
  std::vector<glm::vec3> p;
  for (int i = 0; i < points; ++i) {
    // Dividing by points - 1 puts the first point at angle 0 and the last at a quarter turn. The
    // helper therefore needs at least two points.
    const float a = kPi / 2 * static_cast<float>(i) / static_cast<float>(points - 1);
    p.emplace_back(r * std::cos(a), r * std::sin(a), 0);
  }
  return SplinePath(p);
}

// Unevenly spaced points on a straight line.
const SplinePath kStraight({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {6, 0, 0}});

struct LengthCase {
  const char* name;
  SplinePath path;
  float expected;
  float tolerance;
  friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class SplineLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SplineLength, MatchesTheShape) {
  EXPECT_NEAR(GetParam().path.Length(), GetParam().expected, GetParam().tolerance) << GetParam().name;
}

// A quarter circle is r * pi / 2 long: pi for r = 2 and 5 * pi for r = 10. The curve only
// approximates an arc, so the tolerance is relative and wider for the one with fewer points. Two
// points form a straight line, here 3 up and 4 along, giving 5. One point or none has length zero.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SplineLength,
    ::testing::Values(LengthCase{"straight", kStraight, 6, 1e-4f},
                      LengthCase{"two points", SplinePath({{1, 1, 1}, {1, 4, 5}}), 5, 1e-4f},
                      LengthCase{"quarter circle r=2, 9 points", QuarterCircle(2, 9), kPi, kPi * 1e-3f},
                      LengthCase{"quarter circle r=10, 5 points", QuarterCircle(10, 5), 5 * kPi, 5 * kPi * 5e-3f},
                      LengthCase{"one point", SplinePath({{2, 2, 2}}), 0, 0},
                      LengthCase{"no points", SplinePath(), 0, 0}));

struct PointCase {
  float distance;
  glm::vec3 expected;
  friend void PrintTo(const PointCase& c, std::ostream* os) { *os << "at " << c.distance; }
};

class StraightPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(StraightPoint, IsAtTheDistanceAndClampedAtTheEnds) {
  ExpectNear(kStraight.PointAtDistance(GetParam().distance), GetParam().expected, 1e-3f);
}

// The waypoints lie at 0, 1, 3 and 6, so 0.5, 2.5 and 5.9 fall inside segments of different length
// and still have to come out at x equal to the distance. The values -3 and 100 clamp to the first
// and last point.
INSTANTIATE_TEST_SUITE_P(Distances, StraightPoint,
                         ::testing::Values(PointCase{0, {0, 0, 0}}, PointCase{0.5f, {0.5f, 0, 0}},
                                           PointCase{2.5f, {2.5f, 0, 0}}, PointCase{5.9f, {5.9f, 0, 0}},
                                           PointCase{6, {6, 0, 0}}, PointCase{-3, {0, 0, 0}},
                                           PointCase{100, {6, 0, 0}}));

TEST(SplinePath, PassesThroughEveryPoint) {
  const SplinePath path({{0, 0, 0}, {2, 1, 0}, {3, 3, 1}, {1, 5, 2}});
  // The distance at which a waypoint lies is not known beforehand, so the test asks for the
  // nearest point on the path, which must be the waypoint itself.
  for (const glm::vec3& p : path.Points()) EXPECT_LT(glm::length(path.ClosestPointTo(p) - p), 1e-3f);
}

TEST(SplinePath, QuarterCircleMidpointLiesOnTheArc) {
  const SplinePath arc = QuarterCircle(2, 9);
  const float s = std::sqrt(2.0f);
  // Half the length is 45 degrees round the circle, where both coordinates are 2 * cos(45) =
  // sqrt(2). The direction there is at right angles to the radius, towards the end on the y axis.
  ExpectNear(arc.PointAtDistance(arc.Length() / 2), {s, s, 0}, 2e-3f);
  ExpectNear(arc.DirectionAtDistance(arc.Length() / 2), glm::normalize(glm::vec3(-1, 1, 0)), 2e-3f);
}

struct ClosestCase {
  glm::vec3 point;
  float distance;
  friend void PrintTo(const ClosestCase& c, std::ostream* os) {
    *os << "(" << c.point.x << ", " << c.point.y << ", " << c.point.z << ")";
  }
};

class StraightClosest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(StraightClosest, DistanceAlongThePathNearestToAPoint) {
  EXPECT_NEAR(kStraight.ClosestDistanceTo(GetParam().point), GetParam().distance, 1e-3f);
}

// On a path along the x axis the nearest distance is the x of the point, limited to the range 0 to
// 6. So 4.5 stays whatever y and z are, while -5 becomes 0 and 10 becomes 6.
INSTANTIATE_TEST_SUITE_P(Points, StraightClosest,
                         ::testing::Values(ClosestCase{{2, 1, 0}, 2}, ClosestCase{{4.5f, -3, 7}, 4.5f},
                                           ClosestCase{{-5, 2, 0}, 0}, ClosestCase{{10, 0, 0}, 6}));

TEST(SplinePath, ClosestPointOnAnArcIsTheRadialProjection) {
  const SplinePath arc = QuarterCircle(2, 9);
  const float s = std::sqrt(2.0f);
  ExpectNear(arc.ClosestPointTo({3, 3, 0}), {s, s, 0}, 3e-3f);
  // This point lies inside the circle and above its plane, so the projection has to move outwards
  // and drop z.
  ExpectNear(arc.ClosestPointTo({0.5f, 0.5f, 1}), {s, s, 0}, 3e-3f);
  // The radial projection would fall below the x axis, beyond the start of the arc, so the answer
  // is the start point.
  ExpectNear(arc.ClosestPointTo({5, -1, 0}), {2, 0, 0}, 1e-3f);
  EXPECT_NEAR(arc.ClosestDistanceTo({0, 5, 0}), arc.Length(), 1e-3f);
}

struct RotationCase {
  std::vector<glm::vec3> points;
  glm::vec3 forward;
  friend void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << "towards (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")";
  }
};

class PathRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(PathRotation, TurnsForwardOntoTheDirectionOfTravelWithUpKept) {
  const SplinePath path(GetParam().points);
  // Any distance inside the path would do, as a path of two points has one direction all along.
  const glm::quat q = path.RotationAtDistance(path.Length() / 3);
  ExpectNear(q * glm::vec3(0, 0, 1), GetParam().forward, 1e-4f);
  // A path that climbs straight up cannot keep the local up axis upright, so the vertical case
  // skips this check. The other cases run level, where up must stay exactly world up.
  if (std::abs(GetParam().forward.y) < 0.5f) {
    EXPECT_NEAR((q * glm::vec3(0, 1, 0)).y, 1.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, PathRotation,
                         ::testing::Values(RotationCase{{{0, 0, 0}, {0, 0, 5}}, {0, 0, 1}},
                                           RotationCase{{{0, 0, 0}, {5, 0, 0}}, {1, 0, 0}},
                                           RotationCase{{{0, 0, 0}, {-3, 0, -3}}, glm::normalize(glm::vec3(-1, 0, -1))},
                                           RotationCase{{{0, 0, 0}, {0, 4, 0}}, {0, 1, 0}}));

// Doubled points make segments of zero length at both ends. Length must ignore them, and the
// direction at distance 0 has to come from the first segment that really leads somewhere.
TEST(SplinePath, RepeatedPointsNeitherDivideByZeroNorStall) {
  const SplinePath path({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}});
  EXPECT_NEAR(path.Length(), 2, 1e-4f);
  ExpectNear(path.PointAtDistance(1), {1, 0, 0}, 1e-3f);
  ExpectNear(path.DirectionAtDistance(0), {1, 0, 0}, 1e-3f);
}

}  // namespace
}  // namespace eng
