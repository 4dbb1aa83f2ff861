// The font chain opens its faces on demand: the Latin face at start, the CJK
// and Thai faces when a text first has one of their characters. A face the
// device lacks is logged once and falls back; one still on its way (a
// browser's download) falls back silently until it arrives.
#include "engine/render/font_library.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/render/line_breaker.h"
#include "engine/render/text_layout.h"

namespace eng {
namespace {

using State = FontLibrary::FaceState;
// Short names for the face indices, as they appear in the expected piece lists.
constexpr int L = FontLibrary::kLatin, C = FontLibrary::kCjk, T = FontLibrary::kThai;
// One character that needs the CJK face and one that needs the Thai face.
constexpr char32_t kHan = U'日', kThaiKoKai = U'ก';

// The installed faces, except families the test says are absent or on their way.
struct FakeFaces {
  // Installed means only that the fake does not interfere: the real lookup still runs, so these
  // tests need the Noto families on the machine.
  enum class Is { Installed, Absent, Coming };
  std::map<std::string, Is> families;
  // Counts regular and bold lookups together, so an expected 1 also rules out a second try for the
  // other weight.
  std::map<std::string, int> asked;  // lookups per family

  Is Of(std::string_view family) const {
    auto it = families.find(std::string(family));
    return it == families.end() ? Is::Installed : it->second;
  }
  // The callbacks hold a pointer to this object and read the map at call time. It must therefore
  // outlive the library using them, and a test can change a family's state halfway through.
  FontSource Source() {
    FontSource s;
    s.find = [this](std::string_view family, bool bold) -> std::optional<FontFace> {
      ++asked[std::string(family)];
      return Of(family) == Is::Installed ? FindFontFace(family, bold) : std::nullopt;
    };
    s.coming = [this](std::string_view family) { return Of(family) == Is::Coming; };
    return s;
  }
};

class FontLibraryTest : public ::testing::Test {
 protected:
  void Start(CjkVariant variant = CjkVariant::SC) {
    std::string error;
    ASSERT_TRUE(fonts_.Init(error, variant, faces_.Source())) << error;
  }
  // Lays the text out as the UI does; the face of each piece.
  std::vector<int> PieceFaces(std::string_view text) {
    TextParams p;
    p.pixelSize = 18;
    TextLayout layout;
    layout.Build(fonts_, breaker_, text, {}, p);
    // One entry per laid piece, not per character: a text that stays in one face comes out as a
    // single number.
    std::vector<int> out;
    for (const LaidPiece& piece : layout.Pieces()) out.push_back(piece.face);
    return out;
  }

