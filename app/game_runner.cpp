#include "app/game_runner.h"

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>

#include "app/content_location.h"
#include "app/component_types.h"
#include "app/startup_plan.h"
#include "core/co_delegator.h"
#include "core/game_state_mgr.h"
#include "core/launch.h"
#include "core/local_save.h"
#include "core/send.h"
#include "core/singleton.h"
#include "engine/anim/anim_world.h"
#include "engine/audio/audio_player.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/motion/tween_manager.h"
#include "engine/motion/tween_step.h"
#include "engine/platform/system_language.h"
#include "engine/render/game_display.h"
#include "engine/script/script_driver.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui_system.h"
#include "refdata/language_mgr.h"
#include "refdata/ref_data_mgr.h"
#if FACTORY_JAVA
#include "sdk/adapter_vivo_apk.h"
#endif
#include "sdk/platform_config.h"
#include "sdk/platform_manager.h"
#include "ui/window_mgr.h"

namespace game {
namespace {

std::atomic<bool> g_quitSignal{false};

extern "C" void OnQuitSignal(int) { g_quitSignal = true; }

void InstallQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

std::filesystem::path ExecutableDir() {
  char* base = SDL_GetBasePath();
  std::filesystem::path dir = base ? base : ".";
  SDL_free(base);
  return dir;
}

std::filesystem::path DefaultSaveDir() {
  char* pref = SDL_GetPrefPath("factory-game", "factory");
  std::filesystem::path dir = pref ? pref : ".";
  SDL_free(pref);
  return dir;
}

// The phone maker's adapter unless the command line, the environment (test
// harnesses), a script run or the settings ask for the log-only one. Its Java
// side starts in the background; the first frames never wait for it.
void InstallAdSdk(const GameOptions& opts) {
  const std::string choice = ChooseAdSdk(opts, std::getenv("FACTORY_AD_SDK"), PlatformConfig::Instance().AdSdk);
  if (choice == "base" && opts.adSdk.empty() && !opts.script.empty())
    eng::LogInfo("script run: the log-only ad SDK (--ad-sdk vivo for the phone maker's)");
  if (choice == "vivo") {
#if FACTORY_JAVA
    PlatformManager::Instance().SetAdapter(std::make_unique<AdapterVivoApk>());
#else
    // A build without the Java bridge (the browser) has no VM to run it in.
    eng::LogInfo("the phone maker's ad SDK needs the Java bridge, which this build leaves out: "
                 "the log-only one is used");
#endif
  } else if (choice != "base") {
    eng::LogWarning(fmt::format("unknown ad SDK \"{}\", the log-only one is used", choice));
  }
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Create(const GameOptions& opts, std::string& error) {
  std::unique_ptr<GameSession> s(new GameSession());
  eng::LogLevel level = eng::LogLevel::Info;
  eng::ParseLogLevel(opts.logLevel, level);
  eng::SetLogLevel(level);
  if (opts.seed) eng::SeedRandom(*opts.seed);
  if (!opts.lang.empty()) {
    int64_t code = 0;
    eng::SetSystemLanguageOverride(eng::ParseEnumInteger(opts.lang, code) ? static_cast<int32_t>(code)
                                                                          : eng::LanguageCodeFromLocale(opts.lang));
  }

  std::filesystem::path content = opts.contentDir;
  if (content.empty()) {
    auto found = FindGameContent(ExecutableDir());
    if (!found) {
      error = "the game's content folder was not found beside the program, in its installed data folder or in "
              "the source tree; pass --content DIR";
      return nullptr;
    }
    content = *found;
  }
  eng::SetContentRoot(content);
  eng::LogInfo("content: " + content.string());

  if (opts.clock == "fake") {
    const std::optional<eng::DateTime> start = eng::DateTime::ParseEnUs(opts.clockStart);
    s->fakeClock_ = std::make_shared<eng::FakeClock>(start ? *start : eng::SystemClock().UtcNow());
    eng::SetClock(s->fakeClock_);
  } else {
    eng::SetClock(nullptr);
  }

  std::filesystem::path saveDir = opts.saveDir.empty() ? DefaultSaveDir() : std::filesystem::path(opts.saveDir);
  s->saveFile_ = saveDir / "prefs.db";
  s->store_ = eng::PrefStore::Open(s->saveFile_);
  LocalSave::Bind(s->store_.get());

  RegisterComponentTypes();
  Launch& launch = Launch::Instance();
  SetIAPTypeOverride(opts.iapType);
  launch.SetPlan(MakeStartupPlan());
  s->launched_ = true;

  // Frames of a fixed length unless RunGame paces them for a window: a
  // download the start-up waits for lands in the same frame on any machine.
  s->loop_.SetUnpaced(true);
  GameSession* self = s.get();
  // On the desktop, leaving from the ad layer (refusing the privacy terms,
  // the back key) ends the frame loop as closing the window does.
  InstallAdSdk(opts);
  PlatformManager::Instance().Adapter().SetExitHandler([self] { self->loop_.RequestQuit(); });
  s->loop_.AddStep(eng::Phase::Dispatch, "clock", [self](const eng::Time& t) {
    if (self->fakeClock_) self->fakeClock_->Advance(t.UnscaledDelta());
    // Posted platform answers run in this phase and may change what is shown.
    eng::GetUi().Invalidate();
  });
  // This frame's pointer and back key, then the UI's presses and clicks.
  s->loop_.AddStep(eng::Phase::Input, "input", [](const eng::Time& t) {
    eng::GetInput().NewFrame();
    eng::GetUi().Update(eng::GetInput(), static_cast<float>(t.UnscaledDelta()));
  });
  s->loop_.AddStep(eng::Phase::Update, "scene", [](const eng::Time&) { eng::Scene::Active().Update(); });
  s->loop_.AddStep(eng::Phase::Update, "Launch", [](const eng::Time& t) { Launch::Instance().Tick(t); });
  // Tweens before the animation world, so triggers see the tweened positions.
  eng::AddTweenStep(s->loop_);
  eng::AddAnimStep(s->loop_);
  s->loop_.AddStep(eng::Phase::Routines, "CoDelegator", [](const eng::Time& t) { CoDelegator::Instance().Tick(t); });
  // Rectangles as the frame left them, for the renderer and the next raycast.
  s->loop_.AddStep(eng::Phase::Late, "ui layout", [](const eng::Time&) { eng::GetUi().Layout(); });
  s->loop_.AddStep(eng::Phase::Commit, "store", [](const eng::Time&) { LocalSave::Store().Commit(); });
  return s;
}

GameSession::~GameSession() {
  if (launched_ && !quit_) Quit();
  SingletonRegistry::ResetAll();
  RefDataMgr::ClearAll();
  eng::GetTweens().Clear();
  eng::Scene::Active().Clear();
  eng::GetInput().Reset();
  eng::GetUi().Reset();
  LocalSave::Bind(nullptr);
  store_.reset();
  eng::SetClock(nullptr);
  eng::SetSystemLanguageOverride(std::nullopt);
}

void GameSession::RunFrame(double dt) { loop_.RunFrame(dt); }

void GameSession::SetFocus(bool hasFocus) { Launch::Instance().OnApplicationFocus(hasFocus); }

void GameSession::Quit() {
  if (quit_) return;
  quit_ = true;
  Launch::Instance().OnApplicationQuit();
}

namespace {

// Draws the frame that has just run into an off-screen target (a window has
// drawn it in the frame's render step already).
void DrawOffscreen(eng::GameDisplay& display) {
  if (display.Surface().Kind() == eng::SurfaceKind::Offscreen) display.Render(eng::Scene::Active(), eng::GetUi());
}

// The steps of a script instead of the plain loop; the game quits after them.
int RunScript(GameSession& session, eng::GameDisplay* display, const std::string& file, std::ostream& out,
              std::ostream& err) {
  eng::ScriptHost host;
  host.runFrame = [&session, display](double dt) {
    if (display) display->PumpEvents();
    session.RunFrame(dt);
    if (display) display->Present();
  };
  if (display)
    host.screenshot = [display](const std::filesystem::path& file, std::string& error) {
      DrawOffscreen(*display);
      return display->SaveScreenshot(file.string(), error);
    };
  host.setFocus = [&session](bool hasFocus) { session.SetFocus(hasFocus); };
  // A bus message by its name, without arguments (the steps whose buttons
  // are not built yet: NextFactory, PreFactory...).
  host.message = [](const std::string& name, const std::vector<std::string>& args, std::string& why) {
    // "OpenWindow NAME" / "CloseWindow NAME": a window whose opening or
    // closing control is not built yet.
    if (name == "OpenWindow" || name == "CloseWindow") {
      if (args.size() != 1) {
        why = name + " takes the window's name";
        return false;
      }
      if (name == "OpenWindow") {
        WindowMgr::Instance().OpenWindow(args[0]);
      } else {
        WindowMgr::Instance().CloseWindow(args[0]);
      }
      return true;
    }
    SendType type{};
    if (!eng::TryParse(name, type)) {
      why = "no message named " + name;
      return false;
    }
    if (!args.empty()) {
      why = "messages from scripts take no arguments";
      return false;
    }
    Send::SendMsg(type);
    return true;
  };
  host.advanceClock = [&session](double seconds) {
    if (!session.Fake()) return false;
    session.Fake()->Advance(seconds);
    return true;
  };
  eng::ScriptDriver driver(host, out);
  const bool passed = driver.RunFile(file, err);
  session.Quit();
  out << fmt::format("factory: script {} {} after {} frames\n", file, passed ? "passed" : "failed",
                     session.Loop().GetTime().FrameCount());
  return passed ? 0 : 1;
}

// Chinese, Japanese and Korean share code points but not glyph shapes: the
// renderer takes the CJK face of the language being shown.
class CjkFaceFollower : public BusReceiver {
 public:
  explicit CjkFaceFollower(eng::GameDisplay& display) : display_(display) {
    Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &CjkFaceFollower::OnLangChange));
  }
  ~CjkFaceFollower() { Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(this, &CjkFaceFollower::OnLangChange)); }

