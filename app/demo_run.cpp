/*
 * Plays a bounded session of the real game with a bot and prints what came of it. RunDemo prepares
 * a temporary save, builds a GameSession on it, runs frames until the launch is over, then
 * alternates one session frame with one bot frame. The bot's results collect in a SimReport and
 * log lines in a capture; PrintSummary joins both with the live managers, so it has to run before
 * the session is destroyed and resets them.
 */
#include "app/demo_run.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "app/game_runner.h"
#include "core/game_state_mgr.h"
#include "core/launch.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "engine/audio/audio_player.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "refdata/tool_mgr.h"
#include "sim/bot_player.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed at the end.
class TempSave {
 public:
  TempSave() {
    std::string pattern = (fs::temp_directory_path() / "factory-demo-XXXXXX").string();
    // mkdtemp replaces the X characters inside pattern itself, so the string must be writable. On
    // failure dir_ stays empty, which RunDemo tests before going on.
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~TempSave() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

// The log lines worth showing a newcomer: start-up, tables, SDK, offline.
bool OfNote(const eng::LogLine& line) {
  if (line.level != eng::LogLevel::Info) return true;
  for (const char* part : {"RefDataMgr Init End", "SDK", "OffTime", "Main", "strategy"})
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

void PrintSummary(const SimReport& report, double minutes, const eng::LogCapture& capture, std::ostream& out) {
  const auto& mgr = FactoryMgr::Instance();
  const auto& tool = ToolMgr::Instance();
  out << fmt::format("demo: cash {}, income {} per second (world {})\n", tool.ACNum(CurrencyMgr::Instance().Gold()),
                     tool.ACNum(mgr.FactorysPerSecondIncome), mgr.CurWorldID());
  int opened = 0;
  for (const auto& [id, factory] : mgr.FactoryDic()) {
    int floors = 0;
    // Adds a bool per floor: levels 3, 1 and 0 count as 2 open floors. A factory with none is left
    // out of the list and of the opened total.
    for (const auto& [fid, floor] : factory->floorDic) floors += floor->Level() > 0;
    if (floors == 0) continue;
    ++opened;
    out << fmt::format("demo: factory {} ({}): {} of {} floors open, dug to level {}\n", id,
                       eng::ToString(factory->FactoryType), floors, factory->floorDic.size(),
                       factory->DigCompleteLevel());
  }
  out << fmt::format("demo: {} factories opened; bought {} floor levels, {} floors, {} dig presses; {} achievements\n",
                     opened, report.upgrades, report.unlocks, report.digs, report.achievements);
  int shown = 0;
  for (const auto& m : report.milestones) {
    if (++shown > 10) break;
    out << fmt::format("demo: at {:>8}  {}\n", ClockText(m.time), m.text);
  }
  int lines = 0;
  for (const auto& line : capture.Lines()) {
    if (!OfNote(line)) continue;
    // Counted after the filter, so lines that are passed over don't use up the six.
    if (++lines > 6) break;
    out << "demo: log: " << line.text << "\n";
  }
  out << fmt::format("demo: played {:.0f} minutes of game time; the temporary save is removed. At a desktop, ./play "
                     "starts the real game.\n",
                     minutes);
}

}  // namespace

int RunDemo(const GameOptions& opts, std::ostream& out, std::ostream& err) {
  out << "factory: DEMO SESSION - no display here, so the bot plays the real game headless on a temporary save\n";
  // Declared before the session and therefore destroyed after it: the folder goes only once the
  // session has released its store.
  TempSave save;
  if (save.Dir().empty()) {
    err << "factory: no temporary folder for the demo's save\n";
    return 1;
  }
  {
    // The demo player has accepted the privacy terms (a real first start asks).
    auto store = eng::PrefStore::Open(save.Dir() / "prefs.db");
    // The session opens the same prefs.db later, so the value is committed here and the store
    // leaves scope at the end of this block.
    store->SetInt("agreeUserAgreement", 1);
    store->Commit();
  }
  GameOptions demo = opts;
  demo.headless = true;
  demo.clock = "fake";
  demo.saveDir = save.Dir().string();
  demo.logLevel = "off";
  demo.script.clear();
  demo.screenshot.clear();
  // Without a seed from the caller, the random generator starts from the same point on each run.
  if (!demo.seed) demo.seed = 1;
  eng::LogCapture capture;
  std::string error;
  auto session = GameSession::Create(demo, error);
  if (!session) {
    err << "factory: " << error << "\n";
    return 1;
  }
  eng::GetAudio().Open(/*silent=*/true);
  // Closes the audio on the early return below as well as at the normal end, and before the
  // session goes, being declared after it.
  struct AudioClose {
    ~AudioClose() { eng::GetAudio().Close(); }
  } audioClose;
  const float dt = 1.0f / 60;
  // Allows at most 60 * 30 = 1800 frames, 30 seconds of game time, and stops as soon as the launch
  // reports it has started.
  for (int i = 0; i < 60 * 30 && !Launch::Instance().Started(); ++i) session->RunFrame(dt);
  if (!Launch::Instance().Started() || !BattleMgr::Instance().Playing()) {
    err << "factory: the demo's game did not start\n";
    return 1;
  }
  SimReport report;
  BotPlayer player(Strategy::Greedy, BotPlayerTimes{}, report);
  double now = 0;
  player.Start(now);
  // --frames shortens (or lengthens) the session: frames of play after start-up.
  const int64_t frames =
      opts.frames && *opts.frames > 0 ? *opts.frames : static_cast<int64_t>(kDemoMinutes) * 60 * 60;
  // With no positive --frames the limit is 20 * 60 * 60 = 72000 frames. The bot acts after the
  // session's frame and so sees the state that frame left.
  for (int64_t i = 0; i < frames && !player.Stopped() && !session->Loop().QuitRequested(); ++i) {
    session->RunFrame(dt);
    now += dt;
    player.Frame(dt, now);
  }
  player.Finish(now);
  session->Quit();
  PrintSummary(report, now / 60, capture, out);
  return 0;
}

}  // namespace game
