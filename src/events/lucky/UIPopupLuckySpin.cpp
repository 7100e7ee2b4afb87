/*
 * Runs the prize wheel popup: it grants or sells a spin, turns the wheel to the prize and shows
 * that prize in a panel. The spin buttons go through PayAndDrawSpin, so payment and prize are
 * settled before StartSpin begins an animation that merely displays the stored outcome. The spin
 * routine raises isRunSpin, which holds back further spins, closing and the daily relayout until
 * the wheel has come to rest. TimeProc runs beside this and counts down to the next reset.
 * Dismissing the panel lays the buttons out anew from the user's record.
 */
#include "events/lucky/UIPopupLuckySpin.h"

#include <cstdio>
#include <functional>

#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "events/lucky/CSpin.h"
#include "framework/core/Culture.h"
#include "framework/sound/SoundManager.h"
#include "match/PopupOpeners.h"
#include "match/hud/TopUI.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/popups/RewardedVideo.h"
#include "services/AdsManager.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {

std::string GameText(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

UserLuckySpin* Record() {
    // The record is looked up on each use and not kept, so code that resumes after a wait does not
    // work with an old pointer.
    AppManager* app = AppManager::Existing();
    return app ? app->UserLuckySpin() : nullptr;
}

int BlueStars() {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    // A missing manager or item record counts as 0 stars, which leads to the shop and not to a
    // payment.
    return item ? item->_blueStar : 0;
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void Write(const engine::Ref<engine::UILabel>& label, std::string text) {
    if (engine::UILabel* l = label.Get()) l->SetText(std::move(text));
}

std::string TwoDigits(int64_t value) {
    // Pads to two places without cutting longer numbers: 7 gives 07 and 123 gives 123. The buffer
    // holds the longest 64-bit value, which needs 21 characters with its sign and terminator.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupLuckySpin::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupLuckySpin, OnClickBtnCancel), VT_HANDLER(UIPopupLuckySpin, OnClickBtnSpin),
        VT_HANDLER(UIPopupLuckySpin, OnClickAdsSpin),   VT_HANDLER(UIPopupLuckySpin, OnClickBlueStarSpin),
        VT_HANDLER(UIPopupLuckySpin, RewardPopupOff),
    };
    return table;
}

void UIPopupLuckySpin::OnAwake() {
    // A second call would bind and fill everything again and tilt the wheel anew.
    if (_initialised) return;
    _initialised = true;
    if (UserLuckySpin* record = Record()) {
        // A reset that came due is kept at once, so the day's counts cannot come back after a restart.
        if (record->Init())
            if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
    }
    // Init and the layout both read the record, so they come after its reset.
    Init();
    UIRefreshButton(false);
}

void UIPopupLuckySpin::Init() {
    auto object = [this](std::string_view path) {
        engine::Transform* t = BindChild(path);
        return engine::Ref<engine::GameObject>(t ? &t->gameObject() : nullptr);
    };
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    // No remote settings, or a remote price below 1, means a price of 5; a price of 0 would make
    // the star button free.
    spinCost = remote && remote->_blueStarCost >= 1 ? remote->_blueStarCost : 5;
    _wheel = object("Spin/Texture");
    _pin = engine::Ref<CSpin>(Bind<CSpin>("Spin/Sprite"));
    _btnClose = object("btn_close");
    _btnFree = object("btn_group/btn_free");
    _btnAds = object("btn_group/btn_ads");
    _btnStar = object("btn_group/btn_star");
    _starPrice = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("btn_group/btn_star/ui_count"));
    _myInfo = object("btn_group/myInfo");
    _blueStarLabel = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("btn_group/myInfo/value"));
    _info = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("info"));
    _time = object("Time");
    _timeLabel = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("Time/Label"));
    _remainCount = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("remaincount"));
    _reward = object("Reward");
    _rewardIcon = engine::Ref<engine::UISprite>(Bind<engine::UISprite>("Reward/Contents/item/items/icon"));
    _rewardName = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("Reward/Contents/item/name"));
    _fxReward = object("Reward/Contents/ParticleParent/fx_reward");
    _rewardBg = engine::Ref<engine::UISprite>(Bind<engine::UISprite>("Reward/Bg"));
    _rewardBg2 = engine::Ref<engine::UISprite>(Bind<engine::UISprite>("Reward/Bg2"));
    _rewardContents = engine::Ref<engine::UIWidget>(Bind<engine::UIWidget>("Reward/Contents"));
    _rewardBgTouch = engine::Ref<engine::UICollider>(Bind<engine::UICollider>("Reward/Bg"));
    // These two objects are bound just to be hidden, so no Ref to them is kept.
    Show(object("btn_group/btn_ok"), false);
    Show(object("Reset"), false);
    Show(_reward, false);
    RefreshBlueStar();
    Write(_starPrice, Format::Number(spinCost));

    // The wheel opens at a random tilt. WheelAngle reads the actual angle when a spin begins, so
    // the motion carries on from here without a jump.
    if (_wheel) _wheel->transform().SetLocalEulerAngles({0, 0, static_cast<float>(engine::Random::Range(10, 51))});
    // The segments are fetched once and kept. The sprites below and the drawn segment index both
    // refer to this list, so replacing it while the popup is open would put the picture and the
    // prize out of step.
    _spinData = lucky::SpinSegments(lucky::GameRange());
    std::array<engine::Transform*, CSpin::kPegs> pegs{};
    for (int i = 0; i < lucky::kSegments; ++i) {
        const std::string n = std::to_string(i);
        _prizeSprites[i] = engine::Ref<engine::UISprite>(Bind<engine::UISprite>("Spin/Texture/" + n + "/Sprite"));
        _countSprites[i] = engine::Ref<engine::UISprite>(Bind<engine::UISprite>("Spin/Texture/" + n + "/count"));
        // The peg is looked up before the size test: a segment without a row keeps its prefab look
        // but still has a peg for the pin.
        pegs[i] = BindChild("Spin/Texture/" + n + "/" + n);
        if (i >= static_cast<int>(_spinData.size())) continue;
        const std::optional<lucky::PrizeLook> look = lucky::LookOf(_spinData[i]);
        if (!look) continue;
        if (engine::UISprite* sprite = _prizeSprites[i].Get()) {
            sprite->SetSpriteName(look->sprite);
            sprite->SetDimensions(look->wheelSize[0], look->wheelSize[1]);
        }
        if (engine::UISprite* count = _countSprites[i].Get()) {
            count->SetSpriteName(look->countSprite);
            count->MakePixelPerfect();
        }
    }
    if (CSpin* pin = _pin.Get()) pin->SetPinList(pegs, _wheel ? &_wheel->transform() : nullptr);
    _guests.Set(*this, "Guest");
    SetGuestStatus(CookGuest::AnimationState::Greeting);
    RefreshRemainCount();
    // The test keeps a second countdown from starting beside a running one.
    if (!_timeProc.IsRunning()) _timeProc = StartTask(TimeProc());
}

