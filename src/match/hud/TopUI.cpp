/*
 * Sets up the bar along the top edge and keeps its three counters and its clock in step with the
 * player and the match. TopUiInit must run first: it looks up the elements by name, wires the
 * buttons, finds the stage and subscribes to app events; until then Stage answers null. Counter
 * numbers go through Show, which stores the number and writes the label; the Init and Refresh
 * methods differ in where that number comes from. Update looks for a lent counter whose element
 * has died and has RestoreCounter build it again.
 */
#include "match/hud/TopUI.h"

#include <cstdio>

#include "cards/effects/FlyingObjects.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UIButton.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/StageManager.h"
#include "match/hud/HudLayout.h"

namespace {

engine::Ref<TopUI> g_instance;

engine::Ref<TopUI> Self(TopUI* bar) {
    return engine::Ref<TopUI>(bar);
}

void SetActive(engine::GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

}  // namespace

TopUI* TopUI::Instance() {
    return g_instance.Get();
}

void TopUI::Awake() {
    g_instance = engine::Ref<TopUI>(this);
}

void TopUI::Update() {
    // A popup that holds a counter on loan may go without giving it back (destroyed without its close, or with
    // its whole scene); the counter then went with it, and the bar builds it anew.
    for (Kind kind : {Kind::Coin, Kind::Star, Kind::BlueStar}) {
        Counter& c = CounterOf(kind);
        // RestoreCounter clears lent before it tries to build, so a failed rebuild is attempted
        // once and not again in each frame.
        if (c.lent && !c.obj) RestoreCounter(kind);
    }
}

void TopUI::OnDestroy() {
    if (_appEventToken >= 0) AppManager::RemoveAppEventCallback(_appEventToken);
    _appEventToken = -1;
}

std::span<const engine::HandlerEntry> TopUI::Handlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(TopUI, OnClickPause), VT_HANDLER(TopUI, OnClickScreenShot),
                                                 VT_HANDLER(TopUI, OnClickStar)};
    return table;
}

StageManager* TopUI::Stage() const {
    return _stageManager.Get();
}

// ---- Set-up and layout ----

engine::Transform* TopUI::Counter::Icon() const {
    engine::GameObject* o = icon.Get();
    return o ? &o->transform() : nullptr;
}

TopUI::Counter& TopUI::CounterOf(Kind kind) {
    // The star counter is _combo: one element shows the player's stars in the lobby and the combo
    // stars in a match.
    return kind == Kind::Coin ? _coin : kind == Kind::Star ? _combo : _blueStar;
}

// Fills a counter's Refs from the element found at its path under the bar, so the element must be
// a child of the bar at that moment, not lent. If it is missing, the old Refs stay as they were.
void TopUI::BindCounter(Counter& c) {
    engine::Transform* root = transform().Find(c.path);
    if (!root) {
        engine::Log::Warning("top bar: no " + std::string(c.path));
        return;
    }
    c.obj = &root->gameObject();
    c.label = nullptr;
    c.icon = nullptr;
    c.iconSpr = nullptr;
    c.ani = nullptr;
    if (engine::Transform* label = root->Find("Label")) c.label = label->gameObject().GetComponent<engine::UILabel>();
    if (engine::Transform* icon = root->Find("icon")) {
        c.icon = &icon->gameObject();
        c.iconSpr = icon->gameObject().GetComponent<engine::UISprite>();
        c.ani = icon->gameObject().GetComponent<engine::Animation>();
        // The star icon takes taps, also while it sits on a popup that borrowed it and after it was built anew.
        if (&c == &_combo) {
            // The click holds a Ref and not the plain pointer, so a tap after the bar is gone does
            // nothing.
            engine::Ref<TopUI> self = Self(this);
            UIButtonEvent* event = UIButtonEvent::Get(&icon->gameObject());
            event->onClickEvent.clear();
            event->AddClickEvent([self] {
                if (TopUI* bar = self.Get()) bar->OnClickStar();
            });
        }
    }
}

