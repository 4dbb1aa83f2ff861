/*
 * Checks percent-encoding and URL assembly against two tables of exact expected strings, with a
 * trace naming the failing row. The second table builds on the first: path and query text must
 * come out encoded, while the base is taken as written.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

namespace {

// Escapes are per UTF-8 byte, so one Han character becomes three. The last row passes its length,
// since a plain literal would end at the leading NUL.
TEST(PercentEncode, EncodesAllButTheUnreservedCharacters) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"a&b=c", "a%26b%3Dc"},
      {"+%/?#", "%2B%25%2F%3F%23"},
      {"中", "%E4%B8%AD"},
      {std::string("\0\n\xFF", 3), "%00%0A%FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(eng::PercentEncode(c.text), c.expected);
  }
}

// One slash joins base and path whichever side brings it, and a base that already has a query is
// continued with &.
TEST(BuildUrl, JoinsBasePathAndQuery) {
  struct Case {
    std::string base;
    std::string path;
    eng::QueryParams query;
    std::string expected;
  } cases[] = {
      {"http://h:1", "/api/x", {}, "http://h:1/api/x"},
      {"http://h:1/", "/api/x", {}, "http://h:1/api/x"},
      {"http://h:1/", "api/x", {}, "http://h:1/api/x"},
      {"http://h:1", "api/x", {}, "http://h:1/api/x"},
      {"http://h:1/conf/", "", {}, "http://h:1/conf/"},
      {"http://h:1/conf/", "游戏/com.a.b.json", {}, "http://h:1/conf/%E6%B8%B8%E6%88%8F/com.a.b.json"},
      {"http://h:1", "/a b?#", {}, "http://h:1/a%20b%3F%23"},
      {"http://h", "/cb", {{"uctrackid", "x&type=1"}, {"type", "67"}}, "http://h/cb?uctrackid=x%26type%3D1&type=67"},
      {"http://h", "/cb", {{"k y", "v=w"}}, "http://h/cb?k%20y=v%3Dw"},
      {"http://h/cb?fixed=1", "", {{"n", "2"}}, "http://h/cb?fixed=1&n=2"},
      {"file:///opt/game/content/remote/", "demo/com.x.json", {}, "file:///opt/game/content/remote/demo/com.x.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base + " + " + c.path);
    EXPECT_EQ(eng::BuildUrl(c.base, c.path, c.query), c.expected);
  }
}

}  // namespace
