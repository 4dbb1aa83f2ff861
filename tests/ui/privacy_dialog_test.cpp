// The first-start privacy dialog and the user agreement, played with taps
// that go through the real UI raycast: agreeing lets the start-up go on,
// disagreeing leaves the game, the links open the agreement page and the
// policy address.
#include <gtest/gtest.h>

#include <optional>

#include "core/local_save.h"
#include "engine/core/log.h"
#include "sdk/adapter_base.h"
#include "sdk/platform_config.h"
#include "sdk/platform_manager.h"
#include "sdk/sdk_keys.h"
#include "window_fixture.h"

namespace {

// Stands in for the platform and only records: leaving the game raises a counter instead of ending
// the test process, and opened addresses are kept as strings.
class PolicyAdapter : public game::AdapterBase {
 public:
  int exits = 0;
  std::vector<std::string> opened;
  PolicyAdapter() {
    // The handler captures this, so the adapter must stay at its address; moving the unique_ptr
    // that owns it does not change that.
    SetExitHandler([this] { ++exits; });
  }
  std::string getPrivacyUrl() const override { return "https://factory-studio.example/privacy?app=F10001"; }
  void openUrl(std::string_view url) override { opened.emplace_back(url); }
};

// Each test begins with the first-start dialog already requested. The log capture is a member, so
// it also holds what was logged during SetUp.
class PrivacyDialogTest : public uitest::WindowTest {
 protected:
  static constexpr const char* kDialog = "SDKCanvas/FirstStartTip";

  void SetUp() override {
    WindowTest::SetUp();
    auto owned = std::make_unique<PolicyAdapter>();
    // Kept before ownership passes to the platform manager, so tests can still read the records.
    // The adapter has to be in place before the dialog is requested.
    adapter = owned.get();
    game::PlatformManager::Instance().SetAdapter(std::move(owned));
    game::PlatformManager::Instance().showFirstStartTip();
    Frames(1);
  }
  // Made after SetUp: the driver keeps a copy of the host as it is then.
  eng::ScriptDriver& Driver() {
    if (!driver_) driver_.emplace(host, out);
    return *driver_;
  }
  bool Shown(const char* path) { return Driver().AssertActive(path, true).ok; }
  int Agreement() { return game::LocalSave::Get(game::keys::AgreeUserAgreement); }
  // The start-up shows itself only through this log line, the current game version, which is
  // written at Error level although nothing has failed.
  bool StartUpWentOn() { return cap.ContainsSubstring(eng::LogLevel::Error, "当前游戏版本号:"); }

  PolicyAdapter* adapter = nullptr;
  std::optional<eng::ScriptDriver> driver_;
  eng::LogCapture cap;
};

TEST_F(PrivacyDialogTest, AgreeingStoresTheAgreementRemovesTheDialogAndLetsTheStartUpGoOn) {
  ASSERT_TRUE(Shown(kDialog));
  game::CoDelegator::Start(game::PlatformManager::Instance().waitAgreement(), "waitAgreement");
  Seconds(2);
  EXPECT_FALSE(StartUpWentOn()) << "the game waits on the dialog";
  ASSERT_TRUE(Driver().Click("SDKCanvas/FirstStartTip/BG/btnAgree").ok);
  EXPECT_EQ(Agreement(), 1);
  EXPECT_FALSE(Shown(kDialog));
  // The waiting coroutine is given 0.6 s to notice the stored agreement; it need not go on in the
  // same frame as the click.
  Seconds(0.6);
  EXPECT_TRUE(StartUpWentOn());
  EXPECT_EQ(adapter->exits, 0);
}

TEST_F(PrivacyDialogTest, DisagreeingLeavesTheGame) {
  ASSERT_TRUE(Driver().Click("SDKCanvas/FirstStartTip/BG/btnDisagree").ok);
  EXPECT_EQ(adapter->exits, 1);
  // Refusing stores nothing, so the agreement keeps its value of 0.
  EXPECT_EQ(Agreement(), 0);
  EXPECT_FALSE(Shown(kDialog));
}

TEST_F(PrivacyDialogTest, TheAgreementPageShowsTheOperatorAndClosesBackToTheDialog) {
  ASSERT_TRUE(Driver().Click("SDKCanvas/FirstStartTip/BG/btnUserAgreement").ok);
  ASSERT_TRUE(Shown("SDKCanvas/UserAgreement"));
  const auto body = Driver().TextOf("SDKCanvas/UserAgreement/Scroll View/Viewport/Content/Content");
  ASSERT_TRUE(body.has_value());
  const auto& settings = game::PlatformConfig::Instance();
  for (const std::string& value :
       {settings.OperatingCompany, settings.OperatingCompanyEmail, settings.OperatingCompanyAddr}) {
    // Checked first because find of an empty string succeeds in any text, and an unset value would
    // pass unnoticed.
    EXPECT_FALSE(value.empty());
    EXPECT_NE(body->find(value), std::string::npos) << value;
  }
  // No placeholder may be left over in the text, not even one for a value that the loop does not
  // check.
  EXPECT_EQ(body->find("{Operating"), std::string::npos);
  // The page lies over the dialog: its buttons cannot be reached through it.
  EXPECT_TRUE(Driver().Click("SDKCanvas/FirstStartTip/BG/btnAgree").ok);
  // The click itself reports ok, since a tap was made at that spot. That the agreement is still 0
  // shows the button under the page did not get it.
  EXPECT_EQ(Agreement(), 0);
  ASSERT_TRUE(Driver().Click("SDKCanvas/UserAgreement/btnClose").ok);
  Frames(1);
  EXPECT_FALSE(Shown("SDKCanvas/UserAgreement"));
  EXPECT_TRUE(Shown(kDialog));
}

TEST_F(PrivacyDialogTest, ThePolicyLinkOpensTheAdaptersAddress) {
  ASSERT_TRUE(Driver().Click("SDKCanvas/FirstStartTip/BG/btnPrivacyPolicy").ok);
  // Comparing the whole list also proves that the address was opened exactly once.
  EXPECT_EQ(adapter->opened, (std::vector<std::string>{adapter->getPrivacyUrl()}));
  EXPECT_TRUE(Shown(kDialog));
}

TEST_F(PrivacyDialogTest, AnAcceptedAgreementShowsNoDialog) {
  game::PlatformManager::Instance().agreeAgreement();
  Frames(1);
  // Clears the earlier lines, so the message below, that the privacy agreement was already
  // accepted, must come from the second request.
  cap.Clear();
  game::PlatformManager::Instance().showFirstStartTip();
  Frames(1);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, "已经同意隐私协议"));
  EXPECT_FALSE(Shown(kDialog));
}

}  // namespace
