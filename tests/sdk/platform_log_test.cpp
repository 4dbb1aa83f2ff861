/*
 * Checks the bounded copy of the log that PlatformLog keeps. Lines written with eng::LogInfo enter
 * the copy through Collect, which stamps them, shortens long ones as Shorten does and drops the
 * oldest when the bytes or the number of lines exceed their bounds. The first cut also logs a
 * notice, which is a log line itself and so ends up in the copy as well.
 */
#include "sdk/platform_log.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "support/game_fixture.h"

namespace {

using game::PlatformLog;

class PlatformLogTest : public testsupport::GameFixture {
 protected:
  // The form a message has in the copy. The stamp is a fixed text, so a test using this must not
  // let the game clock move on.
  static std::string Entry(const std::string& message) { return "[10:00:00]:" + message + "\n"; }
  size_t Notices() const {
    size_t n = 0;
    for (const auto& line : log.Lines()) n += line.find("log copy: lines are cut to") != std::string::npos ? 1 : 0;
    return n;
  }

  PlatformLog log;
};

TEST_F(PlatformLogTest, AMessageIsKeptWholeUpToTheBoundAndCutBetweenCharactersBeyondIt) {
  const std::string han = "广";  // three bytes
  struct Case {
    std::string message;
    std::string kept;
  };
  const std::string bound(PlatformLog::kMaxLineBytes, 'a');
  // The bound falls inside the third multi-byte character: all of it goes.
  const std::string split = std::string(PlatformLog::kMaxLineBytes - 4, 'b') + han + han;
  // A message of exactly the bound stays as it is; one byte more is cut and counted. In the split
  // row, with a bound of N, the letters and the first character fill N - 4 + 3 = N - 1 bytes. The
  // one byte left cannot hold the next character, so its three bytes are dropped and reported as
  // +3.
  const Case cases[] = {
      {"short", "short"},
      {"", ""},
      {bound, bound},
      {bound + "x", bound + "…(+1 bytes)"},
      {split, std::string(PlatformLog::kMaxLineBytes - 4, 'b') + han + "…(+3 bytes)"},
      {std::string(900 * 1024, 'c'), std::string(PlatformLog::kMaxLineBytes, 'c') +
                                         fmt::format("…(+{} bytes)", 900 * 1024 - PlatformLog::kMaxLineBytes)},
  };
  for (const auto& c : cases) {
    const std::string kept = PlatformLog::Shorten(c.message);
    EXPECT_EQ(kept, c.kept) << c.message.size() << " bytes";
    // The suffix takes 12 bytes besides its number, as the ellipsis alone is three in UTF-8. That
    // leaves 20 digits, enough for any 64-bit count.
    EXPECT_LE(kept.size(), PlatformLog::kMaxLineBytes + 32);
  }
}

TEST_F(PlatformLogTest, HugeLinesKeepTheCopyWithinItsBytesAndAreAnnouncedOnce) {
  // A placement logging a long strategy, many times over: far more than the
  // copy's bytes when kept whole.
  const std::string strategy(64 * 1024, 's');
  for (int frame = 0; frame < 1500; ++frame) {
    eng::LogInfo("广告场景:home,策略:" + strategy);
    eng::LogInfo("a short line");
    log.Collect();
    ASSERT_LE(log.Bytes(), PlatformLog::kMaxBytes);
    ASSERT_LE(log.Lines().size(), PlatformLog::kMaxLines);
  }
  size_t bytes = 0;
  for (const auto& line : log.Lines()) {
    bytes += line.size();
    // The 32 bytes allowed for the suffix, plus room for the 11-byte stamp and the newline.
    EXPECT_LE(line.size(), PlatformLog::kMaxLineBytes + 64);
  }
  // Bytes() has to match the stored lines, stamps and newlines included; a drift here would make
  // the bound drop too much or too little.
  EXPECT_EQ(bytes, log.Bytes());
  EXPECT_EQ(log.Lines().back(), Entry("a short line")) << "the newest lines are kept";
  EXPECT_GT(log.Bytes(), PlatformLog::kMaxBytes / 2) << "old lines go only as far as the bound needs";
  // The notice was logged once, after the first cut; by now it has been
  // dropped from the copy as old, but it was collected exactly once.
  PlatformLog fresh;
  eng::LogInfo(strategy);
  {
    eng::LogCapture cap;
    fresh.Collect();
    fresh.Collect();
    EXPECT_EQ(cap.Count(eng::LogLevel::Warning,
                        fmt::format("log copy: lines are cut to {} bytes and only the newest {} KiB are kept",
                                    PlatformLog::kMaxLineBytes, PlatformLog::kMaxBytes / 1024)),
              1u);
    eng::LogInfo(strategy);
    fresh.Collect();
  }
  EXPECT_EQ(fresh.Lines().size(), 3u) << "the cut line, the notice, the second cut line";
  EXPECT_NE(fresh.Lines()[1].find("log copy: lines are cut to"), std::string::npos);
}

TEST_F(PlatformLogTest, ShortLinesKeepTheNewestCountWithoutANotice) {
  for (size_t i = 0; i < PlatformLog::kMaxLines + 5; ++i) eng::LogInfo(fmt::format("line {}", i));
  log.Collect();
  log.Collect();
  ASSERT_EQ(log.Lines().size(), PlatformLog::kMaxLines);
  EXPECT_EQ(log.Lines().front(), Entry("line 5"));
  EXPECT_EQ(log.Lines().back(), Entry(fmt::format("line {}", PlatformLog::kMaxLines + 4)));
  EXPECT_EQ(Notices(), 0u);
}

}  // namespace
