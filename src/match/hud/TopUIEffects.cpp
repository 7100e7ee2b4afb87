// The top bar's animations, flights, lent counters, countdown, combo gauge and buttons.
#include <algorithm>

#include "cards/CardManager.h"
#include "data/app/AppManager.h"
#include "data/user/UserItemData.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "match/StageManager.h"
#include "match/hud/TopUI.h"

namespace {

constexpr engine::Color kLitSegment{1, 0, 0, 1};
constexpr engine::Color kUnlitSegment{0.486f, 0.486f, 0.486f, 1};
TopUI::Flyer g_flyer;

void PlaySound(SoundClip clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(clip, 1);
}

}  // namespace

void TopUI::SetFlyer(Flyer flyer) {
    g_flyer = std::move(flyer);
}

// ---- Icon animations ----

void TopUI::PlayIconAnimation(Counter& c, double& stamp, bool playSound) {
    if (c.ani) c.ani->Stop();
    if (playSound && engine::Time::time() - stamp > kIconSoundGap) {
        PlaySound(SoundClip::STAR_INSERT);
        stamp = engine::Time::time();
    }
    if (c.ani) c.ani->Play();
}

void TopUI::PlayCoinAni(bool PlaySound) {
    PlayIconAnimation(_coin, _coinInsertTime, PlaySound);
}

void TopUI::PlayBlueStarAni(bool PlaySound) {
    // The coin and the blue star share one stamp: two arrivals in the same half second sound once.
    PlayIconAnimation(_blueStar, _coinInsertTime, PlaySound);
}

void TopUI::PlayComboAni() {
    PlayIconAnimation(_combo, _starInsertTime, true);
}

// ---- Flights ----

engine::Vector3 TopUI::CoinIconPosition() const {
    return _coin.icon ? _coin.icon->position() : transform().position();
}
engine::Vector3 TopUI::ComboIconPosition() const {
    return _combo.icon ? _combo.icon->position() : transform().position();
}
engine::Vector3 TopUI::BlueStarIconPosition() const {
    return _blueStar.icon ? _blueStar.icon->position() : transform().position();
}
engine::Vector3 TopUI::_comboMPosition() const {
    return _guageSpr[2] ? _guageSpr[2]->transform().position() : ComboIconPosition();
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

int TopUI::Fly(Kind kind, engine::Vector3 start, int preCount, std::function<void()> onComplete,
               engine::Transform* parent) {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    // The weekend-event reward that sends coins credits the base theme, so its flight counts that theme's coins.
    const int final = kind == Kind::Coin ? (item ? item->GetCoin(0) : 0) : PlayerTotal(kind);
    const int n = std::clamp((final - preCount) / 5, 1, 10);
    struct Progress {
        int arrived = 0;
    };
    auto progress = std::make_shared<Progress>();
    engine::Ref<TopUI> self(this);
    auto onArrive = [self, kind, preCount, final, n, progress, onComplete] {
        TopUI* bar = self.Get();
        if (!bar) return;
        --bar->_flightsUnderWay;
        ++progress->arrived;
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
        if (progress->arrived > n) return;
        if (kind == Kind::BlueStar)
            bar->InitBlueStar();
        else if (kind == Kind::Coin)
            bar->InitCoin();
        else
            bar->RefreshComboLabel();
        if (onComplete) onComplete();
    };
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
        ++_flightsUnderWay;
        if (g_flyer)
            g_flyer(flight, onArrive);
        else
            onArrive();
    }
    return n;
}

// ---- Lending a counter ----

void TopUI::Lend(engine::GameObject* element, engine::Transform* parent) {
    if (!element) return;
    element->transform().SetParent(parent ? parent : &transform(), true);
}

void TopUI::SwitchComboPanel(engine::Transform* parent) {
    Lend(_combo.obj, parent);
}
void TopUI::SwitchBlueStarPanel(engine::Transform* parent) {
    Lend(_blueStar.obj, parent);
}
void TopUI::SwitchCoinPanel(engine::Transform* parent) {
    Lend(_coin.obj, parent);
}

// ---- The particle loop ----