void UIPopupLuckySpin::OnStart() {
    UIPopupBase::OnStart();
    engine::Ref<UIPopupLuckySpin> self(this);
    SetOnClickBackground([self] {
        if (UIPopupLuckySpin* p = self.Get()) p->OnClickBgPopup();
    });
}

void UIPopupLuckySpin::UIRefreshButton(bool) {
    // Countdown hidden and info shown is the usual state; the layout without a spin reverses both
    // further down.
    Show(_time, false);
    if (engine::UILabel* info = _info.Get()) info->gameObject().SetActive(true);
    const UserLuckySpin* record = Record();
    auto placeRemain = [this](engine::Vector3 at) {
        if (engine::UILabel* l = _remainCount.Get()) l->transform().SetLocalPosition(at);
    };
    // The layouts are tried in order: the free spin, which also serves when there is no record;
    // then the bare countdown when no spin can be had; otherwise the star button, with the video
    // button beside it if allowed.
    if (!record || record->IsFirstFree()) {
        Show(_btnFree, true);
        Show(_btnAds, false);
        Show(_btnStar, false);
        Show(_myInfo, false);
        placeRemain(_remainCountPos[1]);
        return;
    }
    Show(_btnFree, false);
    if (!record->IsCanSpin()) {
        if (IngameUIController* overlay = IngameUIController::Find()) overlay->SwitchLuckySpin();
        Show(_btnAds, false);
        Show(_btnStar, false);
        Show(_myInfo, false);
        Show(_time, true);
        if (engine::UILabel* info = _info.Get()) info->gameObject().SetActive(false);
        return;
    }
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    // With hasAdsSkip set there is no video button even when the daily one is open. The count
    // label then takes the same position as in the free layout.
    const bool video = record->IsDailyFree() && !(option && option->hasAdsSkip);
    Show(_btnAds, video);
    Show(_btnStar, true);
    Show(_myInfo, true);
    RefreshBlueStar();
    placeRemain(video ? _remainCountPos[0] : _remainCountPos[1]);
}

