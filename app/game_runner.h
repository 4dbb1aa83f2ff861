#pragma once
// One running game: the store, the content, the start-up object and the
// frame loop, wired together. The executable runs one; tests run one headless
// and drive its frames.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/core/frame_loop.h"

namespace eng {
class PrefStore;
class FakeClock;
}  // namespace eng

namespace game {

class GameSession {
 public:
  // Null with the reason in error when the game cannot start (no content).
  static std::unique_ptr<GameSession> Create(const GameOptions& opts, std::string& error);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // One frame of dt seconds; a fake clock advances by the same time.
  void RunFrame(double dt = 1.0 / 60.0);
  void SetFocus(bool hasFocus);
  // The quit path: offline accounting paused, everything saved.
  void Quit();

  eng::FrameLoop& Loop() { return loop_; }
  eng::PrefStore& Store() { return *store_; }
  const std::filesystem::path& SaveFile() const { return saveFile_; }
  eng::FakeClock* Fake() const { return fakeClock_.get(); }

 private:
  GameSession() = default;
  std::unique_ptr<eng::PrefStore> store_;
  std::shared_ptr<eng::FakeClock> fakeClock_;
  std::filesystem::path saveFile_;
  eng::FrameLoop loop_;
  bool launched_ = false;
  bool quit_ = false;
};

// Runs the game as the executable does; returns the process exit code.
int RunGame(const GameOptions& opts, std::ostream& out, std::ostream& err);

}  // namespace game