void TopUI::BindGauge() {
    _comboBg = nullptr;
    _guageObj = nullptr;
    if (engine::Transform* back = transform().Find("Combo/Back"))
        _comboBg = back->gameObject().GetComponent<engine::UISprite>();
    engine::Transform* gauge = transform().Find("Combo/Guage");
    if (gauge) _guageObj = &gauge->gameObject();
    // The segments are named 1 to 5 in the template, so index 0 is the child 1. A missing one
    // leaves null.
    for (int i = 0; i < kGaugeSegments; ++i) {
        engine::Transform* seg = gauge ? gauge->Find(std::to_string(i + 1)) : nullptr;
        _guageSpr[i] = seg ? seg->gameObject().GetComponent<engine::UISprite>() : nullptr;
        _comboPopAni[i] = seg ? seg->gameObject().GetComponent<engine::Animation>() : nullptr;
    }
}

void TopUI::ShowCounter(Counter& c, bool on) {
    // Stored even when the element is missing, because RestoreCounter gives a rebuilt element this
    // state.
    c.shown = on;
    SetActive(c.obj.Get(), on);
}

void TopUI::TopUiInit() {
    // A second call would subscribe to app events twice and stack a second click handler on the
    // buttons.
    if (_isInit) return;
    // Counting from now keeps the arrival sound silent for the first half second after set-up.
    _coinInsertTime = _starInsertTime = engine::Time::time();
    _topPanel = &transform();
    engine::Ref<TopUI> self = Self(this);
    // Wires a child as a button: first the handler, then the click sound. Answers null when the
    // template lacks the child, and the bar then works without it.
    auto bindButton = [&](std::string_view path, void (TopUI::*handler)()) -> engine::GameObject* {
        engine::Transform* t = transform().Find(path);
        if (!t) return nullptr;
        UIButtonEvent* event = UIButtonEvent::Get(t->gameObject());
        event->AddClickEvent([self, handler] {
            if (TopUI* bar = self.Get()) (bar->*handler)();
        });
        event->AddClickEvent([event] { event->PlaySoundClick(); });
        return &t->gameObject();
    };
    _pauseObj = bindButton("Pause", &TopUI::OnClickPause);
    _screenShot = bindButton("ScreenShot", &TopUI::OnClickScreenShot);
    if (engine::Transform* ads = transform().Find("TestAds")) ads->gameObject().SetActive(false);

    // The stage has to be known before InitComboGuage below, whose star number depends on the game
    // status.
    if (engine::GameObject* stage = engine::GameObject::Find(std::string(StageManager::kObjectName)))
        _stageManager = engine::Ref<StageManager>(stage->GetComponent<StageManager>());
    if (engine::Transform* time = transform().Find("Time")) {
        _gameTimeObj = &time->gameObject();
        if (engine::Transform* label = time->Find("Label"))
            _gameTimeLabel = label->gameObject().GetComponent<engine::UILabel>();
    }
    BindCounter(_coin);
    if (engine::Transform* t = transform().Find("DoubleCoinTime")) {
        _doubleCoinTimeObj = &t->gameObject();
        if (engine::Transform* label = t->Find("Label"))
            _doubleCoinTimeLabel = label->gameObject().GetComponent<engine::UILabel>();
    }
    if (engine::Transform* t = transform().Find("DoubleNoti")) {
        _coinDoubleNoti = &t->gameObject();
        if (engine::Transform* coin = t->Find("coin")) _luckySpinDouble = &coin->gameObject();
        if (engine::Transform* bravik = t->Find("bravik")) _bravikDouble = &bravik->gameObject();
        SetActive(_coinDoubleNoti, false);
    }
    BindCounter(_blueStar);
    BindCounter(_combo);
    BindGauge();
    if (engine::Transform* particle = transform().Find("MenuOpenParticle")) {
        _menuOpenParticleObj = &particle->gameObject();
        if (engine::Transform* p = particle->Find("Particle"))
            _menuOpenParticle = p->gameObject().GetComponent<ParticleExtention>();
        SetActive(_menuOpenParticleObj, false);
    }
    SetActive(_gameTimeObj, true);

    RefreshCoinIcon();
    InitTime();
    InitComboGuage();
    InitBlueStar();
    _appEventToken = AppManager::AddAppEventCallabck([self](AppEventType type) {
        if (TopUI* bar = self.Get()) bar->AppEventMesage(type);
    });
    RefreshDoubleCoinItem();
    SetAnchor();
    if (!_objectPool) _objectPool = ObjectPool::Instance();
    _isInit = true;
}