void UIPopupLuckySpin::AllOffBtn() {
    Show(_btnFree, false);
    Show(_btnAds, false);
    Show(_btnStar, false);
    Show(_myInfo, false);
}

void UIPopupLuckySpin::RefreshBlueStar() {
    Write(_blueStarLabel, Format::Number(BlueStars()));
}

void UIPopupLuckySpin::RefreshRemainCount() {
    const UserLuckySpin* record = Record();
    const int remain = record ? record->remainCount() : 0;
    engine::UILabel* label = _remainCount.Get();
    if (!label) return;
    label->SetText(GameText("remain_count") + " : " + std::to_string(remain));
    // The label is hidden at 0, which is also the count used without a record.
    label->gameObject().SetActive(remain != 0);
}

bool UIPopupLuckySpin::RewardShowing() const {
    const engine::GameObject* reward = _reward.Get();
    return reward && reward->activeSelf();
}

float UIPopupLuckySpin::WheelAngle() const {
    const engine::GameObject* wheel = _wheel.Get();
    return wheel ? lucky::NormaliseAngle(wheel->transform().localEulerAngles().z) : 0;
}

// ---- Paying ----

void UIPopupLuckySpin::OnClickBtnSpin() {
    if (isRunSpin) return;
    PlaySoundBtnClick();
    // An empty outcome means the spin was refused: the wheel stays still and the buttons remain as
    // they are.
    if (auto outcome = lucky::PayAndDrawSpin(_spinData, lucky::SpinPayment::Free, spinCost, lucky::GameRange()))
        StartSpin(*outcome);
}

void UIPopupLuckySpin::OnClickBlueStarSpin() {
    if (isRunSpin) return;
    PlaySoundBtnClick();
    // The balance has to be read before paying, because the amount spent is worked out from it
    // afterwards.
    const int before = BlueStars();
    // Nothing to sell on a wheel that cannot pay: no shop either.
    if (!lucky::CanDrawPrize(_spinData)) return;
    // With 3 stars and a price of 5 the shop is asked for 2. No spin follows by itself; the
    // callback just brings the displayed balance up to date.
    if (before < spinCost) {
        engine::Ref<UIPopupLuckySpin> self(this);
        PopupOpeners::OpenTooFewStars(true, spinCost - before, true, [self] {
            if (UIPopupLuckySpin* p = self.Get()) p->RefreshBlueStar();
        });
        return;
    }
    auto outcome = lucky::PayAndDrawSpin(_spinData, lucky::SpinPayment::BlueStars, spinCost, lucky::GameRange());
    if (!outcome) return;
    // What was taken, which is the price in force when a broken setting offered another.
    const int spent = before - BlueStars();
    // With 12 stars before and 7 after, the top display runs from 12 to 7, the spent amount is 5
    // and the currency log receives -5.
    if (TopUI* top = TopUI::Instance()) top->RefreshBlueStarLerp(before, BlueStars());
    FireBaseAnalyticsManager::SendSpendVirtualCurrencyBlueStar(spent,
                                                               VIRTUALCURRENCY_SPEND_DESCRIPTION::lucky_roulette);
    FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::lucky_spin, 0, -spent);
    StartSpin(*outcome);
}

