// The top bar's animations, flights, lent counters, countdown, combo gauge and buttons.
#include <algorithm>

#include "cards/effects/FlyingObjects.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/user/UserItemData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/CObject.h"
#include "framework/core/ObjectPool.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/hud/TopUI.h"
#include "services/AdsManager.h"

namespace {

constexpr engine::Color kLitSegment{1, 0, 0, 1};
constexpr engine::Color kUnlitSegment{0.486f, 0.486f, 0.486f, 1};
// Shared by whatever bar exists. While it is empty, Fly counts its sprites as landed at once.
TopUI::Flyer g_flyer;

void SetActive(engine::GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

void PlaySound(SoundClip clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(clip, 1);
}

}  // namespace

void TopUI::SetFlyer(Flyer flyer) {
    g_flyer = std::move(flyer);
}

// ---- Icon animations ----

void TopUI::PlayIconAnimation(Counter& c, double& stamp, bool playSound) {
    engine::Animation* ani = c.ani.Get();
    if (ani) ani->Stop();
    if (!_objectPool) _objectPool = ObjectPool::Instance();
    ObjectPool* pool = _objectPool.Get();
    if (engine::Transform* icon = c.Icon(); icon && pool) {
        // The burst lives under the bar's panel and plays where the icon is, lent or not.
        if (CObject* burst = pool->GetObject(POOL_NAME::CARDEFFECT)) burst->SetPosition(icon);
    }
    // The stamp moves only when the sound plays. Moving it on each landing would silence a long
    // stream of landings 0.1 s apart after its first sound.
    if (playSound && engine::Time::time() - stamp > kIconSoundGap) {
        PlaySound(SoundClip::STAR_INSERT);
        stamp = engine::Time::time();
    }
    if (ani) ani->Play();
}

void TopUI::PlayCoinAni(bool PlaySound) {
    PlayIconAnimation(_coin, _coinInsertTime, PlaySound);
}

void TopUI::PlayBlueStarAni(bool PlaySound) {
    // The coin and the blue star share one stamp: two arrivals in the same half second sound once.
    PlayIconAnimation(_blueStar, _coinInsertTime, PlaySound);
}

void TopUI::PlayComboAni() {
    // Stars have a stamp of their own, so a star can sound right after a coin. The sound is
    // requested on each call.
    PlayIconAnimation(_combo, _starInsertTime, true);
}

// ---- Flights ----

engine::Vector3 TopUI::CoinIconPosition() const {
    const engine::Transform* icon = _coin.Icon();
    return icon ? icon->position() : transform().position();
}
engine::Vector3 TopUI::ComboIconPosition() const {
    const engine::Transform* icon = _combo.Icon();
    return icon ? icon->position() : transform().position();
}
engine::Vector3 TopUI::BlueStarIconPosition() const {
    const engine::Transform* icon = _blueStar.Icon();
    return icon ? icon->position() : transform().position();
}
engine::Vector3 TopUI::_comboMPosition() const {
    const engine::UISprite* third = _guageSpr[2].Get();
    return third ? third->transform().position() : ComboIconPosition();
}

int TopUI::FlyingStar(engine::Vector3 start, int preCount, std::function<void()> onComplete,
                      engine::Transform* parent) {
    return Fly(Kind::Star, start, preCount, std::move(onComplete), parent);
}
int TopUI::FlyingBlueStar(engine::Vector3 start, int preCount, std::function<void()> onComplete,
                          engine::Transform* parent) {
    return Fly(Kind::BlueStar, start, preCount, std::move(onComplete), parent);
}
int TopUI::FlyingCoin(engine::Vector3 start, int preCount, std::function<void()> onComplete,
                      engine::Transform* parent) {
    return Fly(Kind::Coin, start, preCount, std::move(onComplete), parent);
}

// Sends sprites to a counter's icon and steps its number with each landing. The currency must be
// credited before the call, because the target is read here, at the start. Without user data the
// target is 0.
int TopUI::Fly(Kind kind, engine::Vector3 start, int preCount, std::function<void()> onComplete,
               engine::Transform* parent) {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    // The weekend-event reward that sends coins credits the base theme, so its flight counts that theme's coins.
    const int final = kind == Kind::Coin ? (item ? item->GetCoin(0) : 0) : PlayerTotal(kind);
    // One sprite for 5 units gained, within 1 to 10: a gain of 30 sends 6, a gain of 3 sends 1 and
    // a gain of 200 sends 10. The lower bound gives onComplete a landing to wait for even when
    // nothing was gained.
    const int n = std::clamp((final - preCount) / 5, 1, 10);
    struct Progress {
        int arrived = 0;
    };
    // onArrive is copied for each flight; the shared pointer lets the copies count the same
    // landings.
    auto progress = std::make_shared<Progress>();
    engine::Ref<TopUI> self(this);
    auto onArrive = [self, kind, preCount, final, n, progress, onComplete] {
        TopUI* bar = self.Get();
        // When the bar is gone the landing is dropped, and onComplete is not called either.
        if (!bar) return;
        --bar->_flightsUnderWay;
        ++progress->arrived;
        // From 100 to 130 with 6 sprites the first five landings show 105, 110, 115, 120 and 125.
        // The product is taken in 64 bits, since a large gain times the landings could overflow an
        // int.
        if (progress->arrived < n) {
            // Arrivals step the counter from preCount towards the total, never past it before the last one.
            const int value =
                static_cast<int>(preCount + static_cast<int64_t>(final - preCount) * progress->arrived / n);
            if (kind == Kind::BlueStar)
                bar->RefreshBlueStarlabel(value);
            else if (kind == Kind::Coin)
                bar->InitGameCoin(value);
            else
                bar->RefreshComboLabel(value);
            return;
        }
        // A flyer that reports more landings than were sent must not run onComplete a second time.
        if (progress->arrived > n) return;
        // The last landing reads the number anew, so currency gained or spent meanwhile is
        // included. For stars RefreshComboLabel chooses by game status between the match's combo
        // stars and the player's total.
        if (kind == Kind::BlueStar)
            bar->InitBlueStar();
        else if (kind == Kind::Coin)
            bar->InitCoin();
        else
            bar->RefreshComboLabel();
        if (onComplete) onComplete();
    };
    // Indexed by Kind, so the order must stay that of the enumerators.
    static constexpr const char* kSprites[] = {"resultCoin", "resultStar", "result_bluestar"};
    const engine::Vector3 end = kind == Kind::Coin   ? CoinIconPosition()
                                : kind == Kind::Star ? ComboIconPosition()
                                                     : BlueStarIconPosition();
    for (int i = 0; i < n; ++i) {
        Flight flight;
        flight.start = start;
        flight.end = end;
        flight.sprite = kSprites[static_cast<int>(kind)];
        flight.delay = i * 0.1f;
        flight.parent = parent;
        // Raised before the call, because without a flyer onArrive runs inside this loop and
        // lowers it again; onComplete has then run before Fly returns.
        ++_flightsUnderWay;
        if (g_flyer)
            g_flyer(flight, onArrive);
        else
            onArrive();
    }
    return n;
}

// ---- Lending a counter ----

void TopUI::Lend(Kind kind, engine::Transform* parent) {
    // Moves a counter under a popup's panel or, for null or the bar itself, back to its place.
    Counter& c = CounterOf(kind);
    engine::GameObject* element = c.obj.Get();
    if (!element && c.lent) {
        // Lost with a borrower that went without giving it back (the bar has not yet noticed): built anew first.
        RestoreCounter(kind);
        element = c.obj.Get();
    }
    if (!element) return;
    engine::Transform& t = element->transform();
    if (!parent || parent == &transform()) {
        // Giving back a counter that is not lent does nothing; its home values may not have been
        // stored yet.
        if (!c.lent) return;
        t.SetParent(&transform(), false);
        t.SetLocalPosition(c.homePosition);
        t.SetLocalRotation(c.homeRotation);
        t.SetLocalScale(c.homeScale);
        c.lent = false;
        return;
    }
    // Stored only on the way out of the bar. A counter passed straight from one popup to another
    // keeps its place on the bar, not its place in the first popup.
    if (!c.lent) {
        c.homePosition = t.localPosition();
        c.homeRotation = t.localRotation();
        c.homeScale = t.localScale();
    }
    // Lent, it keeps its place on screen and draws inside the borrower's panel.
    t.SetParent(parent, true);
    c.lent = true;
}

void TopUI::SwitchComboPanel(engine::Transform* parent) {
    Lend(Kind::Star, parent);
}
void TopUI::SwitchBlueStarPanel(engine::Transform* parent) {
    Lend(Kind::BlueStar, parent);
}
void TopUI::SwitchCoinPanel(engine::Transform* parent) {
    Lend(Kind::Coin, parent);
}

// ---- The particle loop ----

void TopUI::PlayMenuPurchaseParticle(bool useTimeScale, bool isMenuOpen, bool /*isMute*/) {
    _isMenuOpen = isMenuOpen;
    // Cleared before the task starts, or a close request left from the last time would end the
    // loop at once.
    _menuParticleClose = false;
    StartTask(ParticleLoop(useTimeScale, isMenuOpen));
}

engine::FrameTask TopUI::ParticleLoop(bool useTimeScale, bool isMenuOpen) {
    SetActive(_menuOpenParticleObj, true);
    if (ParticleExtention* particle = _menuOpenParticle.Get()) {
        // Off the game's time scale the particle goes on while the game stands (a paused match, a time scale of 0).
        particle->_isUseTimeScale = useTimeScale;
        particle->Play();
    }
    PlaySound(isMenuOpen ? SoundClip::MENUOPEN_YEAH : SoundClip::DAILY_REWARD);
    while (!_menuParticleClose) co_await engine::NextFrame{};
    if (ParticleExtention* particle = _menuOpenParticle.Get()) particle->Stop();
    SetActive(_menuOpenParticleObj, false);
}

// ---- The coin-double countdown ----

void TopUI::RefreshDoubleCoinItem() {
    // One countdown at a time: an older one would go on ticking beside the new one.
    _doubleCoinTimeProc.Stop();
    _doubleCoinTimeProc = StartTask(DoubleCoinCountdown());
}

engine::FrameTask TopUI::DoubleCoinCountdown() {
    auto hide = [this] {
        if (_doubleCoinTimeObj && _doubleCoinTimeObj->activeSelf()) _doubleCoinTimeObj->SetActive(false);
    };
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    if (!item || !item->IsCoinDouble()) {
        hide();
        co_return;
    }
    if (_doubleCoinTimeObj && !_doubleCoinTimeObj->activeSelf()) SwitchDoubleCoinTimeObj(true);
    for (;;) {
        // Looked up again on each pass, as the user data may have changed during the wait. The
        // time left comes from the end time and the clock, so late ticks do not add up to an
        // error; without user data it is 0 and the display goes.
        app = AppManager::Existing();
        item = app ? app->UserItem() : nullptr;
        const int64_t remaining = item ? item->_spinPointDoubleTime - AppManager::Now() : 0;
        if (remaining <= 0) {
            hide();
            co_return;
        }
        if (_doubleCoinTimeLabel) _doubleCoinTimeLabel->SetText(CountdownText(remaining));
        co_await engine::WaitSeconds{1};
        // Under a full-screen advert the next tick comes a frame later, as with the overlay's weekend countdown.
        const AdsManager* ads = AdsManager::Existing();
        if (ads && ads->_isAdShow4ResManger) co_await engine::NextFrame{};
    }
}

// ---- The combo gauge ----

bool TopUI::IsGaugeOpen() const {
    const engine::GameObject* gauge = _guageObj.Get();
    return gauge && gauge->activeSelf();
}

void TopUI::SetGaugeSegment(int index, bool lit) {
    if (index < 0 || index >= kGaugeSegments) return;
    if (engine::UISprite* segment = _guageSpr[index].Get()) segment->SetColor(lit ? kLitSegment : kUnlitSegment);
}

void TopUI::SetComboBgSize(engine::Vector2 size) {
    if (engine::UISprite* bg = _comboBg.Get()) bg->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
}

void TopUI::InitComboGuage() {
    StageManager* stage = Stage();
    // In the lobby a resize still running is stopped, or it would go on writing its own width over
    // the reset.
    if (stage && stage->GetGameStatus() == GAME_STATUS::LOBBY) _comboGuageProc.Stop();
    ResetGauge();
}

void TopUI::ResetGauge() {
    RefreshComboLabel();
    for (int i = 0; i < kGaugeSegments; ++i) SetGaugeSegment(i, i == 0);
    SetComboBgSize(kComboBgClosed);
    if (engine::GameObject* gauge = _guageObj.Get()) gauge->SetActive(false);
}

void TopUI::StartComboGuage() {
    _comboGuageProc.Stop();
    _comboGuageProc = StartTask(GaugeResize(kComboBgOpen.x, true));
}

void TopUI::StopComboGuage() {
    _comboGuageProc.Stop();
    _comboGuageProc = StartTask(GaugeResize(kComboBgClosed.x, false));
}

engine::FrameTask TopUI::GaugeResize(float toWidth, bool opening) {
    // The gauge task resets the gauge without InitComboGuage, which in the lobby would stop this very task.
    if (opening) {
        // Has to come before the width is read below: it sets the background to the closed size,
        // so an opening starts from there even when it interrupts another resize.
        ResetGauge();
        if (engine::UILabel* label = _combo.label.Get()) label->SetEnabled(false);
    } else {
        if (engine::UILabel* label = _combo.label.Get()) label->SetEnabled(true);
        if (engine::GameObject* gauge = _guageObj.Get()) gauge->SetActive(false);
    }
    const engine::UISprite* bg = _comboBg.Get();
    // A closing starts from the width at hand, so it can take over from a half-finished opening.
    const engine::Vector2 from = bg ? bg->localSize() : kComboBgClosed;
    float factor = 0;
    for (;;) {
        if (factor >= 1) {
            // The segments appear only once the background has its full width. A closing ends in
            // ResetGauge, which also refreshes the star number.
            if (opening) {
                if (engine::GameObject* gauge = _guageObj.Get()) gauge->SetActive(true);
                SetComboBgSize({kComboBgOpen.x, from.y});
            } else {
                ResetGauge();
            }
            co_return;
        }
        const float f = std::clamp(factor, 0.0f, 1.0f);
        // From 116 to 270 the width at factor 0.5 is 193. The factor grows by ten times the frame
        // time, so the resize takes about 0.1 s.
        SetComboBgSize({from.x + (toWidth - from.x) * f, from.y});
        factor += engine::Time::smoothDeltaTime() * 10;
        co_await engine::NextFrame{};
    }
}

void TopUI::AddCombo(int currentCombo) {
    // Combos count from 1: combo 1 lights index 0 and combo 5 index 4. Combo 0 or 6 and beyond
    // change nothing, and segments lit before stay lit.
    const int index = currentCombo - 1;
    if (index < 0 || index >= kGaugeSegments) return;
    SetGaugeSegment(index, true);
    if (engine::Animation* pop = _comboPopAni[index].Get()) pop->Play();
}

// Sets the open gauge in one step, without the resize. A combo of 3 lights the first three
// segments, 0 lights none and 5 or more light all five.
void TopUI::SetSavedComboGuage(int combo) {
    if (engine::UILabel* label = _combo.label.Get()) label->SetEnabled(false);
    if (engine::GameObject* gauge = _guageObj.Get()) gauge->SetActive(true);
    SetComboBgSize(kComboBgOpen);
    for (int i = 0; i < kGaugeSegments; ++i) SetGaugeSegment(i, i < combo);
}

// ---- Buttons and events ----

void TopUI::OnClickPause() {
    StageManager* stage = Stage();
    if (!stage) return;
    if (const CardManager* cards = stage->Cards()) {
        // A card still being processed or a running tutorial blocks the pause; beyond that,
        // pausing works from GAMEPLAY alone.
        if (cards->_isCardProcessing || cards->Tutorial().IsTutorialOn()) return;
    }
    if (stage->GetGameStatus() == GAME_STATUS::GAMEPLAY) stage->SetGameStatus(GAME_STATUS::PAUSE);
}

void TopUI::OnClickScreenShot() {
    if (StageManager* stage = Stage()) stage->Neighbours().tower->ScreenCaptureTower();
}

void TopUI::OnClickStar() {
    StageManager* stage = Stage();
    if (!stage || stage->GetGameStatus() != GAME_STATUS::LOBBY) return;
    // The counter sits on the open shop, and a tap on it asks for stars: the shop turns to its item tab. Without an
    // open shop the tap does nothing.
    UIPopupBase* shop = UIPopupBase::GetPopupTagName(kShopTag);
    if (!shop) return;
    PopupOpeners::Shop().SetShopKindOfOpenShop(*shop, SHOP_KIND::ITEM, false, ITEM_SCROLL_FOCUS::STAR);
}

// Called through the subscription made in TopUiInit. The matching counter jumps to the player's
// total, without a count-up; other events are ignored.
void TopUI::AppEventMesage(AppEventType event_type) {
    switch (event_type) {
        case AppEventType::CoinChange:
            InitCoin();
            break;
        case AppEventType::StarChange:
            InitStar();
            break;
        case AppEventType::BlueStarChange:
            InitBlueStar();
            break;
        default:
            break;
    }
}