 private:
  static eng::CjkVariant VariantOf(int32_t lang) {
    switch (lang) {
      case 22: return eng::CjkVariant::JP;
      case 23: return eng::CjkVariant::KR;
      case 41: return eng::CjkVariant::TC;
      default: return eng::CjkVariant::SC;
    }
  }
  void OnLangChange(const Objs&) {
    std::string error;
    if (!display_.GetRenderer().Text().SetCjkVariant(VariantOf(LanguageMgr::Instance().CurLang()), error))
      eng::LogError("CJK font switch failed: " + error);
  }
  eng::GameDisplay& display_;
};

// A window when a display exists (never with --headless), an off-screen
// target for --screenshot, otherwise none. Frames are drawn in the loop's
// render phase; focus and close go to the game's focus and quit paths.
bool ScriptTakesScreenshots(const std::string& file) {
  if (file.empty()) return false;
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  return eng::ScriptDriver::TakesScreenshots(text);
}

std::unique_ptr<eng::GameDisplay> OpenDisplay(const GameOptions& opts, GameSession& session, std::ostream& out) {
  const bool offscreen = !opts.screenshot.empty() ||
                         (ScriptTakesScreenshots(opts.script) && (opts.headless || !eng::DisplayAvailable()));
  if (!offscreen && (opts.headless || !eng::DisplayAvailable())) return nullptr;
  eng::SurfaceOptions so;
  so.kind = offscreen ? eng::SurfaceKind::Offscreen : eng::SurfaceKind::Window;
  so.size = {opts.width, opts.height};
  eng::DisplayHooks hooks;
  hooks.focus = [&session](bool hasFocus) { session.SetFocus(hasFocus); };
  hooks.quit = [&session] { session.Loop().RequestQuit(); };
  std::string error;
  auto display = eng::GameDisplay::Open(so, eng::GetInput(), std::move(hooks), error);
  if (!display) {
    out << "factory: " << (offscreen ? "no off-screen target" : "no window") << " (" << error << ")\n";
    return nullptr;
  }
  // A window draws every frame. An off-screen target is only looked at when
  // a picture is taken, so it draws then (DrawOffscreen): drawing nobody sees
  // made screenshot runs cost a software-rendered frame every 1/60 s of play.
  if (!offscreen) {
    eng::GameDisplay* d = display.get();
    session.Loop().AddStep(eng::Phase::Render, "render",
                           [d](const eng::Time&) { d->Render(eng::Scene::Active(), eng::GetUi()); });
  }
  return display;
}

}  // namespace