void TopUI::RestoreCounter(Kind kind) {
    Counter& c = CounterOf(kind);
    c.lent = false;
    auto tmpl = engine::Resources::LoadTemplate(kTemplate);
    const engine::TemplateNode* node = nullptr;
    if (tmpl)
        for (const engine::TemplateNode& child : tmpl->root().children)
            if (child.name == c.path) node = &child;
    if (!node) {
        engine::Log::Warning("top bar: cannot rebuild " + std::string(c.path));
        return;
    }
    // Built inactive, then placed under the bar and switched to its remembered state. The parent
    // must be set before BindCounter, which searches from the bar.
    engine::GameObject* element = engine::Template::BuildInactive(*node, tmpl->source());
    if (!element) return;
    element->transform().SetParent(&transform(), false);
    element->SetActive(c.shown);
    BindCounter(c);
    SetAnchor();
    if (kind == Kind::Coin) {
        // ApplyCoinIcon and not RefreshCoinIcon: the latter would put the player's total over the
        // remembered number before it is shown again below.
        ApplyCoinIcon();
    } else if (kind == Kind::Star) {
        // The segments and the background were children of the lost element, so their Refs are
        // dead too. The gauge starts closed with its first segment lit. ResetGauge would do the
        // same but also write the star number, which has to survive.
        BindGauge();
        for (int i = 0; i < kGaugeSegments; ++i) SetGaugeSegment(i, i == 0);
        SetComboBgSize(kComboBgClosed);
        SetActive(_guageObj.Get(), false);
    }
    const int shown = kind == Kind::Coin ? _coinShown : kind == Kind::Star ? _starShown : _blueStarShown;
    Show(kind, shown);
}

// Places the bar's elements against the visible area; missing ones are skipped. The offsets read
// left, right, bottom, top: the pause button spans 56 to 16 units in from the right edge and 52 to
// 12 down from the top, a square of 40.
void TopUI::SetAnchor() {
    using S = hud::Side;
    const engine::Vector2 visible = hud::VisibleSize(transform());
    auto place = [&](engine::GameObject* obj, hud::Edges edges) {
        if (obj) hud::Anchor(obj->transform(), visible, edges);
    };
    place(_pauseObj, {S::Right, -56, S::Right, -16, S::Top, -52, S::Top, -12});
    place(_screenShot, {S::Right, -60, S::Right, -12, S::Top, -56, S::Top, -8});
    place(_gameTimeObj, {S::Left, 220, S::Left, 320, S::Top, -82, S::Top, 18});
    place(_coin.obj.Get(), {S::Left, 30, S::Left, 130, S::Top, -82, S::Top, 18});
    place(_coinDoubleNoti, {S::Left, 63, S::Left, 95, S::Top, -85, S::Top, -53});
    place(_doubleCoinTimeObj, {S::Left, 30, S::Left, 130, S::Top, -126, S::Top, -26});
    place(_combo.obj.Get(), {S::Right, -197, S::Right, -97, S::Top, -81, S::Top, 19});
    place(_blueStar.obj.Get(), {S::Right, -328, S::Right, -227, S::Top, -81, S::Top, 19});
}