  // Declared before the library, so it is destroyed after it and the callbacks never point at a
  // dead object.
  FakeFaces faces_;
  FontLibrary fonts_;
  LineBreaker breaker_;
};

TEST_F(FontLibraryTest, OnlyTheLatinFaceOpensAtStartAndEachOtherOnItsFirstCharacter) {
  Start();
  EXPECT_EQ(fonts_.State(L), State::Open);
  EXPECT_EQ(fonts_.State(C), State::Unopened);
  EXPECT_EQ(fonts_.State(T), State::Unopened);
  // Latin, Cyrillic, Vietnamese, digits and punctuation need no other face
  EXPECT_EQ(PieceFaces("Collect 1,250 coins! Привет, Tiếng Việt"), std::vector<int>{L});
  EXPECT_EQ(fonts_.State(C), State::Unopened);
  EXPECT_EQ(fonts_.State(T), State::Unopened);
  // Indexing adds a zero entry for a family never looked up, so 0 here means no lookup took place.
  EXPECT_EQ(faces_.asked["Noto Sans CJK SC"], 0);
  EXPECT_EQ(faces_.asked["Noto Sans Thai"], 0);

  // a Thai letter opens the Thai face and does not open the CJK face to look for it
  EXPECT_EQ(fonts_.FaceFor(kThaiKoKai, -1), T);
  EXPECT_EQ(fonts_.State(T), State::Open);
  EXPECT_EQ(fonts_.State(C), State::Unopened);

  EXPECT_EQ(PieceFaces("Level 日本"), (std::vector<int>{L, C}));
  EXPECT_EQ(fonts_.State(C), State::Open);
  EXPECT_EQ(fonts_.Face(C, false).family, "Noto Sans CJK SC");
  // Stored rather than written as a number, since the test does not fix how many lookups opening a
  // face takes.
  const int lookups = faces_.asked["Noto Sans CJK SC"];
  // The space between the words stays in the CJK piece instead of splitting it with a Latin one.
  EXPECT_EQ(PieceFaces("中文 日本"), std::vector<int>{C});
  EXPECT_EQ(faces_.asked["Noto Sans CJK SC"], lookups) << "an open face is not looked up again";
}

TEST_F(FontLibraryTest, AnAbsentFaceIsLoggedOnceAndItsCharactersFallBack) {
  faces_.families["Noto Sans Thai"] = FakeFaces::Is::Absent;
  Start();
  LogCapture log;
  // Three layouts, so that a repeated lookup or warning would show in the counts below.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PieceFaces("Gold ทอง"), std::vector<int>{L});
  EXPECT_EQ(fonts_.State(T), State::Missing);
  size_t lines = 0;
  for (const std::string& line : log.Texts(LogLevel::Warning))
    if (line.find("fonts missing: Noto Sans Thai") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(faces_.asked["Noto Sans Thai"], 1) << "an absent face is not looked for again";
  // the other faces are unaffected
  EXPECT_EQ(fonts_.FaceFor(kHan, -1), C);
}

TEST_F(FontLibraryTest, WithoutTheLatinFaceTheLibraryDoesNotStart) {
  // Latin is the one face opened at start, so its absence fails Init, and the error must name the
  // family.
  faces_.families["Noto Sans"] = FakeFaces::Is::Absent;
  std::string error;
  EXPECT_FALSE(fonts_.Init(error, CjkVariant::SC, faces_.Source()));
  EXPECT_NE(error.find("Noto Sans"), std::string::npos) << error;
}

TEST_F(FontLibraryTest, AFaceOnItsWayFallsBackQuietlyAndIsUsedOnceItArrives) {
  faces_.families["Noto Sans CJK JP"] = FakeFaces::Is::Coming;
  Start(CjkVariant::JP);
  // Starts after Init, so only lines logged by the layout and polling are seen.
  LogCapture log;
  EXPECT_EQ(PieceFaces("Lv 日本"), std::vector<int>{L});
  EXPECT_EQ(fonts_.State(C), State::Coming);
  EXPECT_EQ(fonts_.State(T), State::Unopened) << "the Thai face is not fetched to look for Chinese meanwhile";
  EXPECT_TRUE(fonts_.AnyComing());
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << log.Texts(LogLevel::Warning).front();

  const uint32_t before = fonts_.Generation();
  // Polling is what notices an arrival; it returns true only in the call that opens the face.
  EXPECT_FALSE(fonts_.Poll());
  EXPECT_EQ(fonts_.Generation(), before) << "nothing changed while it is still coming";

  faces_.families["Noto Sans CJK JP"] = FakeFaces::Is::Installed;
  EXPECT_TRUE(fonts_.Poll());
  EXPECT_NE(fonts_.Generation(), before) << "layouts made meanwhile are stale";
  EXPECT_EQ(fonts_.State(C), State::Open);
  EXPECT_EQ(PieceFaces("Lv 日本"), (std::vector<int>{L, C}));
  EXPECT_FALSE(fonts_.AnyComing());
}

TEST_F(FontLibraryTest, AFaceWhoseDownloadFailsIsLoggedOnceAndStaysFallenBack) {
  faces_.families["Noto Sans Thai"] = FakeFaces::Is::Coming;
  Start();
  LogCapture log;
  // FaceFor answers -1 when no face can serve the character yet; a layout of such text still comes
  // out as a Latin piece, as checked further down.
  EXPECT_EQ(fonts_.FaceFor(kThaiKoKai, -1), -1);
  faces_.families["Noto Sans Thai"] = FakeFaces::Is::Absent;
  const uint32_t before = fonts_.Generation();
  EXPECT_FALSE(fonts_.Poll());
  // A failed download makes Poll return false, because no face was gained, yet the generation
  // still moves. Code that watches only the return value would miss this change.
  EXPECT_NE(fonts_.Generation(), before);
  EXPECT_EQ(fonts_.State(T), State::Missing);
  // The failure is settled by the first poll; a second one must neither report nor log it again.
  EXPECT_FALSE(fonts_.Poll());
  EXPECT_EQ(PieceFaces("ทอง"), std::vector<int>{L});
  size_t lines = 0;
  for (const std::string& line : log.Texts(LogLevel::Warning))
    if (line.find("font Noto Sans Thai did not arrive") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1u);
}

TEST_F(FontLibraryTest, ALanguageChangeReplacesAnOpenCjkFaceAndLeavesAnUnopenedOneForLater) {
  Start();
  std::string error;
  // With no CJK face open, the change only records the variant: it succeeds without a lookup, and
  // the JP face opens at the first Han character.
  ASSERT_TRUE(fonts_.SetCjkVariant(CjkVariant::JP, error)) << error;
  EXPECT_EQ(fonts_.State(C), State::Unopened);
  EXPECT_EQ(faces_.asked["Noto Sans CJK JP"], 0);

  EXPECT_EQ(fonts_.FaceFor(kHan, -1), C);
  EXPECT_EQ(fonts_.Face(C, false).family, "Noto Sans CJK JP");
  // Opens a font of the JP face, so that the switch to KR happens while the old face has one open.
  ASSERT_NE(fonts_.Font(C, 20, true), nullptr);
  const uint32_t generation = fonts_.Generation();
  ASSERT_TRUE(fonts_.SetCjkVariant(CjkVariant::KR, error)) << error;
  EXPECT_EQ(fonts_.State(C), State::Open);
  EXPECT_EQ(fonts_.Face(C, false).family, "Noto Sans CJK KR");
  EXPECT_EQ(fonts_.Generation(), generation) << "one open CJK face for another keeps layouts right";
  EXPECT_NE(fonts_.Font(C, 20, true), nullptr);

  faces_.families["Noto Sans CJK TC"] = FakeFaces::Is::Absent;
  // An open face is replaced at once, so a missing family fails here and not at a later character.
  // The KR face is not kept as a substitute: the state becomes Missing and no font is handed out.
  EXPECT_FALSE(fonts_.SetCjkVariant(CjkVariant::TC, error));
  EXPECT_NE(error.find("Noto Sans CJK TC"), std::string::npos) << error;
  EXPECT_EQ(fonts_.State(C), State::Missing);
  EXPECT_EQ(fonts_.Font(C, 20, false), nullptr);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(FontLibraryTest, AFontNotAskedForIsClosedWhenIdleAndOpensAgainWhenAsked) {
  Start();
  ASSERT_NE(fonts_.Font(L, 30, false), nullptr);
  ASSERT_NE(fonts_.Font(L, 31, false), nullptr);
  ASSERT_EQ(fonts_.OpenFonts(), 2u);
  // Size 31 is touched after each tick and stays fresh, while size 30 ages. After ten ticks its
  // age is 10, which is not over the limit; the eleventh makes it 11 and it closes.
  for (int i = 0; i < 10; ++i) {
    fonts_.Tick();
    fonts_.Touch(L, 31, false, 0);  // still drawn
  }
  EXPECT_EQ(fonts_.CloseIdle(10), 0u) << "ten frames is not more than ten";
  fonts_.Tick();
  fonts_.Touch(L, 31, false, 0);
  EXPECT_EQ(fonts_.CloseIdle(10), 1u);
  EXPECT_EQ(fonts_.OpenFonts(), 1u) << "the touched size stays";
  // Touch only refreshes the age of a font that is open; Font and layouts are what open one.
  fonts_.Touch(L, 30, false, 0);  // touching a closed size does not open it
  EXPECT_EQ(fonts_.OpenFonts(), 1u);
  EXPECT_EQ(PieceFaces("Back again"), (std::vector<int>{L})) << "a closed size opens again on demand";
}

// Follows a face through its fonts: it closes when the last of them does, and either a draw or a
// layout brings it back.
TEST_F(FontLibraryTest, AnIdleCjkFaceClosesWithItsLastFontAndOpensAgainOnItsNextCharacter) {
  Start();
  ASSERT_EQ(PieceFaces("版本号"), std::vector<int>{C});
  ASSERT_NE(fonts_.Font(C, 20, false), nullptr);
  // Ages the fonts by a number of frames with nothing touched, then closes those idle for more
  // than 10.
  auto idle = [this](int frames) {
    for (int i = 0; i < frames; ++i) fonts_.Tick();
    fonts_.CloseIdle(10);
  };
  // A font of it still drawn keeps the face, however long nobody lays it out.
  for (int i = 0; i < 30; ++i) {
    fonts_.Tick();
    fonts_.Touch(C, 20, false, 0);
  }
  fonts_.CloseIdle(10);
  EXPECT_EQ(fonts_.State(C), State::Open);
  // The layout at 18 pixels was last used 30 ticks ago and closes; size 20 was touched every tick
  // and remains.
  EXPECT_EQ(fonts_.OpenFonts(), 1u) << "only the size laid out and not drawn closed";
  idle(11);
  EXPECT_EQ(fonts_.OpenFonts(), 0u);
  // Unopened, not Missing: the face was given up, not found absent, so it may be opened again.
  EXPECT_EQ(fonts_.State(C), State::Unopened) << "no font of it left: the face goes too";
  EXPECT_EQ(fonts_.State(L), State::Open) << "the Latin face stays";
  // Font opens the face as well as the size, so drawing a stored layout needs no new layout first.
  EXPECT_NE(fonts_.Font(C, 20, false), nullptr) << "a kept layout's face opens again when drawn";
  EXPECT_EQ(fonts_.State(C), State::Open);
  idle(11);
  EXPECT_EQ(fonts_.State(C), State::Unopened);
  EXPECT_EQ(PieceFaces("日本"), std::vector<int>{C}) << "and on its next character";
  // A face just opened for a layout is not closed before it has been idle.
  idle(5);
  // Five idle frames are within the limit of 10, so the face the last layout opened is still
  // there.
  EXPECT_EQ(fonts_.State(C), State::Open);
}

}  // namespace
}  // namespace eng
