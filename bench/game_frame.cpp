// The running game's own frame, every phase of the frame loop as the program
// runs it (time, dispatch, input and UI, update, routines, late layout,
// commit), on the shipped content at a full well factory with the HUD up:
// headless, and drawn off-screen every frame (llvmpipe) as a window draws.
// Reports the CPU per frame, the heap allocations per steady frame and the
// resident memory after 1, 2,400 and 4,000 frames and at the end of a long
// drawn run (it must stay flat), and the most heap in use seen.
//
// What still allocates is the interval advertisement, every 30 s of play
// (about 300 allocations over the six frames it takes, headless or drawn):
// its placement routine and callbacks, the Java bridge's calls, arguments
// and proxies to the simulated ad SDK and back, the SDK host's overlay view
// built and destroyed, and its log lines. Every other frame allocates nothing.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "alloc_counter.h"
#include "app/game_runner.h"
#include "core/launch.h"
#include "engine/core/heap_release.h"
#include "engine/input/input.h"
#include "engine/render/game_display.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "game_save.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Frames run before the measured ones (after the main state is reached).
constexpr int kWarmFrames = 60 * 30;

// Resident memory split as /proc/self/smaps_rollup has it: anonymous pages
// (heaps, the driver's render targets and textures) and pages of mapped files
// (program and library code, above all the software renderer's compiler).
struct ResidentSplit {
  double anonMB = 0, fileMB = 0;
};

ResidentSplit ResidentSplitNow() {
  ResidentSplit split;
  FILE* f = std::fopen("/proc/self/smaps_rollup", "r");
  if (!f) return split;
  char line[256];
  long rss = 0, anon = 0;
  while (std::fgets(line, sizeof line, f)) {
    long kb = 0;
    if (std::sscanf(line, "Rss: %ld kB", &kb) == 1) rss = kb;
    if (std::sscanf(line, "Anonymous: %ld kB", &kb) == 1) anon = kb;
  }
  std::fclose(f);
  split.anonMB = static_cast<double>(anon) / 1024.0;
  split.fileMB = static_cast<double>(rss - anon) / 1024.0;
  return split;
}

// Blocks in use, in the heap and in mappings of their own (large blocks).
double HeapInUseMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