void UIPopupLuckySpin::OnClickAdsSpin() {
    if (isRunSpin) return;
    PlaySoundBtnClick();
    // A wheel that cannot pay is not worth a video.
    if (!lucky::CanDrawPrize(_spinData) || !RewardedVideoReady(NOADS_CALL_FROM::LUCKY_SPIN)) return;
    // The callback runs after the video, when the popup may be gone, so it reaches the popup
    // through a Ref.
    engine::Ref<UIPopupLuckySpin> self(this);
    AskThenPlayRewardedVideo("adsspin", [self] {
        if (AdsManager* ads = AdsManager::Existing()) ads->_isCanShowFullBanner = false;
        UIPopupLuckySpin* p = self.Get();
        // The video was watched: its spin is counted and paid even when the popup has gone meanwhile.
        std::vector<ExportLuckySpin> segments = p ? p->_spinData : lucky::SpinSegments(lucky::GameRange());
        // The popup's own segments are used while it exists, so that the drawn index fits the
        // wheel on screen. The price is 0 because the video is the payment.
        auto outcome = lucky::PayAndDrawSpin(segments, lucky::SpinPayment::Video, 0, lucky::GameRange());
        if (p && outcome) p->StartSpin(*outcome);
    });
}

// ---- The spin ----

void UIPopupLuckySpin::StartSpin(const lucky::SpinOutcome& outcome) {
    // The outcome is stored because it is needed after this call: the routine reads its target
    // angle and OpenRewardPopup its prize. selectIndex is taken from it too, so the pulse falls on
    // the same segment.
    _outcome = outcome;
    selectIndex = outcome.segment;
    // Two routines at once would both write the wheel's angle, so an earlier one is stopped.
    _spinTask.Stop();
    _spinTask = StartTask(RouletteSpinRoutine(SpinCardRunTime, 0));
}

engine::FrameTask UIPopupLuckySpin::RouletteSpinRoutine(float duration, float delay) {
    if (engine::UILabel* l = _remainCount.Get()) l->transform().SetLocalPosition(_remainCountPos[1]);
    // The payment was made before the routine started, so the count is read again now and not when
    // the wheel stops.
    RefreshRemainCount();
    SetGuestStatus(CookGuest::AnimationState::Idle);
    isRunSpin = true;
    AllOffBtn();
    if (CSpin* pin = _pin.Get()) pin->SetSpinStatus(SPIN_STATUS::FASTMOVE);
    if (delay > 0) co_await engine::WaitSeconds{delay};
    lucky::RouletteMotion motion({duration, speedStart, speedEnd, stopTime, changeTime});
    // The motion gets the wheel's present angle and the target fixed by the draw; without an
    // outcome the target would be 0.
    motion.Start(WheelAngle(), _outcome ? _outcome->target : 0);
    for (;;) {
        const bool stopped = motion.Step(engine::Time::deltaTime());
        // The angle is applied before the stop test so that the last step reaches the screen too.
        // Leaving the loop first would rest the wheel one step short of the target.
        if (engine::GameObject* wheel = _wheel.Get()) wheel->transform().SetLocalEulerAngles({0, 0, motion.Angle()});
        if (CSpin* pin = _pin.Get(); pin && motion.Slow()) pin->SetSpinStatus(SPIN_STATUS::SLOWMOVE);
        if (stopped) break;
        co_await engine::NextFrame{};
    }
    if (CSpin* pin = _pin.Get()) pin->SetSpinStatus(SPIN_STATUS::STOP);
    // The prize was fixed with the payment; the wheel came to rest on it.
    StartPrizePulse();
    SetGuestStatus(CookGuest::AnimationState::Jump);
    // The half second lets the pulse be seen before the panel opens. isRunSpin drops only after
    // it, so the popup cannot be closed between the stop and the prize.
    co_await engine::WaitSeconds{0.5f};
    isRunSpin = false;
    OnClickReward();
}

void UIPopupLuckySpin::OnClickReward() {
    SetGuestStatus(CookGuest::AnimationState::Greeting);
    PlaySoundBtnClick();
    OpenRewardPopup();
    StopPrizePulse();
}

void UIPopupLuckySpin::StartPrizePulse() {
    // Stopping first puts the scale back to 1, so a new pulse does not start from a half-grown
    // sprite. The loop then swings between 1 and 1.2, 0.25 seconds each way, until StopPrizePulse
    // ends it. Unscaled time keeps it moving while the game clock is halted.
    StopPrizePulse();
    if (selectIndex < 0 || selectIndex >= lucky::kSegments) return;
    if (engine::UISprite* prize = _prizeSprites[selectIndex].Get())
        _prizePulse = engine::Tweens::Scale(prize->transform(), 1.2f, 0.25f)
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetUnscaledTime();
}

