/*
 * Runs a popup that offers a timed hire and shows how long the current one still lasts. OnAwake
 * brings the stored record up to date, then Init binds the scene objects, reads the prices and
 * starts the countdown and the song. RefreshBtn picks one of four layouts from the state of the
 * tower, the record and the ads-skip option. The three ways to hire meet in SetTime, which stores
 * and saves the hire, tells the lobby and the tower and closes the popup. The ways out meet in
 * Close, which in the refund form also pays the stars back and resets the hire.
 */
#include "tower/manager/UIPopupResManager.h"

#include <cstdio>
#include <string>

#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/sound/SoundManager.h"
#include "match/PopupOpeners.h"
#include "match/hud/TopUI.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/popups/RewardedVideo.h"
#include "services/AdsManager.h"
#include "services/FireBaseAnalyticsManager.h"
#include "tower/UIVellotide.h"

namespace {

// Falls back to the key itself while no DataManager exists, so a label shows the key instead of
// staying empty.
std::string GameText(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

// Looked up afresh at each use and null without an AppManager, so callers test it before they
// touch the hire.
UserResManager* Record() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserResManager() : nullptr;
}

// Counts as 0 when the app or its item data is absent.
int BlueStars() {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    return item ? item->_blueStar : 0;
}

void SaveUserInfo() {
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
}

void Write(const engine::Ref<engine::UILabel>& label, std::string text) {
    if (engine::UILabel* l = label.Get()) l->SetText(std::move(text));
}

// Pads to at least two digits but never cuts: 7 gives "07" and 125 gives "125". The longest 64-bit
// value takes 20 characters and a terminator, so 24 bytes hold any input.
std::string TwoDigits(int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupResManager::PopupHandlers() const {
    // Static, because the returned span only points at the table and the table must outlive the
    // call.
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupResManager, OnClickFree),     VT_HANDLER(UIPopupResManager, OnClickAds),
        VT_HANDLER(UIPopupResManager, OnClickBlueStar), VT_HANDLER(UIPopupResManager, OnClickOk),
        VT_HANDLER(UIPopupResManager, OnClickClose),
    };
    return table;
}

void UIPopupResManager::OnAwake() {
    // The record comes before Init, which ends up in RefreshBtn: the layout is chosen from the
    // record, so a due reset has to be done by then.
    if (UserResManager* record = Record()) {
        // A reset that came due is kept at once: the day's counters must not come back after a restart.
        if (record->Init()) SaveUserInfo();
    }
    Init();
}

void UIPopupResManager::Init() {
    // A missing child gives null here, and Show later skips such an entry.
    auto object = [this](std::string_view path) -> engine::GameObject* {
        engine::Transform* t = BindChild(path);
        return t ? &t->gameObject() : nullptr;
    };
    _timeLabel = Bind<engine::UILabel>("ui_bg/ui_time");
    _btnTime = object("btn_group/btn_time");
    _btnTimeLabel = Bind<engine::UILabel>("btn_group/btn_time/Label");
    _btnFree = object("btn_group/btn_free");
    _btnAds = object("btn_group/btn_ads");
    _btnStar = object("btn_group/btn_star");
    _btnOk = object("btn_group/btn_ok");
    _btnClose = object("btn_close");
    _blueStarObj = object("btn_group/myInfo");
    _blueStarLabel = Bind<engine::UILabel>("btn_group/myInfo/value");
    _ability = object("ui_bg/ability");
    _refund = object("ui_bg/refund");
    _refundlabel = Bind<engine::UILabel>("ui_bg/refund/Label");
    _info = Bind<engine::UILabel>("ui_bg/info");
    _effectTitle = Bind<engine::UILabel>("ui_bg/ability/effect/title");
    _value = Bind<engine::UILabel>("ui_bg/ability/effect/value");
    _timeTitle = Bind<engine::UILabel>("ui_bg/ability/time/title");
    _time = Bind<engine::UILabel>("ui_bg/ability/time/value");
    _bg = Bind<engine::UISprite>("ui_bg");
    _starPrice = Bind<engine::UILabel>("btn_group/btn_star/ui_count");
    _guests = Bind<CookGuest>("ui_bg/Bravik/Guest_Bravik");
    if (CookGuest* guest = _guests.Get()) {
        guest->Init();
        guest->SetSpeed(1);
    }

    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    // Without the remote settings the popup uses a price of 5, a refund of 2 and a time of 10, the
    // same values the fields start with. They have to be read before the labels below are written
    // and before RefreshBtn, which puts the refund count into its text.
    price = remote ? remote->_blueStarCost : 5;
    _refundCount = remote ? remote->_blueStarRefund : 2;
    timeValue = remote ? remote->_bravikTime : 10;
    const std::string minutes = GameText("min");
    Write(_timeLabel, std::to_string(timeValue) + minutes);
    Write(_starPrice, Format::Number(price));
    Write(_refundlabel, "X " + Format::Number(_refundCount));
    Write(_time, std::to_string(timeValue) + minutes);
    Write(_effectTitle, GameText("managereffect") + " : ");
    Write(_timeTitle, GameText("managertime") + " : ");
    Write(_value, GameText("abilitycoin") + " " + GameText("resmanagerdouble"));

    // Has to run before the song is considered, since it sets _isRefund: the refund form opens
    // without the song.
    RefreshBtn();
    // The check keeps a second call of Init from starting a second countdown. With no time left
    // the task ends on its first pass, after one more save and RefreshBtn.
    if (!timeProc.IsRunning()) timeProc = StartTask(TimeProc());
    if (!_isRefund) _soundPlayProc = StartTask(SoundPlayProc());
}

