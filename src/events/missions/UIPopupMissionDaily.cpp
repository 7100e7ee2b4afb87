// The daily tab of the mission popup: the three slots, the countdown to the next day and the reward.
#include <algorithm>
#include <array>
#include <string>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserDailyMissionData.h"
#include "engine/objects/GameObject.h"
#include "engine/timing/Clock.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "events/missions/DailyMissionReward.h"
#include "events/missions/UIPopupMission.h"
#include "framework/core/Culture.h"

namespace {

// The text key of each kind, in DAILY_MISSION order.
constexpr std::array<const char*, DAILY_MISSION_COUNT> kTextKeys = {
    "dmpoint",      "dmcontinuewin", "dmtimewin",   "dmwinningstreak",  "dmgetstar",      "dmcomborun",
    "dmads",        "dmgameplay",    "dmmenuopen",  "dmmenushare",      "dmtowershare",   "dmstatshare",
    "dmshuffleuse", "dmhintuse",     "dmundouse",   "dmstarrestaurant", "dm3cardplay",    "dm1cardplay",
    "dmcardchange", "dmtouchguest",  "dmvisitshop", "dmvisitmoregame",  "dmvisitfanpage", "savegamedata",
    "tablechange",  "onegamestar",   "noretrywin",  "touchbear",        "dmmagicuse"};

// The slots are filled in this order: magic comes after shuffle, before the other items.
std::array<int, DAILY_MISSION_COUNT> SlotOrder() {
    std::array<int, DAILY_MISSION_COUNT> order{};
    int at = 0;
    for (int id = 0; id <= 12; ++id) order[static_cast<size_t>(at++)] = id;
    order[static_cast<size_t>(at++)] = static_cast<int>(DAILY_MISSION::MAGIC_USE);
    for (int id = 13; id <= 27; ++id) order[static_cast<size_t>(at++)] = id;
    return order;
}

std::string TitleOf(DAILY_MISSION kind, int target) {
    const DataManager* data = DataManager::Existing();
    const char* key = kTextKeys[static_cast<size_t>(kind)];
    const std::string format = data ? data->GetGameText(key) : std::string(key);
    if (kind == DAILY_MISSION::TIMEATTACK) {
        return Format::Text(format, {std::to_string(target / 60), std::to_string(target % 60),
                                     std::to_string(UserDailyMissionData::kTimeAttackWins)});
    }
    return Format::Text(format, {Format::Number(target)});
}

std::string TwoDigits(int64_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

UserDailyMissionData* Daily() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserDailyMission() : nullptr;
}

}  // namespace

void UIPopupMission::Init() {
    UserDailyMissionData* daily = Daily();
    if (!daily) return;
    const bool drawn = daily->InitDailyMission();
    // The player sees the day now: the lobby need not open it again.
    daily->TakeNewDayUnseen();
    if (drawn) ResetDayMarks();
    RefreshDailyMissionValue();
}

void UIPopupMission::RefreshDailyMissionValue() {
    UserDailyMissionData* daily = Daily();
    if (!daily) return;
    // A day drawn since the panel was last filled (by the countdown, or by progress counted after midnight) starts
    // with no slot seen complete: the old day's marks would unlock its reward early.
    if (daily->_dailyMissionTime != _shownDay) {
        ResetDayMarks();
        _shownDay = daily->_dailyMissionTime;
    }
    size_t slot = 0;
    for (int id : SlotOrder()) {
        const auto kind = static_cast<DAILY_MISSION>(id);
        if (!daily->Active(kind) || slot >= _slots.size()) continue;
        Slot& view = _slots[slot];
        const bool timeAttack = kind == DAILY_MISSION::TIMEATTACK;
        const int target = daily->Target(kind);
        const int goal = timeAttack ? UserDailyMissionData::kTimeAttackWins : target;
        const int progress = daily->Progress(kind);
        const bool done = daily->IsComplete(kind);
        if (view.title) view.title->SetText(TitleOf(kind, target));
        // A target of 0 is done at once: its bar is full, not a division by nothing.
        if (view.fill) view.fill->SetFillAmount(goal > 0 ? static_cast<float>(progress) / float(goal) : 1.f);
        if (view.point)
            view.point->SetText(Format::Text("{0:N0} / {1:N0}", {Format::Number(progress), Format::Number(goal)}));
        if (view.numberBg) view.numberBg->SetColor(_numberBgColors[done ? 1 : 0]);
        if (done && !_missionClear[slot]) {
            _missionClear[slot] = true;
            ++_missionCount;
        }
        ++slot;
    }
    SwitchRewardBtn(_missionCount >= kDailySlots && !daily->_isGetRewardDailyMission);
}

void UIPopupMission::SwitchRewardBtn(bool value) {
    _rewardBtnOn = value;
    if (_lockSpr) _lockSpr->SetActive(!value);
    if (_rewardLabel) _rewardLabel->SetColor(_rewardBtnLabelColor[value ? 0 : 1]);
    if (_rewardBtn)
        if (auto* collider = _rewardBtn->GetComponent<engine::UICollider>()) collider->SetEnabled(value);
}

void UIPopupMission::OnClickGetReward() {
    if (!_rewardBtnOn || !IsCanTouch()) return;
    // Locked at the tap: a second tap while the gift shows finds nothing to claim.
    SwitchRewardBtn(false);
    const std::optional<CRecieveItem> paid = PayDailyMissionReward();
    if (!paid) {
        RefreshDailyMissionValue();
        return;
    }
    RefreshBottomBarItems();
    UIPopupBase* gift = PopupOpeners::Missions().OpenGift(*paid);
    if (!gift) {
        RefreshDailyMissionValue();
        return;
    }
    engine::Ref<UIPopupMission> self(this);
    gift->onPopupMessage = [self](UIPopupBase* p) {
        UIPopupBase::Pop(p);
        if (UIPopupMission* popup = self.Get()) popup->RefreshDailyMissionValue();
    };
}

std::string UIPopupMission::TimeText() const {
    return _timeLabel ? _timeLabel->text() : std::string();
}

void UIPopupMission::ShowTimeLeft() {
    const UserDailyMissionData* daily = Daily();
    if (!daily || !_timeLabel) return;
    const engine::Ticks left = std::max<engine::Ticks>(0, daily->_dailyMissionTime - AppManager::Now());
    const int64_t seconds = left / engine::kTicksPerSecond;
    _timeLabel->SetText(TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60));
}

engine::FrameTask UIPopupMission::CountdownProc() {
    ShowTimeLeft();
    float gathered = 0;
    while (_isOpen) {
        co_await engine::NextFrame{};
        gathered += engine::Time::unscaledDeltaTime();
        if (gathered < 1.f) continue;
        gathered -= 1.f;
        ShowTimeLeft();
        const UserDailyMissionData* daily = Daily();
        if (daily && daily->_dailyMissionTime - AppManager::Now() <= 0) {
            Init();
            ShowTimeLeft();
        }
    }
}
