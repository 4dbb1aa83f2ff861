/*
 * Connects the buttons of the agreement screens as they wake: the dialog's taps go to the platform
 * manager, while the page destroys its own object.
 */
#include "ui/privacy_policy.h"

#include <functional>

#include "sdk/platform_manager.h"
#include "ui/util_ui.h"

namespace game {

namespace {

// A path without a button yields nullptr, which AddListener ignores, so an optional button such as
// kClose needs no check.
void OnClick(eng::GameObject& root, const char* path, std::function<void()> action) {
  Util::AddListener(Util::GetChildControl<eng::Button>(&root, path), std::move(action));
}

}  // namespace

void PrivacyPolicy::Awake() {
  OnClick(Owner(), kUserAgreement, [] { PlatformManager::Instance().ShowUserAgreement(); });
  OnClick(Owner(), kPrivacyPolicy, [] { PlatformManager::Instance().ShowPrivacyPolicy(); });
  OnClick(Owner(), kAgree, [] { PlatformManager::Instance().agreeAgreement(); });
  OnClick(Owner(), kDisagree, [] { PlatformManager::Instance().disagreeAgreement(); });
  OnClick(Owner(), kClose, [] { PlatformManager::Instance().closeAgreementDialog(); });
}

void AgreementPage::Awake() {
  OnClick(Owner(), kClose, [self = eng::MakeWeak(Owner())] {
    if (eng::GameObject* page = self.Get()) page->Destroy();
  });
}

}  // namespace game
