/*
 * Draws advertisements and an exit question on the SDK overlay when the Java side asks, and sends
 * the player's choice back. After Bind, requests arrive in Receive, which checks them and passes
 * them to the method that shows or removes something. The full-screen ad and the exit dialog each
 * keep a token that Answer returns when they close. Views are kept by id in views_ until a removal
 * request or the end of the host. Step has to be called with the frame time: without it the
 * countdown stands still, and closing an ad counts as not watched.
 */
#include "sdk/sdk_host.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "sdk/platform_config.h"
#include "sdk/platform_manager.h"

namespace game {
namespace {

namespace jni = eng::jni;

// A rectangle under parent, stretched between the anchors with the given
// pixel inset (reference pixels of the 750 x 1350 overlay).
eng::GameObject& Box(eng::GameObject& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 position, glm::vec2 size, eng::Color color) {
  eng::GameObject& go = parent.CreateChild(name);
  auto& rect = go.AddComponent<eng::RectTransform>();
  // With equal anchors the size is the box's own; with anchors apart it is added to the stretch.
  // Size {0, 0} between {0, 0} and {1, 1} therefore fills the parent, and the banner's {0, 120} is
  // full width and 120 high.
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  go.AddComponent<eng::Image>().color = color;
  return go;
}

eng::Text& Label(eng::GameObject& parent, const std::string& text, int32_t size, eng::Color color) {
  eng::GameObject& go = parent.CreateChild("Text");
  auto& rect = go.AddComponent<eng::RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  auto& label = go.AddComponent<eng::Text>();
  label.fontSize = size;
  label.alignment = eng::TextAnchor::MiddleCenter;
  label.color = color;
  // The text covers its whole parent, so it must not take touches itself; they are meant for the
  // button beneath.
  label.raycastTarget = false;
  label.SetText(text);
  return label;
}

eng::Button& ButtonBox(eng::GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, const std::string& text, eng::Color color) {
  eng::GameObject& go = Box(parent, name, anchor, anchor, position, size, color);
  Label(go, text, 30, eng::Color::White());
  return go.AddComponent<eng::Button>();
}

eng::GameObject* Overlay() { return PlatformManager::Instance().Overlay(); }

void Destroy(eng::WeakRef<eng::GameObject>& target) {
  if (eng::GameObject* go = target.Get()) go->Destroy();
  target.Reset();
}

// The index is tested first, so a request with too few arguments fails here instead of reading
// past the end.
bool Number(const std::vector<std::string>& texts, size_t index, int64_t& out) {
  return index < texts.size() && eng::ParseWholeNumber(texts[index], out);
}

const eng::Color kShade{0.02f, 0.03f, 0.06f, 0.92f};
const eng::Color kCard{0.16f, 0.2f, 0.32f, 1.0f};
const eng::Color kAccent{0.93f, 0.55f, 0.12f, 1.0f};
const eng::Color kGrey{0.35f, 0.38f, 0.45f, 1.0f};

}  // namespace

SdkHost::~SdkHost() {
  // The Java side lets go of the host before anything is destroyed, because the proxy's callback
  // holds a bare this pointer. A host that was never bound has nothing to undo there.
  if (proxy_) jni::CallStatic(kPlayerClass, "setHost", "(Leng/player/GameHost;)V", {jni::Null{}});
  Destroy(full_);
  Destroy(exit_);
  for (auto& [id, view] : views_) Destroy(view.go);
}

bool SdkHost::Bind(const PlatformConfig& settings) {
  // The callback captures this, so the host must stay at one address while bound. Delivery on the
  // main thread lets Receive work on scene objects directly.
  proxy_ = jni::Proxy::Create(
      kHostInterface, [this](const jni::ProxyCall& call) { Receive(call); }, jni::Delivery::MainThread);
  if (!proxy_) return false;
  // The settings go over before the host is registered. The braces make the latency a 64-bit value
  // for the J in the signature, and dividing by 100.0 keeps the fraction: 75 percent is sent as
  // 0.75.
  const bool configured =
      jni::CallStatic(kPlayerClass, "configure", "(JDII)V",
                      {int64_t{settings.SimLatencyMs}, settings.SimFillPercent / 100.0, settings.SimVideoSeconds,
                       settings.SimInterstitialSeconds})
          .ok;
  const bool hosted = jni::CallStatic(kPlayerClass, "setHost", "(Leng/player/GameHost;)V", {proxy_.Object()}).ok;
  // Both calls must succeed; otherwise the proxy is dropped, Bind returns false and the destructor
  // skips the Java call.
  if (!configured || !hosted) proxy_ = jni::Proxy();
  return static_cast<bool>(proxy_);
}

// Every argument comes from the other side: numbers are checked before use,
// anything unexpected is logged and dropped.
void SdkHost::Receive(const jni::ProxyCall& call) {
  // The conditions are tried in order, and a known method with a missing or malformed number also
  // ends in the warning. Lengths are held to 1 to 120 seconds: 0 becomes 1 and 500 becomes 120.
  int64_t id = 0;
  int64_t seconds = 0;
  const auto& t = call.texts;
  if (call.method == "showFullScreenAd" && Number(t, 0, id) && t.size() > 1 && Number(t, 2, seconds))
    ShowFullScreen(id, t[1], static_cast<int32_t>(std::clamp<int64_t>(seconds, 1, 120)));
  else if (call.method == "placeView" && Number(t, 0, id) && t.size() > 2)
    PlaceView(id, t[1], t[2]);
  else if (call.method == "removeView" && Number(t, 0, id))
    RemoveView(id);
  else if (call.method == "showExitDialog" && Number(t, 0, id))
    ShowExitDialog(id);
  else
    eng::LogWarning(fmt::format("ad SDK host: unexpected request {}", call.method));
}

void SdkHost::ShowFullScreen(int64_t token, const std::string& kind, int32_t seconds) {
  eng::GameObject* overlay = Overlay();
  if (!overlay || full_.Get()) {
    // One advertisement at a time: a second request is closed at once.
    Answer(token, false);
    return;
  }
  eng::GameObject& root = Box(*overlay, kFullScreenName, {0, 0}, {1, 1}, {0, 0}, {0, 0}, kShade);
  eng::GameObject& card = Box(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {640, 720}, kCard);
  eng::GameObject& title = Box(card, "Title", {0.5f, 1}, {0.5f, 1}, {0, -110}, {600, 120}, kCard);
  Label(title, kind == "reward" ? "激励视频广告" : "插屏广告", 44, eng::Color::White());
  eng::GameObject& body = Box(card, "Body", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 300}, kAccent);
  Label(body, "模拟广告\n(桌面版广告SDK)", 40, eng::Color::White());
  eng::GameObject& count = Box(card, "Countdown", {0.5f, 0}, {0.5f, 0}, {0, 90}, {600, 80}, kCard);
  countdown_ = eng::MakeWeak(Label(count, "", 34, eng::Color::White()));
  ButtonBox(root, kCloseName, {1, 1}, {-90, -70}, {150, 72}, "关闭", kGrey).onClick.AddListener([this] {
    CloseFullScreen();
  });
  full_ = eng::MakeWeak(root);
  // The token is kept until the ad closes, since CloseFullScreen needs it to tell the SDK which
  // request is being answered.
  fullToken_ = token;
  fullKind_ = kind;
  fullSeconds_ = seconds;
  UpdateCountdown();
}

