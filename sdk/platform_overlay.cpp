// The platform layer's screen overlay and what goes on it: the privacy
// dialog, the user agreement, short tips and the hidden log viewer.
#include <fmt/format.h>

#include "core/co_delegator.h"
#include "core/local_save.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "sdk/platform_config.h"
#include "sdk/platform_manager.h"
#include "sdk/sdk_keys.h"

namespace game {
namespace {

// The search resumes behind the inserted text, so a value that itself contains the searched text
// is not replaced again and cannot loop. A match at 3 replaced by 5 characters continues at 8. The
// searched text must not be empty, since an empty one is found at every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// An object that is already gone gives null here and only the reference is cleared, so calling
// this twice is harmless.
void Remove(eng::WeakRef<eng::GameObject>& target) {
  if (eng::GameObject* go = target.Get()) go->Destroy();
  target.Reset();
}

}  // namespace

void PlatformManager::OnAwake() {
  Owner().MarkPersistent();
  // Above every game window, scaled like them from a 750 x 1350 reference.
  eng::GameObject& overlay = Owner().CreateChild("SDKCanvas");
  overlay.AddComponent<eng::RectTransform>();
  overlay.AddComponent<eng::Canvas>().sortingOrder = 32767;
  auto& scaler = overlay.AddComponent<eng::CanvasScaler>();
  scaler.uiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {750.0f, 1350.0f};
  canvas_ = eng::WeakRef<eng::GameObject>(&overlay, overlay.Life());
}

// Null, with the error logged, when the template cannot be made, so callers check the result. If
// the overlay itself is gone, the object is created without a parent.
eng::GameObject* PlatformManager::OnOverlay(const char* logical) {
  eng::GameObject* overlay = canvas_.Get();
  eng::GameObject* go = eng::Instantiate(logical, overlay ? &overlay->GetTransform() : nullptr);
  if (!go) eng::LogError(fmt::format("SDK template missing: {}", logical));
  return go;
}

void PlatformManager::showFirstStartTip(eng::GameObject*) {
  if (!adapter->needPrivacyAgreement()) {
    eng::LogInfo("不需要隐私协议");
    // Stored even though nobody was asked, so other readers of the key see the terms as settled.
    // The dialog then stays away on later starts too, even if the adapter begins to require it.
    LocalSave::Set(keys::AgreeUserAgreement, 1);
    return;
  }
  if (LocalSave::Get(keys::AgreeUserAgreement) == 1) {
    eng::LogInfo("已经同意隐私协议");
    return;
  }
  eng::LogInfo("显示隐私协议");
  if (eng::GameObject* go = OnOverlay(kFirstStartTip)) dialog_ = eng::WeakRef<eng::GameObject>(go, go->Life());
}

void PlatformManager::agreeAgreement() {
  LocalSave::Set(keys::AgreeUserAgreement, 1);
  Remove(dialog_);
}

// The key is left as it was, so a player who refuses is asked again at the next start.
void PlatformManager::disagreeAgreement() {
  adapter->exitGame();
  Remove(dialog_);
}

void PlatformManager::closeAgreementDialog() { Remove(dialog_); }

void PlatformManager::ShowUserAgreement() {
  eng::GameObject* go = OnOverlay(kUserAgreement);
  if (!go) return;
  eng::GameObject* textGo = go->Find(kAgreementTextPath);
  eng::Text* text = textGo ? textGo->GetComponent<eng::Text>() : nullptr;
  if (!text) {
    eng::LogError(fmt::format("{} has no text at {}", kUserAgreement, kAgreementTextPath));
    return;
  }
  const PlatformConfig& settings = adapter->config();
  std::string body = text->GetText();
  // The closing brace is part of each search text: without it, "{OperatingCompany" would also
  // match the start of the Email and Addr placeholders and spoil them.
  ReplaceAll(body, "{OperatingCompany}", settings.OperatingCompany);
  ReplaceAll(body, "{OperatingCompanyEmail}", settings.OperatingCompanyEmail);
  ReplaceAll(body, "{OperatingCompanyAddr}", settings.OperatingCompanyAddr);
  text->SetText(body);
}

void PlatformManager::ShowPrivacyPolicy() {
  const std::string url = adapter->getPrivacyUrl();
  if (url.empty()) {
    eng::LogWarning("no privacy policy address on this device");
    return;
  }
  adapter->openUrl(url);
}

void PlatformManager::showTip(const std::string& msg) {
  eng::GameObject* go = OnOverlay(kADTip);
  if (!go) return;
  if (eng::Text* text = go->GetComponentInChildren<eng::Text>(true)) text->SetText(msg);
  // Each tip has its own object and its own timer, so two tips shown within 3 seconds overlap and
  // neither cuts the other short.
  CoDelegator::Start(RemoveAfter(eng::WeakRef<eng::GameObject>(go, go->Life()), 3.0), "ADTip");
}

// The reference is taken by value because the routine outlives the caller's statement; a C++
// reference to that temporary would dangle after the wait.
eng::Routine PlatformManager::RemoveAfter(eng::WeakRef<eng::GameObject> target, double seconds) {
  co_await eng::WaitSeconds{seconds};
  Remove(target);
}

void PlatformManager::openLogView() {
  if (!logGo) {
    eng::GameObject* go = OnOverlay(kLog);
    if (!go) return;
    // Kept before the list is looked up: a template without a list still opens, and later calls
    // reuse this viewer instead of making another.
    logGo = eng::WeakRef<eng::GameObject>(go, go->Life());
    eng::GameObject* list = go->Find(kLogScrollPath);
    if (eng::ScrollRect* scroll = list ? list->GetComponent<eng::ScrollRect>() : nullptr)
      logScroll = eng::MakeWeak(*scroll);
    else
      eng::LogError(fmt::format("{} has no list at {}", kLog, kLogScrollPath));
  }
  logGo.Get()->SetActive(true);
}

}  // namespace game