void UIPopupResManager::OnStart() {
    UIPopupBase::OnStart();
    // The callback holds a Ref instead of a bare this, so a click that arrives after the popup is
    // gone does nothing.
    engine::Ref<UIPopupResManager> self(this);
    SetOnClickBackground([self] {
        if (UIPopupResManager* p = self.Get()) p->OnClickBgPopup();
    });
}

void UIPopupResManager::Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// index picks a row of bgSize and must be 0, 1 or 2. Row 0, the tallest at 898, makes room for the
// video button.
void UIPopupResManager::SetBgSize(int index) {
    if (engine::UISprite* bg = _bg.Get()) bg->SetDimensions(bgSize[index][0], bgSize[index][1]);
}

bool UIPopupResManager::RefundDue() const {
    // Only a hire paid with blue stars that still runs is given back: the first showing and free or video hires
    // cost the player no blue stars, and an ended hire was used up.
    const UserResManager* record = Record();
    // _refundPaid keeps the same popup from paying twice. Whether the hire still runs is asked
    // anew at each call, so the answer can turn from true to false while the popup is open.
    return _isRefund && !_refundPaid && record && record->hireKind == RES_MANAGER_HIRE::STAR &&
           record->IsValidatePointUpTime();
}

// Asks in a fixed order, and the first match wins: tower complete, hire running, first hire still
// free, otherwise the paid form. A hire that still runs in a completed tower therefore shows the
// refund form and not the countdown. Without a tower instance the refund form is not entered.
void UIPopupResManager::RefreshBtn() {
    UserResManager* record = Record();
    UIVellotide* tower = UIVellotide::Instance();
    if (tower && !tower->IsExistNextRestaurant()) {
        _form = Form::Refund;
        SetGuestAni(CookUnitAnimator::AniState::Greeting);
        // Must be set before RefundDue is asked below, which answers false while _isRefund is
        // unset. Nothing in the class clears it again, so Close still knows that there is a refund
        // to settle.
        _isRefund = true;
        SetBgSize(1);
        const bool due = RefundDue();
        Show(_refund.Get(), due);
        Write(_info, due ? Format::Text(GameText("resmanager_refund"), {std::to_string(_refundCount)})
                         : GameText("resmanager_complete"));
        Show(_btnFree.Get(), false);
        Show(_btnAds.Get(), false);
        Show(_btnStar.Get(), false);
        Show(_blueStarObj.Get(), false);
        Show(_btnOk.Get(), true);
        return;
    }
    Show(_refund.Get(), false);
    Write(_info, GameText("managerinfo"));
    if (record && record->IsValidatePointUpTime()) {
        _form = Form::Running;
        Show(_btnTime.Get(), true);
        Show(_btnOk.Get(), false);
        Show(_btnFree.Get(), false);
        Show(_btnAds.Get(), false);
        Show(_btnStar.Get(), false);
        Show(_blueStarObj.Get(), false);
        SetBgSize(2);
        return;
    }
    Show(_btnTime.Get(), false);
    SetGuestAni(CookUnitAnimator::AniState::Action);
    Show(_btnOk.Get(), false);
    // A missing record leads to the free form as well, but SetTime then returns early and nothing
    // is hired.
    if (!record || record->IsFirstFree()) {
        _form = Form::FirstFree;
        Show(_btnFree.Get(), true);
        Show(_btnAds.Get(), false);
        Show(_btnStar.Get(), false);
        Show(_blueStarObj.Get(), false);
        SetBgSize(2);
        return;
    }
    _form = Form::Hire;
    Show(_btnFree.Get(), false);
    Show(_btnStar.Get(), true);
    Show(_blueStarObj.Get(), true);
    RefreshBlueStar();
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    // A player with the ads skip gets no video button, and the background height drops from 898 to
    // 816 to match.
    const bool ads = !(option && option->hasAdsSkip);
    Show(_btnAds.Get(), ads);
    SetBgSize(ads ? 0 : 1);
}