void UIPopupLuckySpin::StopPrizePulse() {
    _prizePulse.Kill();
    // The pulse can be killed at whatever size it has reached, so the scale is reset by hand. This
    // needs selectIndex to name the pulsing segment still, which holds because OnClickReward ends
    // the pulse before another spin can change the index.
    if (selectIndex < 0 || selectIndex >= lucky::kSegments) return;
    if (engine::UISprite* prize = _prizeSprites[selectIndex].Get()) prize->transform().SetLocalScale({1, 1, 1});
}

void UIPopupLuckySpin::OpenRewardPopup() {
    if (!_outcome) return;
    const ExportLuckySpin& prize = _outcome->prize;
    // A prize without a look leaves the icon as it was; its name is still written and the panel
    // still opens.
    if (const std::optional<lucky::PrizeLook> look = lucky::LookOf(prize)) {
        if (engine::UISprite* icon = _rewardIcon.Get()) {
            icon->SetSpriteName(look->sprite);
            icon->SetDimensions(look->panelSize[0], look->panelSize[1]);
        }
    }
    Write(_rewardName, lucky::PanelText(prize));
    if (prize.item == LUCKY_SPIN_REWARD::COIN_DOUBLE)
        if (TopUI* top = TopUI::Instance()) top->RefreshDoubleCoinItem();
    RewardOpen();
}