void SdkHost::UpdateCountdown() {
  eng::Text* text = countdown_.Get();
  if (!text) return;
  // Rounded up, so 2.3 seconds left reads 3 and the display never says 0 while the reward is still
  // out of reach.
  if (fullSeconds_ > 0)
    text->SetText(fmt::format("{} 秒后可领取奖励", static_cast<int>(std::ceil(fullSeconds_))));
  else
    text->SetText(fullKind_ == "reward" ? "奖励已获得，请关闭广告" : "广告已结束");
}

void SdkHost::Step(double dt) {
  if (!full_.Get() || fullSeconds_ <= 0) return;
  // A negative dt counts as 0, so time cannot be added, and the result stops at 0: 0.01 left minus
  // a 0.016 frame gives 0. That last step also switches to the finished text; later calls return
  // above.
  fullSeconds_ = std::max(0.0, fullSeconds_ - std::max(0.0, dt));
  UpdateCountdown();
}

// The ad may be closed at any time, but the answer is yes only once the countdown has reached 0;
// with 12 seconds left it is no. Destroying clears full_, so a second press returns at once and
// the token is answered once.
void SdkHost::CloseFullScreen() {
  if (!full_.Get()) return;
  const bool watched = fullSeconds_ <= 0;
  Destroy(full_);
  countdown_.Reset();
  Answer(fullToken_, watched);
  fullToken_ = 0;
}