namespace {

// A played session (not a script): everything its frames use, on the heap, since in the browser
// the page drives the frames after RunGame has returned (eng::RunMainLoop).
struct PlayRun {
  GameOptions opts;
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<eng::GameDisplay> display;
  std::optional<CjkFaceFollower> cjk;
  bool window = false;
  int64_t frames = 0;
  int64_t ran = 0;
  int code = 0;
  std::chrono::steady_clock::time_point last;

  ~PlayRun() {
    cjk.reset();
    eng::GetAudio().Close();
  }

  // One turn of the loop; false when the session is over.
  bool Frame() {
    if ((frames != 0 && ran >= frames) || g_quitSignal || session->Loop().QuitRequested()) return false;
    if (display) display->PumpEvents();
    if (display && !display->Visible()) {
      display->WaitWhileHidden(250);  // minimised: no frames, no drawing, next to no CPU
      last = std::chrono::steady_clock::now();
      return true;
    }
    // A window runs on real time; headless and off-screen runs step exactly 1/60 s.
    const auto now = std::chrono::steady_clock::now();
    session->RunFrame(window ? std::chrono::duration<double>(now - last).count() : 1.0 / 60.0);
    last = now;
    ++ran;
    if (display && !opts.screenshot.empty() && ran == frames) {
      DrawOffscreen(*display);
      std::string error;
      if (!display->SaveScreenshot(opts.screenshot, error)) {
        *err << "factory: " << error << "\n";
        code = 1;
        return false;
      }
      *out << "factory: frame " << ran << " written to " << opts.screenshot << "\n";
    }
    if (display) display->Present();
    return true;
  }