void UIPopupResManager::RefreshBlueStar() {
    Write(_blueStarLabel, Format::Number(BlueStars()));
}

void UIPopupResManager::OnClickFree() {
    SetTime(RES_MANAGER_HIRE::FREE);
}

// Nothing is hired until the video callback runs. The popup may be gone by then, so it is reached
// through a Ref and the callback gives up if it no longer exists.
void UIPopupResManager::OnClickAds() {
    if (!RewardedVideoReady(NOADS_CALL_FROM::BRAVIK)) return;
    engine::Ref<UIPopupResManager> self(this);
    AskThenPlayRewardedVideo("adsfreebravik", [self] {
        UIPopupResManager* popup = self.Get();
        if (!popup) return;
        if (AdsManager* a = AdsManager::Existing()) a->_isCanShowFullBanner = false;
        popup->SetTime(RES_MANAGER_HIRE::ADS);
    });
}

void UIPopupResManager::OnClickBlueStar() {
    // The count before the purchase serves both the test and the top bar, which moves from the old
    // number to the new one. With 3 stars and a price of 5 the notice says that 2 are missing, and
    // nothing is spent.
    const int stars = BlueStars();
    if (stars < price) {
        ShowPopupStarLack(price - stars);
        return;
    }
    AppManager* app = AppManager::Existing();
    if (!app) return;
    app->SetBlueStarAdd(-price, false);
    FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::bravik, 0, -price);
    FireBaseAnalyticsManager::SendSpendVirtualCurrencyBlueStar(price, VIRTUALCURRENCY_SPEND_DESCRIPTION::hire_manager);
    if (TopUI* top = TopUI::Instance()) top->RefreshBlueStarLerp(stars, BlueStars());
    // Comes after the spending because SetTime does the saving: the lower star count and the new
    // hire are stored by the same save.
    SetTime(RES_MANAGER_HIRE::STAR);
}

// Coming back from the star popup only redraws the count. The purchase is not resumed, so the
// player has to press the button again.
void UIPopupResManager::ShowPopupStarLack(int lack_count) {
    engine::Ref<UIPopupResManager> self(this);
    PopupOpeners::OpenTooFewStars(true, lack_count, true, [self] {
        if (UIPopupResManager* popup = self.Get()) popup->RefreshBlueStar();
    });
}

// Common end of the free, video and star hires. The record is changed and saved before anything is
// redrawn, because RefreshBtn reads it again to choose the layout, and the popup closes last.
void UIPopupResManager::SetTime(RES_MANAGER_HIRE kind) {
    UserResManager* record = Record();
    if (!record) return;
    record->SetPointUpTime(timeValue);
    record->SetTimeComplete(kind);
    SaveUserInfo();
    RefreshBtn();
    if (IngameUIController* overlay = IngameUIController::Find()) {
        overlay->RefreshResManagerTime();
        overlay->StartResManagerTime();
    }
    if (UIVellotide* tower = UIVellotide::Instance()) tower->OnPurchaseStaff();
    OnClickCloseWithBravikSound();
}