void SdkHost::PlaceView(int64_t viewId, const std::string& kind, const std::string& placement) {
  eng::GameObject* overlay = Overlay();
  // An id already in use keeps its first view; the repeated request is dropped.
  if (!overlay || views_.count(viewId)) return;
  View view{kind, placement, {}};
  // Any placement other than "bottom" is drawn in the centre, with a close button that the banner
  // does not have.
  if (placement == "bottom") {
    eng::GameObject& go = Box(*overlay, "BannerAd", {0, 0}, {1, 0}, {0, 60}, {0, 120}, kCard);
    Label(go, "横幅广告 · 模拟", 32, eng::Color::White());
    view.go = eng::MakeWeak(go);
  } else {
    eng::GameObject& go = Box(*overlay, "NativeAd", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {690, 360}, kCard);
    Label(go, "原生广告 · 模拟", 36, eng::Color::White());
    ButtonBox(go, kCloseName, {1, 1}, {-50, -40}, {72, 60}, "×", kGrey).onClick.AddListener([this, viewId] {
      CloseView(viewId);
    });
    view.go = eng::MakeWeak(go);
  }
  // Stored before the reordering below, which raises the ad first and the exit dialog second, so
  // the dialog ends on top when both are up.
  views_[viewId] = std::move(view);
  // A view that arrives while a full-screen ad or the exit dialog is up
  // stays below them.
  for (auto* top : {full_.Get(), exit_.Get()})
    if (top) top->GetTransform().SetAsLastSibling();
}

void SdkHost::RemoveView(int64_t viewId) {
  auto it = views_.find(viewId);
  if (it == views_.end()) return;
  Destroy(it->second.go);
  views_.erase(it);
}

// Only tells the Java side about the press. The view stays on screen and in views_ until a
// removeView request reaches RemoveView.
void SdkHost::CloseView(int64_t viewId) {
  if (!views_.count(viewId)) return;
  jni::CallStatic(kPlayerClass, "closeView", "(J)V", {viewId});
}

size_t SdkHost::ViewsAt(const std::string& placement) const {
  size_t n = 0;
  // The comparison and the live check combine to a bool that adds 0 or 1; an entry whose object
  // has been destroyed elsewhere is not counted.
  for (const auto& [id, view] : views_) n += view.placement == placement && view.go.Get();
  return n;
}

int64_t SdkHost::ViewOf(const std::string& kind) const {
  // The map is ordered by id, so the lowest matching id is the one returned.
  for (const auto& [id, view] : views_)
    if (view.kind == kind && view.go.Get()) return id;
  return 0;
}

void SdkHost::ShowExitDialog(int64_t token) {
  eng::GameObject* overlay = Overlay();
  // A second question while one is open is answered no straight away, leaving the open dialog and
  // its token alone.
  if (!overlay || exit_.Get()) {
    Answer(token, false);
    return;
  }
  eng::GameObject& root = Box(*overlay, kExitDialogName, {0, 0}, {1, 1}, {0, 0}, {0, 0}, kShade);
  eng::GameObject& card = Box(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 360}, kCard);
  eng::GameObject& question = Box(card, "Question", {0.5f, 1}, {0.5f, 1}, {0, -100}, {560, 120}, kCard);
  Label(question, "确定要退出游戏吗？", 40, eng::Color::White());
  ButtonBox(card, kConfirmName, {0.5f, 0}, {-140, 80}, {220, 90}, "退出", kAccent).onClick.AddListener([this] {
    AnswerExit(true);
  });
  ButtonBox(card, kCancelName, {0.5f, 0}, {140, 80}, {220, 90}, "取消", kGrey).onClick.AddListener([this] {
    AnswerExit(false);
  });
  exit_ = eng::MakeWeak(root);
  exitToken_ = token;
}

void SdkHost::AnswerExit(bool confirm) {
  if (!exit_.Get()) return;
  // Clearing exit_ here makes a further press on either button return above, so the token gets a
  // single answer.
  Destroy(exit_);
  Answer(exitToken_, confirm);
  exitToken_ = 0;
}

void SdkHost::Answer(int64_t token, bool yes) {
  // The signature "(JZ)V" fixes the argument types: a 64-bit token, then a boolean.
  jni::CallStatic(kPlayerClass, "answer", "(JZ)V", {token, yes});
}

}  // namespace game