// Swaps two sets: pause, clock and coin badges for true, the screenshot button for false. On false
// the two badges keep their own state, as their parent is hidden.
void TopUI::SwitchTopBtns(bool value) {
    SetActive(_pauseObj, value);
    SetActive(_gameTimeObj, value);
    SetActive(_coinDoubleNoti, value);
    SetActive(_screenShot, !value);
    if (!value) return;
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    const UserResManager* manager = app ? app->UserResManager() : nullptr;
    const bool coinDouble = item && item->IsCoinDouble();
    const bool managerBoost = manager && manager->IsValidatePointUpTime();
    auto placeBadge = [](engine::GameObject* badge, bool shown, float y) {
        if (!badge) return;
        badge->SetActive(shown);
        engine::Vector3 p = badge->transform().localPosition();
        p.y = y;
        badge->transform().SetLocalPosition(p);
    };
    // The badges stack without a gap: with both boosts on, the first sits at y -7 and the second
    // at -45; with the manager boost alone, the second moves up to -7.
    placeBadge(_luckySpinDouble, coinDouble, notiYpos[0]);
    placeBadge(_bravikDouble, managerBoost, coinDouble ? notiYpos[1] : notiYpos[0]);
}

void TopUI::SwitchBlueStarObj(bool value) {
    ShowCounter(_blueStar, value);
}

void TopUI::SwitchDoubleCoinTimeObj(bool value) {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    SetActive(_doubleCoinTimeObj, value && item && item->IsCoinDouble());
}

void TopUI::SetResultUI(bool value) {
    SetActive(_pauseObj, value);
}

void TopUI::MenuPurchaseProcConfigBtnSwitch(bool value) {
    SetActive(_screenShot, value);
}

void TopUI::SetCoinIcon(bool isCoin) {
    if (_coin.iconSpr) _coin.iconSpr->SetEnabled(isCoin);
}

void TopUI::RefreshCoinIcon() {
    ApplyCoinIcon();
    InitCoin();
}

void TopUI::ApplyCoinIcon() {
    AppManager* app = AppManager::Existing();
    const int theme = app ? app->ThemeID() : 0;
    engine::UISprite* icon = _coin.iconSpr.Get();
    if (icon) icon->SetSpriteName(std::string(AppManager::GetCoinSprNames(COIN_SPR_KIND::INGAME)));
    // Theme 0, also assumed without an app, shows the counter with a 32 by 32 icon. Themes 1000
    // and 2000 use 42 by 42 while a next restaurant exists and hide the counter otherwise. Other
    // themes change the sprite name and nothing else.
    if (theme == 0) {
        ShowCounter(_coin, true);
        if (icon) icon->SetDimensions(32, 32);
    } else if (theme == 1000 || theme == 2000) {
        if (AppServices::Tower().IsExistNextRestaurant()) {
            if (icon) icon->SetDimensions(42, 42);
        } else {
            ShowCounter(_coin, false);
        }
    }
}

// ---- Counters ----

void TopUI::Show(Kind kind, int value) {
    engine::UILabel* label = CounterOf(kind).label.Get();
    int& shown = kind == Kind::Coin ? _coinShown : kind == Kind::Star ? _starShown : _blueStarShown;
    // Stored even without a label, so count-ups have their start and a rebuilt counter its number.
    shown = value;
    if (label) label->SetText(Format::Number(value));
}

int TopUI::PlayerTotal(Kind kind) const {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    if (!item) return 0;
    switch (kind) {
        case Kind::Coin:
            return app->GetCoinTheme();
        case Kind::Star:
            return item->star;
        default:
            return item->_blueStar;
    }
}

void TopUI::InitCoin() {
    Show(Kind::Coin, PlayerTotal(Kind::Coin));
}

void TopUI::InitGameCoin(int coin) {
    Show(Kind::Coin, coin);
}

// Shows the match's coins held by the stage, not the player's total that InitCoin shows; without a
// stage that is 0.
void TopUI::RefreshCoin(bool isLerp) {
    StageManager* stage = Stage();
    const int end = stage ? stage->Coin() : 0;
    // A count-up still running is stopped first, or its next frame would write over the new
    // number.
    _coinLerpProc.Stop();
    if (!isLerp) {
        Show(Kind::Coin, end);
        return;
    }
    // The start is the number on show, not its text: a label in "1.234" or "1 234" reads back as nothing.
    _coinLerpProc = StartTask(CoinLerp(_coinShown, end));
}

