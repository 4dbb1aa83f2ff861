/*
 * Keeps the currency bar in step with the balances and routes its buttons and bus messages.
 * InitCtrl finds the controls first, and the drawing code after it tolerates any that are missing.
 * InitMsg and ClearMsg add and remove the same handlers, which redraw the amounts, switch the
 * close button or launch flying icons. What a click on the close button does depends on two shared
 * fields, with closeWindowName taking precedence over isFarm. Entering or leaving the farm runs
 * through a coroutine that sends ShowFarm behind a loading window, and this window's own handler
 * for that message then updates isFarm.
 */
#include "hud/top_data_window.h"

#include "core/co_delegator.h"
#include "core/vector3.h"
#include "economy/currency_mgr.h"
#include "engine/ui/rect_transform.h"
#include "hud/fx_coin_proxy.h"
#include "ui/window_ctrl.h"
#include "refdata/object_pool.h"
#include "refdata/tool_mgr.h"
#include "ui/loading_window.h"
#include "ui/ui_root_two_d.h"
#include "ui/util_ui.h"
#include "ui/window_mgr.h"

namespace game {

namespace {

constexpr std::string_view kName = "TopDataWindow";

// A start or target point handed over as a 3-component position.
const glm::vec2* PointArg(const Objs& objs, size_t index, glm::vec2& out) {
  // The types are tried in turn and a z component is dropped, so (3, 4, 9) becomes (3, 4). If none
  // matches, the result is nullptr and out keeps its old value, so callers must test the return.
  if (const auto* v = Arg<glm::vec3>(objs, index)) out = glm::vec2(*v);
  else if (const auto* v2 = Arg<glm::vec2>(objs, index)) out = *v2;
  else if (const auto* v3 = Arg<Vector3>(objs, index)) out = glm::vec2(v3->x, v3->y);
  else return nullptr;
  return &out;
}

int32_t CurrencyArg(const Objs& objs, size_t index) {
  // Accepts the enum or its plain integer. A missing or differently typed argument gives -1, which
  // does not cancel the flight.
  if (const auto* c = Arg<CurrencyType>(objs, index)) return static_cast<int32_t>(*c);
  if (const auto* i = Arg<int32_t>(objs, index)) return *i;
  return -1;
}

void OpenByName(std::string_view name) { WindowMgr::Instance().OpenWindow(name); }

}  // namespace

void TopDataWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  txtCurrency = FindCtrl<eng::Text>(root, kName, "Root/up/BG/Coin/Text");
  txtDiamond = FindCtrl<eng::Text>(root, kName, "Root/up/BG/Diamond/Text");
  imgCoin = FindCtrl<eng::Image>(root, kName, "Root/up/BG/Coin/imgIcon");
  imgDiamond = FindCtrl<eng::Image>(root, kName, "Root/up/BG/Diamond/imgIcon");
  btnAddMoney = FindCtrl<eng::Button>(root, kName, "Root/up/BG/Coin/BtnAdd");
  btnAddDiamond = FindCtrl<eng::Button>(root, kName, "Root/up/BG/Diamond/BtnAdd");
  btnSetting = FindCtrl<eng::Button>(root, kName, "Root/up/btnSetting");
  btnClose = FindCtrl<eng::Button>(root, kName, "Root/up/btnClose");
  ShowClose(false);
  Util::AddListener(btnAddMoney, [] { OpenByName("ShopWindow"); });
  Util::AddListener(btnAddDiamond, [] { OpenByName("ShopWindow"); });
  Util::AddListener(btnSetting, [] { OpenByName("SettingWindow"); });
  // The listener holds a weak reference, so a click that arrives after the window is destroyed
  // does nothing.
  Util::AddListener(btnClose, [self = eng::MakeWeak(*this)] {
    if (TopDataWindow* w = self.Get()) w->OnCloseClick();
  });
}

void TopDataWindow::OnPreOpen() { RefreshCurrency(); }