class RunningGame {
 public:
  explicit RunningGame(bool drawn) {
    dir_ = std::filesystem::temp_directory_path() / fmt::format("factory-bench-game-{0}", ::getpid());
    benchsupport::WriteFullFactorySave(dir_, 1);
    game::GameOptions opts;
    opts.headless = !drawn;
    opts.contentDir = FACTORY_CONTENT_DIR;
    opts.saveDir = dir_.string();
    opts.clock = "fake";
    opts.seed = 1;
    opts.logLevel = "off";
    session_ = game::GameSession::Create(opts, error_);
    if (!session_) return;
    session_->Loop().SetUnpaced(true);
    if (drawn) {
      eng::SurfaceOptions so;
      so.kind = eng::SurfaceKind::Offscreen;
      so.size = {750, 1334};
      // GAME_FRAME_SIZE=1080x2400: another canvas (a tall phone's).
      if (const char* size = std::getenv("GAME_FRAME_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 4096 && h <= 4096) so.size = {w, h};
      }
      display_ = eng::GameDisplay::Open(so, eng::GetInput(), {}, error_);
      if (!display_) return;
    }
    Frame();
    rssFirstFrame_ = eng::ResidentMegabytes();
    for (int i = 0; i < 600 && !game::Launch::Instance().Started(); ++i) Frame();
    if (!game::Launch::Instance().Started()) {
      error_ = "the game did not reach the main state";
      return;
    }
    // Long enough for every pool (products, pop-ups, tweens, glyph runs) to
    // reach its size. RSS_TRACE=1 prints the resident memory on the way.
    for (int i = 0; i < kWarmFrames; ++i) {
      Frame();
      if (std::getenv("RSS_TRACE") && i % 200 == 0) Trace(i);
    }
  }
  void Trace(int frame) const {
    const ResidentSplit split = ResidentSplitNow();
    std::fprintf(stderr, "frame %d rss %.1f MB (anonymous %.1f, files %.1f), heap in use %.1f MB", frame,
                 eng::ResidentMegabytes(), split.anonMB, split.fileMB, HeapInUseMegabytes());
    if (display_) {
      const eng::RenderStats stats = display_->GetRenderer().Stats();
      std::fprintf(stderr, ", text pages %d (%zu runs), open fonts %zu, sprite textures %zu (%.1f MB)",
                   stats.text.pages, stats.text.runs, stats.openFonts, stats.sprites.textures,
                   static_cast<double>(stats.sprites.bytes) / (1024.0 * 1024.0));
    }
    std::fprintf(stderr, "\n");
  }
  ~RunningGame() {
    if (session_) session_->Quit();
    display_.reset();
    session_.reset();
    std::filesystem::remove_all(dir_);
  }
  const std::string& Error() const { return error_; }
  double RssFirstFrame() const { return rssFirstFrame_; }
  void Frame() {
    session_->RunFrame(kFrame);
    if (display_) {
      display_->Render(eng::Scene::Active(), eng::GetUi());
      display_->Present();
    }
    ++frames_;
    if (frames_ == 2400) rss2400_ = eng::ResidentMegabytes();
    if (frames_ == 4000) rss4000_ = eng::ResidentMegabytes();
    if (frames_ % 100 == 0) heapMax_ = std::max(heapMax_, HeapInUseMegabytes());
  }
  // Resident memory after the 2,400th and 4,000th frame since the start.
  double Rss2400() const { return rss2400_; }
  double Rss4000() const { return rss4000_; }
  // The most heap in use seen (every 100 frames).
  double HeapMax() const { return heapMax_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<game::GameSession> session_;
  std::unique_ptr<eng::GameDisplay> display_;
  std::string error_;
  double rssFirstFrame_ = 0;
  double rss2400_ = 0, rss4000_ = 0, heapMax_ = 0;
  int64_t frames_ = 0;
};

// One game per process: the game's managers are singletons.
RunningGame* g_game = nullptr;
bool g_gameDrawn = false;

RunningGame* Game(benchmark::State& state, bool drawn) {
  if (g_game && g_gameDrawn != drawn) {
    state.SkipWithError("one game per process: pick this benchmark with --benchmark_filter");
    return nullptr;
  }
  if (!g_game) {
    g_game = new RunningGame(drawn);
    g_gameDrawn = drawn;
  }
  if (!g_game->Error().empty()) {
    state.SkipWithError(g_game->Error().c_str());
    return nullptr;
  }
  return g_game;
}

void SteadyFrame(benchmark::State& state, bool drawn) {
  RunningGame* game = Game(state, drawn);
  if (!game) return;
  const double rssBefore = eng::ResidentMegabytes();
  int64_t allocations = 0, frames = 0;
  // GAME_ALLOC_TRACE=N: the call stacks of the first N allocations of each frame.
  const char* trace = std::getenv("GAME_ALLOC_TRACE");
  // GAME_ALLOC_FRAMES=1: the number and allocation count of each frame that allocated.
  const bool listFrames = std::getenv("GAME_ALLOC_FRAMES") != nullptr;
  for (auto _ : state) {
    if (trace) benchsupport::TraceNextAllocations(std::atoi(trace));
    benchsupport::AllocationScope scope;
    game->Frame();
    allocations += scope.Count();
    if (listFrames && scope.Count() > 0) std::fprintf(stderr, "frame %lld: %lld allocations\n", static_cast<long long>(frames), static_cast<long long>(scope.Count()));
    ++frames;
    if (std::getenv("RSS_TRACE") && frames % 200 == 0) game->Trace(kWarmFrames + static_cast<int>(frames));
  }
  if (trace) benchsupport::TraceNextAllocations(0);  // not the teardown's
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["rss_first_frame_MB"] = game->RssFirstFrame();
  state.counters["rss_start_MB"] = rssBefore;
  state.counters["rss_end_MB"] = eng::ResidentMegabytes();
  const ResidentSplit split = ResidentSplitNow();
  state.counters["rss_end_anon_MB"] = split.anonMB;
  state.counters["rss_end_files_MB"] = split.fileMB;
  state.counters["heap_in_use_MB"] = HeapInUseMegabytes();
  state.counters["heap_in_use_max_MB"] = game->HeapMax();
  state.counters["rss_frame_2400_MB"] = game->Rss2400();
  state.counters["rss_frame_4000_MB"] = game->Rss4000();
}

// Run one of them per process (--benchmark_filter), as tools/bench does: a
// game's singletons cannot be started twice with different displays.
void BM_GameFrameHeadless(benchmark::State& state) { SteadyFrame(state, false); }
BENCHMARK(BM_GameFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60);

void BM_GameFrameDrawn(benchmark::State& state) { SteadyFrame(state, true); }
BENCHMARK(BM_GameFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(60 * 40);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunThenEnd(argc, argv, g_game); }