engine::FrameTask TopUI::CoinLerp(int start, int end) {
    float factor = 0;
    for (;;) {
        if (factor >= 1) {
            Show(Kind::Coin, end);
            co_return;
        }
        // From 100 to 200 with frames of 0.05 s, the factor goes 0.25, 0.5, 0.75, 1 and the
        // counter shows 125, 150, 175, 200. The sum is done in float, which cannot hold every
        // whole number above 16777216, so the last step writes end itself.
        factor += engine::Time::deltaTime() * kCountUpSpeed;
        const float f = factor < 0 ? 0 : factor > 1 ? 1 : factor;
        Show(Kind::Coin, static_cast<int>(std::lround(start + (end - start) * f)));
        co_await engine::NextFrame{};
    }
}

void TopUI::InitStar() {
    Show(Kind::Star, PlayerTotal(Kind::Star));
}

void TopUI::RefreshStarLabel(int star) {
    Show(Kind::Star, star);
}

void TopUI::RefreshComboLabel() {
    StageManager* stage = Stage();
    if (!stage) return;
    const GAME_STATUS status = stage->GetGameStatus();
    const int n = static_cast<int>(status);
    // Compares the statuses by their numeric order, so the enumerators from GAMESTART to
    // CARD_DIRECT must stay together. In that range the match's combo stars are shown, in the
    // lobby the player's stars; in other statuses the counter keeps its number.
    if (n >= static_cast<int>(GAME_STATUS::GAMESTART) && n <= static_cast<int>(GAME_STATUS::CARD_DIRECT))
        Show(Kind::Star, stage->ComboStar());
    else if (status == GAME_STATUS::LOBBY)
        InitStar();
}

void TopUI::RefreshComboLabel(int count) {
    Show(Kind::Star, count);
}

void TopUI::InitBlueStar() {
    Show(Kind::BlueStar, PlayerTotal(Kind::BlueStar));
}

void TopUI::RefreshBlueStarlabel(int count) {
    Show(Kind::BlueStar, count);
}

void TopUI::RefreshCoinLerp(int start, int end) {
    StartTask(TotalLerp(Kind::Coin, start, end));
}
void TopUI::RefreshStarLerp(int start, int end) {
    StartTask(TotalLerp(Kind::Star, start, end));
}
void TopUI::RefreshBlueStarLerp(int start, int end) {
    StartTask(TotalLerp(Kind::BlueStar, start, end));
}

engine::FrameTask TopUI::TotalLerp(Kind kind, int start, int end) {
    float factor = 0;
    for (;;) {
        if (factor >= 1) {
            // The player's total may have moved on while the count ran; the counter ends on it.
            Show(kind, PlayerTotal(kind));
            co_return;
        }
        factor += engine::Time::deltaTime() * kCountUpSpeed;
        const float f = factor < 0 ? 0 : factor > 1 ? 1 : factor;
        // The cast drops the fraction, where CoinLerp rounds: from 0 to 10 at factor 0.25 this
        // shows 2.
        Show(kind, static_cast<int>(start + (end - start) * f));
        co_await engine::NextFrame{};
    }
}

std::string TopUI::ClockText(int seconds) {
    char text[32];
    // Minutes are not folded into hours: 75 gives 01:15 and 3700 gives 61:40. A negative input
    // would print a minus sign, so SetTime turns it into 0.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string TopUI::CountdownText(int64_t remainingTicks) {
    // Parts of a second are dropped. 3725 seconds left split into 1 hour, 62 % 60 = 2 minutes and
    // 5 seconds, shown as 01:02:05; 125 seconds show as 02:05.
    const int64_t totalSeconds = remainingTicks / engine::kTicksPerSecond;
    const long long hours = totalSeconds / 3600;
    const int minutes = static_cast<int>(totalSeconds / 60 % 60);
    const int seconds = static_cast<int>(totalSeconds % 60);
    char text[48];
    // Total hours: a boost of more than a day shows 25:00:00, not 01:00:00.
    if (hours >= 1)
        std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void TopUI::InitTime() {
    if (_gameTimeLabel) _gameTimeLabel->SetText(ClockText(0));
    SetActive(_gameTimeObj, true);
}

void TopUI::SetTime(int time) {
    if (_gameTimeLabel) _gameTimeLabel->SetText(ClockText(time < 0 ? 0 : time));
}
