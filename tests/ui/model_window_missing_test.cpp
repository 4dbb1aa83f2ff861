// A window template that lacks controls: each window names every missing
// path once and still works with what it has.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "economy/upgrade_info.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "model_windows/achievement_window.h"
#include "model_windows/ceo_window.h"
#include "model_windows/upgrade_window.h"
#include "model_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Removes the children named `name` anywhere below node.
void Strip(json& node, const std::string& name) {
  // A leaf ends the recursion here. The check also keeps the document unchanged, since operator[]
  // would add an empty "children" member to a node without one.
  if (!node.contains("children")) return;
  json& children = node["children"];
  for (auto it = children.begin(); it != children.end();) {
    if (it->value("name", "") == name) {
      // erase returns the element after the removed one, so the iterator is not advanced again;
      // with two matches side by side, the second would otherwise be skipped. Everything below a
      // removed child goes with it.
      it = children.erase(it);
    } else {
      Strip(*it, name);
      ++it;
    }
  }
}

// Gives each test its own content root in the temporary folder, so templates can be cut down
// without touching the shipped ones. Everything a test does not change is linked, and only the
// files directly in ui are real copies.
class MissingControlTest : public uitest::ModelWindowTest {
 protected:
  void SetUp() override {
    ModelWindowTest::SetUp();
    // The process id keeps test processes that run side by side out of each other's folder.
    root_ = fs::temp_directory_path() / ("model-windows-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "ui");
    const fs::path shipped = FACTORY_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "ui") fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "ui")) {
      // Files are copied because WriteStripped writes over them; through a link, that would change
      // the shipped template.
      const fs::path to = root_ / "ui" / entry.path().filename();
      if (entry.is_directory())
        fs::create_directory_symlink(entry.path(), to);
      else
        fs::copy_file(entry.path(), to);
    }
  }
  void TearDown() override {
    ModelWindowTest::TearDown();
    // remove_all deletes the links themselves and does not follow them, so the shipped content
    // stays.
    fs::remove_all(root_);
  }
  // Call it before opening the window. It reads the file it also writes, so a second call for the
  // same window strips further from what the first one left.
  void WriteStripped(const std::string& window, const std::vector<std::string>& names) {
    const fs::path file = root_ / "ui" / ("Win_" + window + ".prefab.json");
    json doc;
    {
      // The inner scope closes the input before the same file is opened for writing, which empties
      // it.
      std::ifstream in(file);
      in >> doc;
    }
    for (const std::string& name : names) Strip(doc, name);
    std::ofstream(file) << doc.dump(1);
    eng::SetContentRoot(root_.string());
    // Drops templates loaded earlier, so the next opening reads the stripped file.
    eng::TemplateLibrary::Get().Clear();
  }
  fs::path root_;
};

TEST_F(MissingControlTest, TheResearchWindowNamesEachMissingControlOnceAndStillSells) {
  AddWorld(100, 1);
  game::FactoryMgr::Instance().SetCurWorldID(100);
  AddUpgrade(1, 100, game::UpgradeType::Common, "Lead Floors", 100, 1);
  AddUpgrade(2, 100, game::UpgradeType::Common, "Fast Belts", 100, 1);
  game::UpgradeMgr::Instance().InitDic();
  game::CurrencyMgr::Instance().SetGold(1000);
  // "Tabs" is lacking once per window, "btnFree" and "Total" once in each row. With two rows, a
  // warning per row would be counted twice.
  WriteStripped("UpgradeWindow", {"Tabs", "btnFree", "Total"});
  eng::LogCapture cap;
  game::WindowMgr::Instance().OpenWindow<game::UpgradeWindow>();
  Seconds(0.35);
  game::UpgradeWindow* w = game::UpgradeWindow::Instance();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->RowCount(), 2u);
  w->ShowType(game::UpgradeType::Common);
  // With 10 cash neither upgrade, at a base cost of 100, can be paid for, which takes the rows
  // through the code for the free offer while its button is missing.
  game::CurrencyMgr::Instance().SetGold(10);  // the free offer has no button
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning, "UpgradeWindow: no control Root/BG/Tabs/btnCommon"), 1u);
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning, "UpgradeWindow: no control Root/BG/Tabs/btnEpic"), 1u);
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning, "UpgradeWindow Row: no control btnFree"), 1u) << "once, not per row";
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning, "UpgradeWindow Row: no control Total"), 1u);
  game::CurrencyMgr::Instance().SetGold(1000);
  // Rows count from 0, so Row(1) is the second upgrade, the one looked up as 2 below. The purchase
  // takes 1000 - 814 = 186.
  ASSERT_TRUE(Driver().Click(w->Row(1).go->Path() + "/btnBuy").ok);
  EXPECT_EQ(game::FindUpgrade(2)->Lv(), 1) << "the rest of the window works";
  EXPECT_NEAR(game::CurrencyMgr::Instance().Gold(), 814, 1e-6);
}

// The other windows: what each lacks, and the lines it names once.
TEST_F(MissingControlTest, EveryModelWindowNamesItsMissingControls) {
  struct Case {
    const char* window;
    std::vector<std::string> strip;
    std::vector<std::string> lines;
  };
  // Removing a control removes its children too, so the lines also name paths such as
  // btnHire/Label that were never stripped by name.
  const Case cases[] = {
      {"CEOWindow", {"btnHire"},
       {"CEOWindow: no control Root/BG/btnHire", "CEOWindow: no control Root/BG/btnHire/Label"}},
      {"CEOUpgradeWindow", {"btnFree", "Skills"},
       {"CEOUpgradeWindow: no control Root/BG/btnFree", "CEOUpgradeWindow: no control Root/BG/Skills"}},
      {"AchievementWindow", {"Complete", "Done"},
       {"AchievementWindow: no control Root/Complete", "AchievementWindow: no control Root/Complete/Panel/btnOK",
        "AchievementWindow Row: no control Done"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    WriteStripped(c.window, c.strip);
    // A new capture for each window keeps the counts of one case out of the next.
    eng::LogCapture cap;
    game::WindowMgr::Instance().OpenWindow(c.window);
    Seconds(0.35);
    EXPECT_TRUE(game::WindowMgr::Instance().IsOpen(c.window)) << "opens without them";
    for (const std::string& line : c.lines) EXPECT_EQ(cap.Count(eng::LogLevel::Warning, line), 1u) << line;
  }
}

}  // namespace
