// Texts that change while the game plays (a growing amount, a countdown):
// split, laid out and drawn again, and their new runs rasterised into the
// atlas in place of runs no longer drawn, without allocating once the kept
// lists and the atlas's entries have grown; and a large saved amount
// written from a buffer of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "alloc_counter.h"
#include "core/local_save.h"
#include "core/number_format.h"
#include "engine/render/offscreen_fixture.h"
#include "engine/render/renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/store/pref_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

namespace fs = std::filesystem;

// An income line as the HUD shows it: the amount in a colour of its own
// (written into a kept string).
void IncomeLine(std::string& out, long long amount) {
  out.clear();
  fmt::format_to(std::back_inserter(out),
                 "Income <color=#FFCC00>{0}</color> per <color=#FFCC00><color=#FFCC00>second</color></color>", amount);
}

TEST(SteadyRichTextTest, SplittingIntoKeptPartsAllocatesNothingAndReadsAsTheRuns) {
  eng::RichTextParts parts;
  std::string text;
  IncomeLine(text, 1000000000000);
  eng::SplitRichText(text, parts);
  for (long long amount = 1000000000001; amount < 1000000000010; ++amount) {
    IncomeLine(text, amount);
    const std::vector<eng::TextRun> runs = eng::ParseRichText(text);
    benchsupport::AllocationScope scope;
    eng::SplitRichText(text, parts);
    EXPECT_EQ(scope.Count(), 0);
    // The parts are the runs: uncoloured text between the spans, the two
    // adjacent stretches in the same colour one span.
    ASSERT_EQ(runs.size(), 4u);
    ASSERT_EQ(parts.spans.size(), 2u);
    EXPECT_EQ(parts.plain, runs[0].text + runs[1].text + runs[2].text + runs[3].text);
    EXPECT_EQ(parts.plain.substr(parts.spans[0].begin, parts.spans[0].end - parts.spans[0].begin), runs[1].text);
    EXPECT_EQ(runs[1].text, std::to_string(amount));
    EXPECT_EQ(parts.plain.substr(parts.spans[1].begin), "second");
    EXPECT_EQ(parts.spans[1].color, *runs[3].color);
  }
}

class SteadyTextDrawTest : public eng::test::OffscreenTest {
 protected:
  void SetUp() override {
    OpenSurface({320, 120});
    renderer_ = std::make_unique<eng::Renderer>();
    std::string error;
    ASSERT_TRUE(renderer_->Init(error)) << error;
    canvas_ = &scene_.CreateObject("Canvas");
    canvas_->AddComponent<eng::RectTransform>();
    canvas_->AddComponent<eng::Canvas>();
    canvas_->AddComponent<eng::CanvasScaler>().uiScaleMode = eng::ScaleMode::ConstantPixelSize;
    eng::GameObject& box = canvas_->CreateChild("Income");
    auto& rt = box.AddComponent<eng::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({320, 120});
    text_ = &box.AddComponent<eng::Text>();
    text_->fontSize = 20;
    text_->color = {1, 1, 1, 1};
  }
  void TearDown() override {
    renderer_.reset();
    scene_.Clear();
    OffscreenTest::TearDown();
  }
  void DrawFrame(long long amount) {
    IncomeLine(line_, amount);
    text_->SetText(line_);
    renderer_->DrawFrame(*surface_, scene_, ui_);
  }

  eng::Scene scene_;
  eng::UiSystem ui_;
  std::unique_ptr<eng::Renderer> renderer_;
  eng::GameObject* canvas_ = nullptr;
  eng::Text* text_ = nullptr;
  std::string line_;
};

TEST_F(SteadyTextDrawTest, AnAmountThatChangesEveryFrameDrawsWithoutAllocating) {
  // Every frame a new amount: a new run for the atlas. Runs idle for the
  // renderer's idle time are let go every 120 frames; their entries carry
  // the runs that come after them.
  constexpr long long kFirst = 1000000000000;
  const int warm = static_cast<int>(eng::TextRenderer::kIdleFrames) + 3 * 120;
  long long amount = kFirst;
  for (int i = 0; i < warm; ++i) DrawFrame(amount++);
  const uint64_t renderedBefore = renderer_->Stats().text.rendered;
  benchsupport::AllocationScope scope;
  for (int i = 0; i < 2 * 120; ++i) DrawFrame(amount++);
  EXPECT_EQ(scope.Count(), 0);
  // Those frames did rasterise their new amounts (one may be skipped on the
  // frame the pages fill up).
  EXPECT_GE(renderer_->Stats().text.rendered - renderedBefore, 230u);
  EXPECT_LE(renderer_->Stats().text.runs, eng::TextRenderer::kIdleFrames + 2 * 120 + 8);
}

TEST(SteadyAmountSaveTest, ALargeAmountIsSavedFromABufferOfItsOwn) {
  const fs::path dir = fs::temp_directory_path() / ("steady-amount-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    auto store = eng::PrefStore::Open(dir / "prefs.db");
    ASSERT_TRUE(store->Persistent());
    game::LocalSave::Bind(store.get());
    // A world's cash late in the game: hundreds of digits.
    auto save = [&](int round) {
      game::LocalSave::SetAmount("Factory_FACTORY_COIN_KEY_WORLD_LATE", 1.5e300 + round * 1e285);
      game::LocalSave::SetAmount("Factory_FACTORY_COIN_KEY_WORLD_EARLY", 12345.0 + round);
      return store->Commit();
    };
    ASSERT_EQ(save(0), eng::PrefStore::CommitResult::Written);
    ASSERT_EQ(save(1), eng::PrefStore::CommitResult::Written);
    benchsupport::AllocationScope scope;
    for (int round = 2; round < 6; ++round) EXPECT_EQ(save(round), eng::PrefStore::CommitResult::Written);
    EXPECT_EQ(scope.Count(), 0);
    game::LocalSave::Bind(nullptr);
  }
  auto reader = eng::PrefStore::Open(dir / "prefs.db");
  const std::string late = reader->GetString("Factory_FACTORY_COIN_KEY_WORLD_LATE", "");
  EXPECT_EQ(late, game::FormatNumber(1.5e300 + 5 * 1e285, "0"));
  EXPECT_EQ(late.size(), 301u);
  EXPECT_EQ(late.substr(0, 16), "1500000000000010");  // 15 digits, then zeros
  EXPECT_EQ(reader->GetString("Factory_FACTORY_COIN_KEY_WORLD_EARLY", ""), "12350");
  reader.reset();
  fs::remove_all(dir);
}

}  // namespace
