/*
 * Shows and pays the timed reward of one store. RefreshUI asks CurrentRewardStarCount how things
 * stand and sets the state to None, Waiting or Complete; Waiting starts a task that moves the
 * gauge once a second and calls RefreshUI again when it is full. A tap in Complete goes to
 * GetCoinProc, which books and saves the reward first and then plays an animation in state
 * GetCoin. The animation ends in another RefreshUI, which shows the next interval. The store
 * record must be set before Start, or nothing is shown.
 */
#include "tower/storetime/UICookStoreTime.h"

#include <algorithm>
#include <cmath>

#include "data/app/AppManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserItemData.h"
#include "engine/motion/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/CObject.h"
#include "framework/core/Culture.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/PoolName.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookingMessage.h"

namespace {
using RewardType = COOK_STORE_REWARD_TYPE;

// Gives null when no stage manager exists, so callers test the result, and they ask again after
// each wait instead of keeping the pointer.
IMatchTopBar* TopBar() {
    StageManager* stage = engine::FindObjectOfType<StageManager>();
    return stage ? stage->Neighbours().topBar.get() : nullptr;
}

// Null is accepted, which lets callers pass a bound child without testing it first.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

const char* RewardIcon(RewardType type) {
    switch (type) {
        case RewardType::STAR:
            return "time_star";
        case RewardType::COIN:
            return "autocoin_4";
        case RewardType::SHUFFLE:
            return "lobbyshuffle";
        case RewardType::MAGIC:
            return "lobbymagic";
        default:
            // For a type without an icon here RefreshUI leaves the bubble's sprite as it is.
            return nullptr;
    }
}

// Pads to two digits: 5 gives "05" and 12 stays "12".
std::string TwoDigits(int64_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

void UICookStoreTime::Awake() {
    transCache = &transform();
    ui_coin_set = Bind<engine::UISprite>("ui_coin_set");
    ui_coin_set_icon = Bind<engine::UISprite>("ui_coin_set/ui_icon");
    ui_time_set = Bind<engine::UISprite>("ui_time_set");
    ui_gage = Bind<engine::UISprite>("ui_time_set/ui_gage");
    ui_time_diff = Bind<engine::UILabel>("ui_time_set/ui_time_diff");
    ui_count = Bind<engine::UILabel>("ui_count");
    ui_count_icon = Bind<engine::UISprite>("ui_count/ui_icon");
    // The backing is optional and bound only if the template has it; later uses test for that.
    if (ui_count_icon && ui_count_icon->transform().Find("ui_bg"))
        ui_count_icon_bg = Bind<engine::UISprite>("ui_count/ui_icon/ui_bg");
    ui_collider = GetComponent<engine::UICollider>();
    if (ui_count) countHome = ui_count->transform().localPosition();
    // The click handler holds a Ref and tests it, so a click that arrives after the component is
    // gone does nothing.
    engine::Ref<UICookStoreTime> self(this);
    UIButtonEvent::Get(gameObject())->AddClickEvent([self] {
        if (UICookStoreTime* t = self.Get()) t->OnClick();
    });
}

// The count gives three answers: -1 when there is no timed reward to show, 0 while the interval
// runs, and otherwise the amount due. This is more than a query: it sets clearStoreTime and
// rewardCompleteTime, which the gauge and the payout rely on, and may write a start time to the
// user's data.
Cook_Store_Reward_Info UICookStoreTime::CurrentRewardStarCount() {
    Cook_Store_Reward_Info info{-1, RewardType::STAR};
    AppManager* app = AppManager::Existing();
    UserCookData* cook = app ? app->UserCook() : nullptr;
    ExportCookStore* store = cookStoreData;
    if (!store || !store->IsClear() || store->retime <= 0 || store->restar <= 0 || !cook) return info;
    const engine::Ticks now = AppManager::NowUTC();
    const int64_t stored = cook->GetClearStoreTimeUpTo(store->sid, now);
    // No start time is stored yet, so the interval begins at this first look at the cleared store.
    if (stored <= 0) {
        clearStoreTime = now;
        cook->SetClearStoreTime(store->sid, now);
    } else {
        clearStoreTime = stored;
    }
    // retime counts minutes: a value of 30 makes the reward due half an hour after the start time.
    rewardCompleteTime = clearStoreTime + int64_t(store->retime) * engine::kTicksPerMinute;
    // restar is above zero at this point, so a 0 can only mean that the reward is not due yet.
    info.count = rewardCompleteTime < now ? store->restar : 0;
    info.type = store->retype;
    return info;
}

void UICookStoreTime::RefreshUI() {
    // Stopping first keeps it to one gauge task at a time. The caller may be that task itself,
    // since a full gauge leads here through SetTimeGage.
    timeGageRoutine.Stop();
    UIVellotide* tower = UIVellotide::Instance();
    // During game play the reward is treated as absent. CurrentRewardStarCount is not even called
    // then, so no interval can start.
    const Cook_Store_Reward_Info info =
        tower && tower->IsGamePlay() ? Cook_Store_Reward_Info{-1, RewardType::STAR} : CurrentRewardStarCount();
    if (info.count < 0) {
        state = StoreTimeState::None;
        Show(ui_coin_set.Get(), false);
        Show(ui_time_set.Get(), false);
        Show(ui_count.Get(), false);
        // The collider goes off together with the sprites, so an empty place takes no taps.
        if (ui_collider) ui_collider->SetEnabled(false);
        return;
    }
    if (info.count > 0) {
        state = StoreTimeState::Complete;
        Show(ui_coin_set.Get(), true);
        if (const char* icon = RewardIcon(info.type); icon && ui_coin_set_icon) ui_coin_set_icon->SetSpriteName(icon);
        Show(ui_time_set.Get(), false);
    } else {
        state = StoreTimeState::Waiting;
        Show(ui_coin_set.Get(), false);
        Show(ui_time_set.Get(), true);
    }
    Show(ui_count.Get(), false);
    if (ui_collider) ui_collider->SetEnabled(true);
    // The remaining time stays hidden until a tap in Waiting brings it up through AniShowTimeDiff.
    Show(ui_time_diff.Get(), false);
    if (ui_count && cookStoreData) ui_count->SetText(Format::Number(cookStoreData->restar));
    // This comes last, once the view is complete, because the task begins with SetTimeGage, which
    // can lead back into RefreshUI.
    if (state == StoreTimeState::Waiting) timeGageRoutine = StartTask(TimeGageTask());
}

engine::FrameTask UICookStoreTime::TimeGageTask() {
    while (state == StoreTimeState::Waiting) {
        SetTimeGage();
        // A refresh from the gauge replaced this task with a new one (or none).
        if (state != StoreTimeState::Waiting) co_return;
        co_await engine::WaitSeconds{1};
    }
}

// Works from the two times that CurrentRewardStarCount left behind. With an interval of 60 minutes
// and 15 of them gone, the gauge stands at 0.25 and the label reads "00:45:00".
void UICookStoreTime::SetTimeGage() {
    const engine::Ticks now = AppManager::NowUTC();
    const double span = double(rewardCompleteTime - clearStoreTime);
    // An interval without length counts as full, which also avoids a division by zero.
    const double fill = span > 0 ? double(now - clearStoreTime) / span : 1.0;
    if (ui_gage) ui_gage->SetFillAmount(float(std::clamp(fill, 0.0, 1.0)));
    const engine::Ticks left = std::max<engine::Ticks>(0, rewardCompleteTime - now);
    const int64_t days = left / engine::kTicksPerDay;
    if (ui_time_diff) {
        // From a full day upwards only whole days are shown: 36 hours left read "1 day". Below
        // that the clock form is used, so its hours stay under 24.
        if (days <= 0) {
            const int64_t s = left / engine::kTicksPerSecond;
            ui_time_diff->SetText(TwoDigits(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60));
        } else {
            ui_time_diff->SetText(std::to_string(days) + " day");
        }
    }
    // A full gauge means the reward is due. The refresh swaps the gauge for the bubble and changes
    // the state, which is how TimeGageTask learns that it should end.
    if (fill >= 1) RefreshUI();
}

void UICookStoreTime::OnClick() {
    UIVellotide* tower = UIVellotide::Instance();
    SoundManager* sound = SoundManager::Existing();
    if (state == StoreTimeState::Complete) {
        // Only the payout depends on the tower accepting touches; the remaining time can be shown
        // regardless.
        if (tower && !tower->IsEnableTouch()) return;
        if (sound) sound->PlayButtonClick();
        GetCoinProc();
    } else if (state == StoreTimeState::Waiting) {
        if (sound) sound->PlayButtonClick();
        AniShowTimeDiff();
    }
}

void UICookStoreTime::AniShowTimeDiff() {
    engine::UILabel* label = ui_time_diff.Get();
    if (!label) return;
    // The text can be up to a second old, so it is renewed before the label appears.
    SetTimeGage();
    // After a second tap the earlier tween would still fade the label and switch it off too soon.
    engine::Tweens::KillTweensOf(label);
    label->gameObject().SetActive(true);
    label->SetAlpha(1);
    engine::Ref<engine::UILabel> ref(label);
    // The label stands for 3.5 seconds and fades for half a second, so it is gone 4 seconds after
    // the last tap.
    engine::Tweens::Fade(label, 0.f, 0.5f).SetDelay(3.5f).OnComplete([ref] {
        if (engine::UILabel* l = ref.Get()) l->gameObject().SetActive(false);
    });
}

// Books the reward without any animation and without touching the view. It leaves state and
// rewardCompleteTime as they were, so the caller has to move on, by an animation or RefreshUI,
// before calling it again. With is_save false the caller does the saving, for example once after
// paying several stores.
int UICookStoreTime::SetUserTimeRewardProc(bool is_save) {
    AppManager* app = AppManager::Existing();
    ExportCookStore* store = cookStoreData;
    const engine::Ticks now = AppManager::NowUTC();
    if (state != StoreTimeState::Complete || !app || !store || now < rewardCompleteTime) return 0;
    const int amount = store->restar;
    switch (store->retype) {
        case RewardType::STAR:
            app->SetStarAdd(amount, true);
            if (UserDailyMissionData* daily = app->UserDailyMission())
                daily->UpdateDailyMission3(1, 0, 0, 0, 0, 0, 0, 0, 0);
            break;
        case RewardType::COIN:
            // The coins of the store's own tower: the tower-star popup pays stores of every theme at once.
            if (UserItemData* item = app->UserItem()) {
                item->AddCoin(amount, store->theme);
                AppManager::AppEventMessage(AppEventType::CoinChange);
            }
            break;
        case RewardType::HINT:
            app->SetHintItem(amount);
            break;
        case RewardType::UNDO:
            app->SetUndoItem(amount);
            break;
        case RewardType::SHUFFLE:
            app->SetShuffleItem(amount);
            break;
        case RewardType::MAGIC:
            app->SetMagicItem(amount);
            break;
    }
    // The next interval runs from the moment of payment, not from the due time: a reward collected
    // an hour late is still followed by a full interval.
    if (UserCookData* cook = app->UserCook()) cook->SetClearStoreTime(store->sid, now);
    if (is_save) app->UserInfoSave();
    return amount;
}

void UICookStoreTime::GetCoinProc() {
    AppManager* app = AppManager::Existing();
    ExportCookStore* store = cookStoreData;
    if (!app || !app->UserCook() || !store || !store->IsClear() || state != StoreTimeState::Complete) return;
    // If the clock reads earlier than the due time although the bubble is up, nothing is paid and
    // the view is rebuilt.
    if (AppManager::NowUTC() < rewardCompleteTime) {
        RefreshUI();
        return;
    }
    const RewardType type = store->retype;
    const UserItemData* item = app->UserItem();
    // The balance is read before the payment, because the top bar counts up from the old total.
    // The item rewards have no counter here and pass through with 0.
    const int have = type == RewardType::STAR   ? (item ? item->star : 0)
                     : type == RewardType::COIN ? (item ? item->GetCoin(store->theme) : 0)
                                                : 0;
    // Payment and saving come before the animation, so cutting the animation short costs the
    // player nothing.
    const int add = SetUserTimeRewardProc(true);
    if (type == RewardType::STAR)
        StartTask(AniShowGetStar(have, add));
    else if (type == RewardType::COIN)
        StartTask(AniShowGetCoin(have, add));
    else
        StartTask(AniShowGetItem(type));
    CookingMessage::PushEventMessage(CookingEvent::StoreTimeReward);
}

// The common start of the payout animations: it lifts the count label in 0.35 seconds and holds it
// until half a second has passed. EndFloatCount is its counterpart and must follow.
engine::FrameTask UICookStoreTime::FloatCount() {
    engine::UILabel* count = ui_count.Get();
    if (!count) co_return;
    count->gameObject().SetActive(true);
    count->SetAlpha(1);
    // The resting place is noted before the lift so that EndFloatCount can put the label back.
    // Left at a height of 25, the label would not move at all the next time.
    countHome = count->transform().localPosition();
    engine::Tweens::LocalMoveY(count->transform(), 25, 0.35f);
    co_await engine::WaitSeconds{0.5f};
}

void UICookStoreTime::EndFloatCount() {
    if (engine::UILabel* count = ui_count.Get()) {
        count->SetAlpha(1);
        count->transform().SetLocalPosition(countHome);
    }
    if (ui_count_icon_bg) Show(ui_count_icon_bg.Get(), false);
    // This refresh takes the state out of GetCoin and makes the floor answer taps again.
    RefreshUI();
}

engine::FrameTask UICookStoreTime::AniShowGetStar(int have, int add) {
    return AniShowGetCount(true, have, add);
}

engine::FrameTask UICookStoreTime::AniShowGetCoin(int have, int add) {
    return AniShowGetCount(false, have, add);
}

engine::FrameTask UICookStoreTime::AniShowGetCount(bool star, int have, int add) {
    if (state != StoreTimeState::Complete) co_return;
    // OnClick acts only on Complete and Waiting, so leaving Complete here shuts out further taps
    // until the animation is over.
    state = StoreTimeState::GetCoin;
    IMatchTopBar* bar = TopBar();
    // The reward is already booked, so the counter is set back to the old total to have something
    // to count up from.
    if (bar) star ? bar->RefreshStarLabel(have) : bar->InitGameCoin(have);
    Show(ui_coin_set.Get(), false);
    if (ui_count_icon) ui_count_icon->SetSpriteName(star ? "time_star" : "autocoin_4");
    co_await FloatCount();
    engine::Vector3 start = ui_count ? ui_count->transform().position() : transCache->position();
    UIVellotide* tower = UIVellotide::Instance();
    // The tower and the flyers are seen by different cameras. Going through screen coordinates
    // gives the point where the label appears to the player, expressed in the target camera's
    // world.
    if (tower && tower->ViewCamera() && tower->targetCamera)
        start = tower->targetCamera->ScreenToWorldPoint(tower->ViewCamera()->WorldToScreenPoint(start));
    start.y -= 0.05f;
    int remaining = add;
    // The factor grows by 5 a second, so this lasts about 0.2 seconds and sends one flyer a frame:
    // roughly 12 at 60 frames a second, and never more than the amount paid.
    for (float factor = 0; factor < 1; factor += 5 * engine::Time::deltaTime()) {
        if (remaining > 0) {
            if (ObjectPool* pool = ObjectPool::Existing())
                if (CObject* flyer = pool->GetObject(star ? POOL_NAME::COMBOSTARGROUP : POOL_NAME::FLYINGCOINGROUP))
                    flyer->SetPosition(nullptr, start);
            --remaining;
        }
        co_await engine::NextFrame{};
    }
    // The fade ends 1.5 seconds from here, while the wait and the count-up below take about 1.7,
    // so the label has vanished before EndFloatCount resets it.
    if (engine::UILabel* count = ui_count.Get()) engine::Tweens::Fade(count, 0.f, 0.5f).SetDelay(1);
    co_await engine::WaitSeconds{0.7f};
    for (float factor = 0; factor < 1;) {
        factor += engine::Time::deltaTime();
        // Halfway through, a balance of 100 with 30 added shows 100 + int(15) = 115.
        const int shown = have + int(add * std::clamp(factor, 0.f, 1.f));
        if ((bar = TopBar())) star ? bar->RefreshStarLabel(shown) : bar->InitGameCoin(shown);
        co_await engine::NextFrame{};
    }
    if ((bar = TopBar())) star ? bar->RefreshStarLabel(have + add) : bar->InitGameCoin(have + add);
    EndFloatCount();
    OpenDailyMissionWhenDue();
}

// The payout may have completed the day's missions: the mission popup opens on its daily list.
void UICookStoreTime::OpenDailyMissionWhenDue() {
    AppManager* app = AppManager::Existing();
    const UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr;
    if (!daily || !daily->CanRewardDailyMission()) return;
    // A game without the mission popup yet shows none.
    UIPopupBase* popup = PopupOpeners::Missions().OpenMission(MISSION_KIND::DAILY, false);
    if (!popup) return;
    // Whatever message the popup sends, the answer is to close it.
    popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
}

// Follows the same order as AniShowGetCount, from the change to GetCoin to the closing refresh,
// but sends no flyers and counts nothing up, as it touches no counter in the top bar.
engine::FrameTask UICookStoreTime::AniShowGetItem(COOK_STORE_REWARD_TYPE type) {
    if (state != StoreTimeState::Complete) co_return;
    state = StoreTimeState::GetCoin;
    Show(ui_coin_set.Get(), false);
    const char* icon = type == RewardType::SHUFFLE ? "lobbyshuffle" : type == RewardType::MAGIC ? "lobbymagic" : "";
    if (ui_count_icon) ui_count_icon->SetSpriteName(icon);
    if (ui_count_icon_bg) Show(ui_count_icon_bg.Get(), *icon != 0);
    co_await FloatCount();
    if (engine::UILabel* count = ui_count.Get()) engine::Tweens::Fade(count, 0.f, 0.5f).SetDelay(1);
    co_await engine::WaitSeconds{0.7f};
    EndFloatCount();
}