// The diamond and notation messages share the gold handler because it redraws both amounts. Each
// registration needs its twin in ClearMsg, or the bus keeps a callback to this object.
void TopDataWindow::InitMsg() {
  Send::RegisterMsg(SendType::GoldChange, {this, &TopDataWindow::OnGoldChange});
  Send::RegisterMsg(SendType::DiamondChange, {this, &TopDataWindow::OnGoldChange});
  Send::RegisterMsg(SendType::NotationChange, {this, &TopDataWindow::OnGoldChange});
  Send::RegisterMsg(SendType::ShowTopClose, {this, &TopDataWindow::OnShowTopClose});
  Send::RegisterMsg(SendType::ShowFlyCoin, {this, &TopDataWindow::OnShowFlyCoin});
  Send::RegisterMsg(SendType::ShowFarm, {this, &TopDataWindow::OnShowFarm});
  Send::RegisterMsg(SendType::ShowFarmFlyCoin, {this, &TopDataWindow::OnShowFarmFlyCoin});
}

void TopDataWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::GoldChange, {this, &TopDataWindow::OnGoldChange});
  Send::UnregisterMsg(SendType::DiamondChange, {this, &TopDataWindow::OnGoldChange});
  Send::UnregisterMsg(SendType::NotationChange, {this, &TopDataWindow::OnGoldChange});
  Send::UnregisterMsg(SendType::ShowTopClose, {this, &TopDataWindow::OnShowTopClose});
  Send::UnregisterMsg(SendType::ShowFlyCoin, {this, &TopDataWindow::OnShowFlyCoin});
  Send::UnregisterMsg(SendType::ShowFarm, {this, &TopDataWindow::OnShowFarm});
  Send::UnregisterMsg(SendType::ShowFarmFlyCoin, {this, &TopDataWindow::OnShowFarmFlyCoin});
}

void TopDataWindow::Tick(float) {
  // Brings the close button back if something hid it while the farm is up, since it is the way
  // out. The ActiveSelf test avoids switching both buttons on each tick.
  if (isFarm && btnClose && !btnClose->Owner().ActiveSelf()) ShowClose(true);
}

// The close button takes the settings button's place while it shows.
void TopDataWindow::ShowClose(bool show) {
  if (btnClose) btnClose->Owner().SetActive(show);
  // If the close button was not found, the settings button stays active even when show is true.
  if (btnSetting) btnSetting->Owner().SetActive(!show || !btnClose);
}

void TopDataWindow::RefreshCurrency() {
  const ToolMgr& tool = ToolMgr::Instance();
  if (txtCurrency) txtCurrency->SetText(tool.ACNum(CurrencyMgr::Instance().Gold(), false, 3));
  if (txtDiamond) txtDiamond->SetText(tool.ACNum(CurrencyMgr::Instance().Diamond(), false, 3));
}

void TopDataWindow::OnCloseClick() {
  // A named window goes first, and clearing its name lets the next click reach the farm branch.
  // With a name set and isFarm true, the first click closes the window and keeps the button, and
  // the second starts leaving the farm. With neither set, a click does nothing.
  if (!closeWindowName.empty()) {
    WindowMgr::Instance().CloseWindow(closeWindowName);
    ShowClose(false);
    closeWindowName.clear();
    if (isFarm) ShowClose(true);
  } else if (isFarm) {
    ShowFarm(false);
  }
}

void TopDataWindow::ShowFarm(bool show) {
  // A request made during a running switch is dropped, not queued, even if it asks for the
  // opposite state. This keeps repeated clicks from starting overlapping switches.
  if (coDelayShowFarm.Valid() && CoDelegator::IsRunning(coDelayShowFarm)) return;
  coDelayShowFarm = CoDelegator::Start(DelayShowFarm(eng::MakeWeak(*this), show));
}