void TopUI::PlayMenuPurchaseParticle(bool /*useTimeScale*/, bool isMenuOpen, bool /*isMute*/) {
    _isMenuOpen = isMenuOpen;
    _menuParticleClose = false;
    StartTask(ParticleLoop(isMenuOpen));
}

engine::FrameTask TopUI::ParticleLoop(bool isMenuOpen) {
    if (_menuOpenParticleObj) _menuOpenParticleObj->SetActive(true);
    PlaySound(isMenuOpen ? SoundClip::MENUOPEN_YEAH : SoundClip::DAILY_REWARD);
    while (!_menuParticleClose) co_await engine::NextFrame{};
    if (_menuOpenParticleObj) _menuOpenParticleObj->SetActive(false);
}

// ---- The coin-double countdown ----

void TopUI::RefreshDoubleCoinItem() {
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
        app = AppManager::Existing();
        item = app ? app->UserItem() : nullptr;
        const int64_t remaining = item ? item->_spinPointDoubleTime - AppManager::Now() : 0;
        if (remaining <= 0) {
            hide();
            co_return;
        }
        if (_doubleCoinTimeLabel) _doubleCoinTimeLabel->SetText(CountdownText(remaining));
        co_await engine::WaitSeconds{1};
    }
}

// ---- The combo gauge ----

bool TopUI::IsGaugeOpen() const {
    return _guageObj && _guageObj->activeSelf();
}

void TopUI::SetGaugeSegment(int index, bool lit) {
    if (index < 0 || index >= kGaugeSegments || !_guageSpr[index]) return;
    _guageSpr[index]->SetColor(lit ? kLitSegment : kUnlitSegment);
}

void TopUI::SetComboBgSize(engine::Vector2 size) {
    if (_comboBg) _comboBg->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
}

void TopUI::InitComboGuage() {
    StageManager* stage = Stage();
    if (stage && stage->GetGameStatus() == GAME_STATUS::LOBBY) _comboGuageProc.Stop();
    ResetGauge();
}

void TopUI::ResetGauge() {
    RefreshComboLabel();
    for (int i = 0; i < kGaugeSegments; ++i) SetGaugeSegment(i, i == 0);
    SetComboBgSize(kComboBgClosed);
    if (_guageObj) _guageObj->SetActive(false);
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
        ResetGauge();
        if (_combo.label) _combo.label->SetEnabled(false);
    } else {
        if (_combo.label) _combo.label->SetEnabled(true);
        if (_guageObj) _guageObj->SetActive(false);
    }
    const engine::Vector2 from = _comboBg ? _comboBg->localSize() : kComboBgClosed;
    float factor = 0;
    for (;;) {
        if (factor >= 1) {
            if (opening) {
                if (_guageObj) _guageObj->SetActive(true);
                SetComboBgSize({kComboBgOpen.x, from.y});
            } else {
                ResetGauge();
            }
            co_return;
        }
        const float f = std::clamp(factor, 0.0f, 1.0f);
        SetComboBgSize({from.x + (toWidth - from.x) * f, from.y});
        factor += engine::Time::smoothDeltaTime() * 10;
        co_await engine::NextFrame{};
    }
}

void TopUI::AddCombo(int currentCombo) {
    const int index = currentCombo - 1;
    if (index < 0 || index >= kGaugeSegments) return;
    SetGaugeSegment(index, true);
    if (_comboPopAni[index]) _comboPopAni[index]->Play();
}

void TopUI::SetSavedComboGuage(int combo) {
    if (_combo.label) _combo.label->SetEnabled(false);
    if (_guageObj) _guageObj->SetActive(true);
    SetComboBgSize(kComboBgOpen);
    for (int i = 0; i < kGaugeSegments; ++i) SetGaugeSegment(i, i < combo);
}

// ---- Buttons and events ----

void TopUI::OnClickPause() {
    StageManager* stage = Stage();
    if (!stage) return;
    if (const CardManager* cards = stage->Cards()) {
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
    // The shop switches to its item tab itself once it exists; without an open shop the tap does nothing.
    if (!UIPopupBase::GetPopupTagName("ui_popup_shop")) return;
}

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
