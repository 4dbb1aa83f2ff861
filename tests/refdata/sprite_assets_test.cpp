// The shipped content carries a sprite for every icon name the game can ask
// for, and every sprite stays inside what the SVG loader can draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/routine.h"
#include "refdata/ref_data_mgr.h"
#include "refdata_fixture.h"

namespace game {
namespace {

using testing::RefDataTest;

constexpr std::string_view kAtlas = "UI";

// The path has no file extension: "coin_02" becomes "Atlas/UI/coin_02".
std::string SpritePath(std::string_view name) { return "Atlas/" + std::string(kAtlas) + "/" + std::string(name); }

// Collects one text column from a table's registry, given as a member pointer such as
// &RefCEO::Icon. It reads whatever cacheMap holds at that moment, so the tables have to be loaded
// first.
template <class Row>
std::vector<std::string> Column(std::string Row::*field) {
  std::vector<std::string> names;
  for (const auto& [key, row] : Row::cacheMap) names.push_back((*row).*field);
  return names;
}

// Names that don't resolve to a sprite under the process's content root.
std::vector<std::string> Missing(const std::vector<std::string>& names) {
  std::vector<std::string> missing;
  for (const auto& name : names) {
    // The quotes make an empty icon cell visible in the failure text, where it would otherwise
    // leave nothing to see.
    if (!eng::GetContent().Resolve(SpritePath(name), eng::AssetKind::Sprite)) missing.push_back("\"" + name + "\"");
  }
  return missing;
}

// An empty list gives an empty string. The tests compare against that instead of a count, so a
// failure prints the offending names themselves.
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

// Loads the shipped tables into the registries before each test. It needs no TearDown of its own,
// as the base class already clears the registries and the content root.
class ShippedSpritesTest : public RefDataTest {
 protected:
  void SetUp() override {
    RefDataTest::SetUp();
    // Has to follow the base SetUp, which points the content root at an empty temporary folder.
    eng::SetContentRoot(FACTORY_CONTENT_DIR);
    eng::RoutineHost host;
    auto handle = host.Start(RefDataMgr::Instance().Init());
    for (uint64_t frame = 1; frame <= 100 && host.IsRunning(handle); ++frame) host.Tick(frame, 0.02, 0.02);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on half-loaded
    // tables.
    ASSERT_FALSE(host.IsRunning(handle)) << "table loading did not finish";
  }
};

TEST_F(ShippedSpritesTest, EveryIconColumnOfTheTablesNamesAnExistingSprite) {
  struct IconColumn {
    const char* table;
    std::vector<std::string> names;
  };
  const std::vector<IconColumn> columns = {
      {"boost IconStr", Column(&RefBoost::IconStr)},
      {"ceo Icon", Column(&RefCEO::Icon)},
      {"upgrade Icon", Column(&RefUpgrade::Icon)},
      {"tipguide IconStr", Column(&RefTipGuide::IconStr)},
      {"factorymachine IconStr", Column(&RefFactoryMachine::IconStr)},
  };
  for (const auto& column : columns) {
    SCOPED_TRACE(column.table);
    // An empty table would pass vacuously; the shipped ones all have rows.
    EXPECT_FALSE(column.names.empty());
    EXPECT_EQ(Join(Missing(column.names)), "");
  }
}

TEST_F(ShippedSpritesTest, EverySpriteTheGameCodeNamesExists) {
  // These names are listed by hand and not read from a table, so a new one has to be added here to
  // be covered.
  std::vector<std::string> names = {
      "coin_02", "coin_34", "diamond", "ads06", "chest_16", "iconBouns", "iconNews", "tip!03", "energy", "Bonus_5B",
      "UI_btn_sound_on", "UI_btn_sound_off", "sound03", "sound03_off", "virateOn", "virateOff",
  };
  // Adds diamond_13 to diamond_18.
  for (int pack = 13; pack <= 18; ++pack) names.push_back("diamond_" + std::to_string(pack));
  // A floor can be prestiged as many times as its position, so up to ten.
  for (int level = 1; level <= 10; ++level) names.push_back("ranking" + std::to_string(level));
  EXPECT_EQ(Join(Missing(names)), "");
}

// What SDL2_image's SVG renderer draws: plain shapes with presentation
// attributes. It silently skips text, styles, references and effects, so an
// icon using them would show up blank or wrong rather than fail.
std::vector<std::string> SubsetProblems(const std::string& svg) {
  // Elements are held to a list of what is allowed, attributes to a list of what is not. An
  // unknown element is therefore reported, while an unknown attribute passes.
  static const std::set<std::string> kAllowed = {"svg",     "g",        "defs",     "path",           "rect", "circle",
                                                 "ellipse", "line",     "polyline", "polygon", "linearGradient", "stop"};
  // A letter has to follow the '<', so closing tags, the XML declaration and comment openers are
  // not taken for elements.
  static const std::regex kTag(R"(<([A-Za-z][A-Za-z0-9:_-]*))");
  // The leading space keeps xlink:href from being reported a second time as href, because a colon
  // stands before that part.
  static const std::regex kBadAttr(R"(\s(style|class|href|xlink:href|filter|mask|clip-path)\s*=)");
  // Width and height are matched as a pair, so "0 0 128 256" is refused, as is an origin other
  // than 0 0. The pattern itself contains )" and would end a plain raw string early, hence the re
  // delimiter.
  static const std::regex kViewBox(R"re(<svg\b[^>]*\sviewBox\s*=\s*"0 0 (128 128|256 256)")re");
  std::vector<std::string> problems;
  // Walks over every match, so an element used twice is listed twice. Elements come first, then
  // attributes, then the viewBox, and the expected strings in the test below depend on that order.
  for (std::sregex_iterator it(svg.begin(), svg.end(), kTag), end; it != end; ++it) {
    if (!kAllowed.count((*it)[1].str())) problems.push_back("element <" + (*it)[1].str() + ">");
  }
  for (std::sregex_iterator it(svg.begin(), svg.end(), kBadAttr), end; it != end; ++it) {
    problems.push_back("attribute " + (*it)[1].str());
  }
  if (!std::regex_search(svg, kViewBox)) problems.push_back("no 128 or 256 square viewBox");
  return problems;
}

TEST(SvgSubsetTest, FlagsWhatTheLoaderCannotDraw) {
  struct Case {
    const char* svg;
    std::string problems;
  };
  // The first two cases are accepted and the rest each break a rule. The <use> case shows one tag
  // reported both for its element and for its attribute. The svg delimiter is needed because
  // "url(#f)" puts )" inside the text.
  const std::vector<Case> cases = {
      {R"svg(<svg viewBox="0 0 128 128"><g><circle r="4" fill="#FFC800"/></g></svg>)svg", ""},
      {R"svg(<svg viewBox="0 0 256 256"><path d="M0,0 L4,4" stroke="#000"/></svg>)svg", ""},
      {R"svg(<svg viewBox="0 0 128 128"><text x="1">5</text></svg>)svg", "element <text>"},
      {R"svg(<svg viewBox="0 0 128 128"><use href="#a"/></svg>)svg", "element <use>, attribute href"},
      {R"svg(<svg viewBox="0 0 128 128"><rect style="fill:red" class="x"/></svg>)svg", "attribute style, attribute class"},
      {R"svg(<svg viewBox="0 0 128 128"><circle filter="url(#f)"/></svg>)svg", "attribute filter"},
      {R"svg(<svg viewBox="0 0 64 64"><circle r="4"/></svg>)svg", "no 128 or 256 square viewBox"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svg);
    EXPECT_EQ(Join(SubsetProblems(c.svg)), c.problems);
  }
}

TEST(SvgSubsetTest, EveryShippedSpriteStaysInsideTheLoaderSubset) {
  const std::filesystem::path atlas = std::filesystem::path(FACTORY_CONTENT_DIR) / "Atlas";
  // Asserted first because the directory iterator throws on a folder that does not exist.
  ASSERT_TRUE(std::filesystem::is_directory(atlas));
  int checked = 0;
  // Takes in every subfolder of Atlas, not just the one that kAtlas names.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(atlas)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(entry.path().lexically_relative(atlas).string());
    EXPECT_EQ(Join(SubsetProblems(text.str())), "");
    ++checked;
  }
  // Without this the test would pass on a folder that holds no SVG at all.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace game