// Static and holding only a weak reference, so the routine can finish after the window is gone:
// the loading window is still closed, and just the handle reset is skipped.
eng::Routine TopDataWindow::DelayShowFarm(eng::WeakRef<TopDataWindow> self, bool show) {
  WindowMgr::Instance().OpenWindow<LoadingWindow>();
  // Read before the first wait, with a fallback equal to the field's default. At the defaults the
  // cover stays about 0.75 + 0.75 = 1.5 seconds, with the switch sent halfway.
  const float wait = self ? self->animMaskTime : 0.75f;
  co_await eng::WaitSeconds{wait};
  Send::SendMsg(SendType::ShowFarm, {show});
  co_await eng::WaitSeconds{0.75f};
  WindowMgr::Instance().CloseWindow<LoadingWindow>();
  if (TopDataWindow* w = self.Get()) w->coDelayShowFarm = {};
}

void TopDataWindow::OnGoldChange(const Objs&) { RefreshCurrency(); }

void TopDataWindow::OnShowTopClose(const Objs& objs) {
  // Without a text argument the name becomes empty but the button still shows, so in the farm a
  // click then leaves the farm.
  const std::string* name = TextArg(objs, 0);
  closeWindowName = name ? *name : std::string();
  ShowClose(true);
}

void TopDataWindow::OnShowFarm(const Objs& objs) {
  const auto* show = Arg<bool>(objs, 0);
  isFarm = show && *show;
  ShowClose(isFarm);
}

void TopDataWindow::OnShowFlyCoin(const Objs& objs) {
  glm::vec2 start{0.0f};
  // The count is argument 2 here but argument 3 in the farm variant, which puts a target point
  // before it. A missing point or count drops the request.
  const auto* count = Arg<int32_t>(objs, 2);
  if (!PointArg(objs, 1, start) || !count) return;
  FlyIcons(CurrencyArg(objs, 0), start, nullptr, *count);
}

void TopDataWindow::OnShowFarmFlyCoin(const Objs& objs) {
  glm::vec2 start{0.0f};
  glm::vec2 target{0.0f};
  const auto* count = Arg<int32_t>(objs, 3);
  if (!PointArg(objs, 1, start) || !PointArg(objs, 2, target) || !count) return;
  FlyIcons(CurrencyArg(objs, 0), start, &target, *count);
}

glm::vec2 TopDataWindow::IconPosition(int32_t currency) const {
  const eng::Image* icon = currency == 1 ? imgDiamond : currency == 0 ? imgCoin : nullptr;
  const auto* rect = icon ? icon->Owner().GetComponent<eng::RectTransform>() : nullptr;
  return rect ? rect->WorldRect().Center() : glm::vec2(0.0f);
}

void TopDataWindow::FlyIcons(int32_t currency, const glm::vec2& start, const glm::vec2* target, int32_t count) {
  UIRootTwoD* uiRoot = UIRootTwoD::Instance();
  eng::Transform* panel = uiRoot ? uiRoot->systemCanvas : nullptr;
  if (!panel || count <= 0) return;
  // An explicit target wins over the currency's icon. The point is worked out once, so all icons
  // of a request share it.
  const glm::vec2 to = target ? *target : IconPosition(currency);
  const std::string_view icon = currency == 1 ? "diamond" : "coin_02";
  // A count of 80 flies 50 icons and a count of 3 flies 3; zero and negative counts have already
  // returned.
  const int32_t n = count < kMaxFlyIcons ? count : kMaxFlyIcons;
  for (int32_t i = 0; i < n; ++i) {
    eng::GameObject* go = ObjectPool::Instance().Get("Particles", "FxFly", panel, true);
    FxCoinProxy* fx = go ? go->GetComponent<FxCoinProxy>() : nullptr;
    // A failed pool request, or an object without the component, costs one icon and the loop goes
    // on.
    if (!fx) continue;
    fx->SetIcon(icon);
    fx->Spawn(start, to, kFlyRadius, 1.0f);
  }
}

}  // namespace game