  void Finish() {
    if (code != 0) return;
    if (g_quitSignal) *out << "factory: quit requested by signal\n";
    session->Quit();
    const auto& state = GameStateMgr::Instance();
    *out << fmt::format("factory: ran {} frames {} ({:.1f} s of game time)\n", ran,
                        window ? "in a window" : display ? "off-screen" : "headless",
                        session->Loop().GetTime().ScaledTime());
    *out << fmt::format("factory: game state {}, play {}\n", eng::ToString(state.curState),
                        BattleMgr::Instance().Playing() ? "running" : "not started");
    *out << fmt::format("factory: progress {} {}\n",
                        session->Store().Persistent() ? "saved to" : "kept in memory, not saved to",
                        session->SaveFile().string());
  }
};

}  // namespace

int RunGame(const GameOptions& opts, std::ostream& out, std::ostream& err) {
  std::string error;
  auto run = std::make_shared<PlayRun>();
  run->opts = opts;
  run->out = &out;
  run->err = &err;
  run->session = GameSession::Create(opts, error);
  if (!run->session) {
    err << "factory: " << error << "\n";
    return 1;
  }
  GameSession& session = *run->session;
  run->display = OpenDisplay(opts, session, out);
  if (!opts.screenshot.empty() && !run->display) return 1;
  if (run->display) run->cjk.emplace(*run->display);
  run->window = run->display && run->display->Surface().Kind() == eng::SurfaceKind::Window;
  // Sound only for a player at a window; other runs get the silent driver (closed with the run).
  eng::GetAudio().Open(/*silent=*/!run->window);
  // A window's frames follow real time; scripts, headless and off-screen runs
  // step fixed frames and wait for the work they depend on instead.
  session.Loop().SetUnpaced(!run->window || !opts.script.empty());
  InstallQuitSignals();
  if (!opts.script.empty()) return RunScript(session, run->display.get(), opts.script, out, err);
  // Without a frame count: until closed at a window, else a short bounded session (10 s of play).
  run->frames = opts.frames.value_or(run->window ? 0 : 600);
  if (!opts.screenshot.empty() && run->frames == 0) run->frames = 1;  // the shot needs a last frame
  run->last = std::chrono::steady_clock::now();
  auto code = std::make_shared<int>(0);
  eng::RunMainLoop([run] { return run->Frame(); },
                   [run, code]() mutable {
                     run->Finish();
                     *code = run->code;
                     run.reset();
                   });
  return *code;
}

}  // namespace game