namespace {

// One duration for the fades and scales keeps the parts in step, so the end of the contents'
// scaling can stand for the end of them all.
constexpr float kPanelTween = 0.3f;

template <class T>
void SetAlpha(const engine::Ref<T>& widget, float alpha) {
    if (T* w = widget.Get()) w->SetAlpha(alpha);
}
template <class T>
void FadeTo(const engine::Ref<T>& widget, float alpha) {
    // Unscaled time matters here: isCanTouch waits for the panel's tweens, and a halted game clock
    // would otherwise leave the panel impossible to dismiss.
    if (T* w = widget.Get()) engine::Tweens::Fade(w, alpha, kPanelTween).SetUnscaledTime();
}
template <class T>
void SetScale(const engine::Ref<T>& widget, float scale) {
    if (T* w = widget.Get()) w->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace

// The panel's three parts to their alphas, its frame and contents to a scale, together; then `done`.
void UIPopupLuckySpin::TweenPanel(float contentsAlpha, float bgAlpha, float bg2Alpha, float scale,
                                  std::function<void()> done) {
    FadeTo(_rewardContents, contentsAlpha);
    FadeTo(_rewardBg, bgAlpha);
    FadeTo(_rewardBg2, bg2Alpha);
    if (engine::UISprite* bg2 = _rewardBg2.Get())
        engine::Tweens::Scale(bg2->transform(), scale, kPanelTween).SetUnscaledTime();
    if (engine::UIWidget* contents = _rewardContents.Get()) {
        engine::Tweens::Scale(contents->transform(), scale, kPanelTween).SetUnscaledTime().OnComplete(std::move(done));
    } else {
        // Without contents there is no tween to wait for, so the callback runs at once. Dropping
        // it would leave an opened panel deaf to taps and a closing one on screen.
        done();
    }
}

// The panel grows from 0.7 and fades in; it answers once its contents are at full size.
void UIPopupLuckySpin::RewardOpen() {
    for (engine::Object* target :
         {static_cast<engine::Object*>(_rewardBg.Get()), static_cast<engine::Object*>(_rewardBg2.Get()),
          static_cast<engine::Object*>(_rewardContents.Get())})
        if (target) engine::Tweens::KillTweensOf(target);
    // The fades above belong to the widgets and the scales to their transforms, so both have to be
    // cleared. A shrink left over from the last closing would otherwise pull against the growth
    // started below.
    if (_rewardBg2) engine::Tweens::KillTweensOf(_rewardBg2->transform());
    if (_rewardContents) engine::Tweens::KillTweensOf(_rewardContents->transform());
    // This also disarms a late callback from RewardPopupOff, which hides the panel only while the
    // flag is still set.
    _rewardClosing = false;
    Show(_reward, true);
    Show(_fxReward, false);
    if (engine::UICollider* touch = _rewardBgTouch.Get()) touch->SetEnabled(true);
    SetScale(_rewardContents, 0.7f);
    SetScale(_rewardBg2, 0.7f);
    SetAlpha(_rewardContents, 0);
    SetAlpha(_rewardBg, 0);
    SetAlpha(_rewardBg2, 0);
    // Dismissing is refused from here until the growth has ended, about 0.3 seconds later, when
    // the callback sets the flag and shows the effect.
    isCanTouch = false;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::DAILY_REWARD, 1);
    engine::Ref<UIPopupLuckySpin> self(this);
    TweenPanel(1, 0.7f, 1, 1, [self] {
        UIPopupLuckySpin* p = self.Get();
        if (!p) return;
        Show(p->_fxReward, true);
        p->isCanTouch = true;
    });
}

// The panel shrinks and fades out; the buttons behind it are laid out, and answer, at once.
void UIPopupLuckySpin::RewardPopupOff() {
    // Refused while the panel is hidden, still growing or already shrinking, so an opening and a
    // closing tween do not run over each other.
    if (!RewardShowing() || !isCanTouch || _rewardClosing) return;
    PlaySoundBtnClick();
    _rewardClosing = true;
    Show(_fxReward, false);
    if (engine::UICollider* touch = _rewardBgTouch.Get()) touch->SetEnabled(false);
    engine::Ref<UIPopupLuckySpin> self(this);
    TweenPanel(0, 0, 0, 0, [self] {
        UIPopupLuckySpin* p = self.Get();
        if (!p || !p->_rewardClosing) return;
        p->_rewardClosing = false;
        Show(p->_reward, false);
    });
    UIRefreshButton(false);
    RefreshRemainCount();
}

// ---- The day's countdown ----

engine::FrameTask UIPopupLuckySpin::TimeProc() {
    // The caption is fetched once, as it stays the same for the whole countdown.
    const std::string remain = GameText("remain_time");
    for (;;) {
        const UserLuckySpin* record = Record();
        // The end time is read anew for each round, since Init below can move it. Without a record
        // it is 0, so the countdown is skipped and the loop ends after a single refresh.
        const int64_t end = record ? record->nextInitTime : 0;
        int64_t left = end - AppManager::Now();
        while (left >= 0) {
            const int64_t seconds = left / engine::kTicksPerSecond;
            // 3725 seconds give 1, 2 and 5, shown as 01:02:05. 125 seconds have no full hour and
            // are shown as 02:05.
            const int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
            Write(_timeLabel, h >= 1 ? remain + " " + TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s)
                                     : remain + " " + TwoDigits(m) + ":" + TwoDigits(s));
            co_await engine::WaitSeconds{1};
            // The rest is worked out from the clock and not lowered by one, so a late wake-up or a
            // long pause corrects itself at the next step.
            left = end - AppManager::Now();
        }
        while (isRunSpin) co_await engine::NextFrame{};
        // The reset has waited for a running spin, because UIRefreshButton would bring buttons
        // back under a turning wheel. Init comes before the refreshes so that they show the counts
        // it leaves.
        if (UserLuckySpin* r = Record()) r->Init();
        UIRefreshButton(false);
        RefreshRemainCount();
        if (IngameUIController* overlay = IngameUIController::Find()) overlay->SwitchLuckySpin();
        // The next day counts down too: the popup may stay open past another midnight.
        if (!Record()) co_return;
    }
}

// ---- Closing ----

void UIPopupLuckySpin::OnClickBtnCancel() {
    if (isRunSpin) return;
    Close(true);
}

bool UIPopupLuckySpin::OnKeyBack() {
    if (isRunSpin) return true;
    // The key closes one layer at a time, the prize panel first and the popup on a later press.
    // While the panel is still growing or shrinking the press is taken but changes nothing.
    if (RewardShowing()) {
        RewardPopupOff();
        return true;
    }
    Close(false);
    return true;
}

void UIPopupLuckySpin::Close(bool clickSound) {
    // A call made while isPopupTween is set is dropped before the click sound, so it goes by
    // without a trace.
    if (isPopupTween) return;
    if (clickSound) PlaySoundBtnClick();
    // The countdown and the background handler end before PopupClose, so neither can lay out the
    // buttons or react to a tap while the popup goes away.
    _timeProc.Stop();
    SetOnClickBackground(nullptr);
    PopupClose();
}