void UIPopupResManager::OnClickOk() {
    Close(true);
}

void UIPopupResManager::OnClickClose() {
    Close(true);
}

bool UIPopupResManager::OnKeyBack() {
    Close(true);
    return true;
}

void UIPopupResManager::OnClickCloseWithBravikSound() {
    Close(false);
}

void UIPopupResManager::Close(bool stopSong) {
    // While isPopupTween is set the whole call is dropped, the refund included, and the player has
    // to close again.
    if (isPopupTween) return;
    // Stopped first, so that the countdown does not redraw the popup or save while it closes.
    timeProc.Stop();
    if (_isRefund) {
        AppManager* app = AppManager::Existing();
        UserResManager* record = Record();
        if (app && record) {
            // Has to be decided before InitPointUpTime, since RefundDue asks the same record
            // whether the hire still runs. The reset and the save below happen even when no stars
            // are due, for instance after a free hire.
            if (RefundDue()) {
                app->SetBlueStarAdd(_refundCount, true);
                _refundPaid = true;
                FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::bravik, 0, _refundCount);
                FireBaseAnalyticsManager::SendEarnVirtualCurrencyBlueStar(
                    _refundCount, VIRTUALCURRENCY_PLACEMENT::resmanager_refund, VIRTUALCURRENCY_SOURCE::free);
            }
            record->InitPointUpTime();
            app->UserInfoSave();
        }
    }
    // The task is stopped in either case, so its own StopEtcBgm at the end of the clip no longer
    // comes. The popup silences the song only with stopSong; after a hire it is left playing.
    if (_soundPlayProc.IsRunning()) {
        _soundPlayProc.Stop();
        if (stopSong)
            if (SoundManager* sound = SoundManager::Existing()) sound->StopEtcBgm(false);
    }
    SetOnClickBackground(nullptr);
    PopupClose();
}

engine::FrameTask UIPopupResManager::TimeProc() {
    const UserResManager* record = Record();
    // Read once, so the loop counts towards the hire stored when it started. A new hire closes the
    // popup through SetTime and needs no restart here. Without a record the end is 0 and the loop
    // finishes at once.
    const int64_t end = record ? record->pointUpTime : 0;
    const std::string remain = GameText("remain_time");
    for (;;) {
        const int64_t left = end - AppManager::Now();
        if (left <= 0) {
            // The record is brought up to date before RefreshBtn, which would otherwise choose the
            // layout from the old state.
            if (UserResManager* r = Record()) r->Init();
            SaveUserInfo();
            RefreshBtn();
            co_return;
        }
        const int64_t seconds = left / engine::kTicksPerSecond;
        // Splits whole seconds: 3725 gives 1 hour, 2 minutes (62 % 60) and 5 seconds, shown as
        // 01:02:05, while 605 is shown as 10:05 without hours. Fractions are dropped, so the last
        // part of a second reads 00:00.
        const int64_t hours = seconds / 3600, minutes = seconds / 60 % 60, secs = seconds % 60;
        Write(_btnTimeLabel, hours >= 1
                                 ? remain + " " + TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs)
                                 : remain + " " + TwoDigits(minutes) + ":" + TwoDigits(secs));
        co_await engine::WaitSeconds{1};
    }
}

engine::FrameTask UIPopupResManager::SoundPlayProc() {
    SoundManager* sound = SoundManager::Existing();
    SoundData* data = sound ? sound->GetSoundData("BRAVIK") : nullptr;
    if (!data || !data->clip) co_return;
    sound->PlayETCBgmFadeSwitch(data->clip, true, 1);
    // Lets the clip play through once before the song is stopped. The manager is looked up again
    // afterwards, as it may have gone during the wait.
    co_await engine::WaitSeconds{data->clip->length()};
    if (SoundManager* s = SoundManager::Existing()) s->StopEtcBgm(false);
}

void UIPopupResManager::SetGuestAni(CookUnitAnimator::AniState state) {
    if (CookGuest* guest = _guests.Get()) guest->SetAniState(state);
}
