#pragma once
// What the game draws for the phone maker's ad SDK, on the SDK overlay: the
// full-screen advertisement (a countdown and a close button), banner and
// native advertisement views, and the exit confirmation. The SDK asks
// through its host interface (a Java proxy whose calls arrive on the main
// thread); the player's answers go back to it, each at most once.
//
// On the desktop the SDK is a simulation; its settings (latency, fill rate,
// ad lengths) are handed over here too.
#include <cstdint>
#include <map>
#include <string>

#include "engine/jni/java_bridge.h"
#include "engine/scene/weak_ref.h"

namespace eng {
class GameObject;
class Text;
class Button;
}  // namespace eng

namespace game {

struct PlatformConfig;

class SdkHost {
 public:
  static constexpr const char* kPlayerClass = "eng.player.GamePlayer";
  static constexpr const char* kHostInterface = "eng.player.GameHost";
  // Names of what the host draws, under the overlay.
  static constexpr const char* kFullScreenName = "SimulatedAd";
  static constexpr const char* kCloseName = "Close";
  static constexpr const char* kExitDialogName = "ExitConfirm";
  static constexpr const char* kConfirmName = "Confirm";
  static constexpr const char* kCancelName = "Cancel";

  SdkHost() = default;
  ~SdkHost();
  SdkHost(const SdkHost&) = delete;
  SdkHost& operator=(const SdkHost&) = delete;

  // Registers with the Java side; false (logged) when it cannot.
  bool Bind(const PlatformConfig& settings);
  // The SDK will ask something of the host (a view placed or removed from
  // its UI thread): frame loops off real time wait for it.
  void ExpectRequest() { proxy_.ExpectCall(); }
  // Counts the full-screen advertisement down (game frames).
  void Step(double dt);

  // ---- for tests and the log: what is on screen ----
  bool FullScreenShown() const { return full_.Get() != nullptr; }
  double SecondsLeft() const { return fullSeconds_; }
  const std::string& FullScreenKind() const { return fullKind_; }
  // Views on screen, by placement ("bottom", "center").
  size_t ViewsAt(const std::string& placement) const;
  bool ExitDialogShown() const { return exit_.Get() != nullptr; }
  // The player's buttons.
  void CloseFullScreen();
  void CloseView(int64_t viewId);
  // The first view of a kind on screen ("banner", "native"); 0 when none.
  int64_t ViewOf(const std::string& kind) const;
  void AnswerExit(bool confirm);

 private:
  struct View {
    std::string kind;
    std::string placement;
    eng::WeakRef<eng::GameObject> go;
  };

  void Receive(const eng::jni::ProxyCall& call);
  void ShowFullScreen(int64_t token, const std::string& kind, int32_t seconds);
  void PlaceView(int64_t viewId, const std::string& kind, const std::string& placement);
  void RemoveView(int64_t viewId);
  void ShowExitDialog(int64_t token);
  void Answer(int64_t token, bool yes);
  void UpdateCountdown();

  eng::jni::Proxy proxy_;
  eng::WeakRef<eng::GameObject> full_;
  eng::WeakRef<eng::Text> countdown_;
  int64_t fullToken_ = 0;
  std::string fullKind_;
  double fullSeconds_ = 0;
  eng::WeakRef<eng::GameObject> exit_;
  int64_t exitToken_ = 0;
  std::map<int64_t, View> views_;
};

}  // namespace game
