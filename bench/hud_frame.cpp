// CPU per frame of the whole game loop on the factory scene with the HUD
// open and a window animating: the loop's input, update and late phases
// (GameSession::RunFrame) and the UI side of drawing (the layout the
// renderer asks for, batching the UI). The settings window is opened and
// closed in turn, so its open or close animation runs nearly all the time.
// "layouts_per_frame" counts how often the UI was laid out.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/game_runner.h"
#include "game_save.h"
#include "render_submission.h"
#include "core/launch.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui_system.h"
#include "ui/window_mgr.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr glm::ivec2 kScreen{750, 1334};
constexpr int32_t kFactory = 1;
constexpr int kWindowPeriod = 24;  // frames between opening and closing (the animation takes 18)

class HudFrame {
 public:
  HudFrame() {
    dir_ = std::filesystem::temp_directory_path() / fmt::format("factory-bench-hud-{0}", ::getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    {
      auto store = eng::PrefStore::Open(dir_ / "prefs.db");
      store->SetInt("agreeUserAgreement", 1);
      store->SetInt(fmt::format("Factory_DigLevel{0}", kFactory), 100);
      store->SetInt(fmt::format("Factory_DigCompleteLevel{0}", kFactory), 100);
      for (int32_t p = 1; p <= 10; ++p) store->SetInt(fmt::format("FLOOR_LEVEL_{0}_{1}", p, kFactory), 25);
      store->Commit();
    }
    session_ = benchsupport::StartHeadlessGame(dir_, error_);
    if (!session_) return;
    if (!game::Launch::Instance().Started()) {
      error_ = "the game did not reach the main state";
      return;
    }
    std::string error;
    if (!render_.Open(kScreen, error)) {
      error_ = "no off-screen renderer: " + error;
      return;
    }
    for (int i = 0; i < 60 * 20; ++i) Frame();  // pools and glyph runs reach their size
  }
  ~HudFrame() {
    render_.CloseRenderer();
    session_.reset();
    std::filesystem::remove_all(dir_);
  }
  const std::string& Error() const { return error_; }

  void Frame() {
    if (++frame_ % kWindowPeriod == 0) {
      game::WindowMgr& windows = game::WindowMgr::Instance();
      if (windows.IsOpen("SettingWindow"))
        windows.CloseWindow("SettingWindow");
      else
        windows.OpenWindow("SettingWindow");
    }
    session_->RunFrame(kFrame);
    // What the renderer does for the UI before drawing it.
    eng::UiSystem& ui = eng::GetUi();
    ui.LayoutIfStale(glm::vec2(kScreen), eng::Scene::Active());
    render_.DrawUi(ui);
  }

 private:
  std::filesystem::path dir_;
  // Declared first: its surface outlives the session (the drawers and the renderer go before it).
  benchsupport::RenderSubmission render_;
  std::unique_ptr<game::GameSession> session_;
  std::string error_;
  int64_t frame_ = 0;
};

HudFrame* g_hud = nullptr;

void BM_HudFrameCpu(benchmark::State& state) {
  if (!g_hud) g_hud = new HudFrame();
  HudFrame* hud = g_hud;
  if (!hud->Error().empty()) return state.SkipWithError(hud->Error().c_str());
  const uint64_t before = eng::GetUi().LayoutCount();
  int64_t frames = 0;
  for (auto _ : state) {
    hud->Frame();
    ++frames;
  }
  state.counters["layouts_per_frame"] =
      static_cast<double>(eng::GetUi().LayoutCount() - before) / static_cast<double>(frames > 0 ? frames : 1);
}
BENCHMARK(BM_HudFrameCpu)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunThenEnd(argc, argv, g_hud); }
