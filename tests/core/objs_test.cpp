/*
 * Exercises Objs, a list of std::any values, by running the same operations on it and on a plain
 * vector and comparing the contents. The lengths used lie on both sides of its inline size, so
 * copying, moving, growing and shrinking are tried with either kind of storage.
 */
#include "core/objs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::Objs;

// Each element must hold exactly an int; any_cast throws std::bad_any_cast for another type, which
// fails the test.
std::vector<int> Ints(const Objs& objs) {
  std::vector<int> out;
  for (const std::any& v : objs) out.push_back(std::any_cast<int>(v));
  return out;
}

// Lists around the inline size: every operation must keep the values and their order.
TEST(Objs, KeepsValuesInOrderBelowAndAboveTheInlineSize) {
  for (int n : {0, 1, 3, 4, 5, 9}) {
    Objs objs;
    std::vector<int> want;
    for (int i = 0; i < n; ++i) {
      objs.push_back(i * 10);
      want.push_back(i * 10);
    }
    EXPECT_EQ(objs.size(), static_cast<size_t>(n));
    EXPECT_EQ(objs.empty(), n == 0);
    EXPECT_EQ(Ints(objs), want) << n;

    Objs copy = objs;
    EXPECT_EQ(Ints(copy), want) << "copy of " << n;
    Objs moved = std::move(copy);
    EXPECT_EQ(Ints(moved), want) << "move of " << n;
    EXPECT_TRUE(copy.empty()) << "a moved-from list is empty";  // NOLINT(bugprone-use-after-move)
    moved = objs;  // assignment over a list that may be on the heap
    EXPECT_EQ(Ints(moved), want);
    moved.push_back(99);
    want.push_back(99);
    EXPECT_EQ(Ints(moved), want) << "growing past the inline size keeps the values";
    // For n = 0 the list holds just the 99 pushed above, so the target is its size, 1, and resize
    // does not grow it.
    moved.resize(2 < want.size() ? 2 : want.size());
    want.resize(moved.size());
    EXPECT_EQ(Ints(moved), want);
    moved.clear();
    EXPECT_TRUE(moved.empty());
  }
}

TEST(Objs, BuildsFromListsAndVectorsAndHoldsAnyType) {
  const Objs objs{1, std::string("two"), 3.0};
  ASSERT_EQ(objs.size(), 3u);
  EXPECT_EQ(std::any_cast<int>(objs[0]), 1);
  EXPECT_EQ(std::any_cast<std::string>(objs[1]), "two");
  EXPECT_EQ(std::any_cast<double>(objs[2]), 3.0);

  const std::vector<std::any> plain{5, 6, 7, 8, 9, 10};
  const Objs fromVector = plain;
  EXPECT_EQ(Ints(fromVector), (std::vector<int>{5, 6, 7, 8, 9, 10}));

  Objs self{1, 2};
  // Going through a reference makes the assignment receive the same object on both sides.
  const Objs& alias = self;
  self = alias;
  EXPECT_EQ(Ints(self), (std::vector<int>{1, 2})) << "self-assignment keeps the list";
  self.emplace_back(3);
  EXPECT_EQ(Ints(self), (std::vector<int>{1, 2, 3}));
}

}  // namespace
