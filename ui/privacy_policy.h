#pragma once
// The buttons of the SDK overlay's privacy screens.
//
// PrivacyPolicy sits on the first-start dialog ("FirstStartTip"): the user
// agreement and privacy policy links, agree (stores the agreement and
// removes the dialog) and disagree (leaves the game). A close button is
// honoured when a template has one, but the shipped dialog has none: a
// player who closed it without answering would wait on the loading screen
// for ever.
//
// AgreementPage sits on the user agreement ("UserAgreement"): its close
// button removes the page and leaves the dialog beneath it.
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace game {

class PrivacyPolicy : public eng::Component {
 public:
  static constexpr const char* kUserAgreement = "BG/btnUserAgreement";
  static constexpr const char* kPrivacyPolicy = "BG/btnPrivacyPolicy";
  static constexpr const char* kAgree = "BG/btnAgree";
  static constexpr const char* kDisagree = "BG/btnDisagree";
  static constexpr const char* kClose = "BG/btnClose";

  void Awake() override;
};

class AgreementPage : public eng::Component {
 public:
  static constexpr const char* kClose = "btnClose";

  void Awake() override;
};

}  // namespace game
