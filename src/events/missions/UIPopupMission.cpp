/*
 * Runs the mission popup's binding, its daily and main tabs, and its closing. OnAwake binds the
 * children and sets the daily targets; SetMissionKind, called from outside or by OnStart, then
 * shows a tab and starts the countdown. The tab buttons change _missionKind themselves and meet
 * SetMissionKind again in CheckMissionPopup, which switches the panels and fills the shown one.
 * Both ways of closing end in CloseWith, which tells the popup's handler whether a reward was
 * claimed.
 */
#include "events/missions/UIPopupMission.h"

#include "data/app/AppManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "match/hud/TopUI.h"
#include "services/AdsManager.h"

namespace {

// Element 1 marks the selected tab.
constexpr int kTabFontSize[2] = {28, 32};

}  // namespace

std::span<const engine::HandlerEntry> UIPopupMission::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupMission, OnClickGetReward),
        VT_HANDLER(UIPopupMission, OnClickDailyBtn),
        VT_HANDLER(UIPopupMission, OnClickAchieveBtn),
        VT_HANDLER(UIPopupMission, OnClickClose),
    };
    return table;
}

void UIPopupMission::OnAwake() {
    auto bindTab = [this](Tab& tab, std::string_view path) {
        if (engine::Transform* t = BindChild(path)) tab.button = &t->gameObject();
        tab.sprite = Bind<engine::UISprite>(path);
        tab.label = Bind<engine::UILabel>(std::string(path) + "/Label");
    };
    bindTab(_dailyTab, "Bg/DailyBtnObj/DailyBtn");
    bindTab(_mainTab, "Bg/AchieveBtnObj/Achievements");
    if (engine::Transform* t = BindChild("Bg/ScrollObj")) _scrollObj = &t->gameObject();
    if (engine::Transform* t = BindChild("Bg/ScrollObj/Scroll View")) _scrollView = &t->gameObject();
    if (engine::Transform* t = BindChild("Bg/DailyMissionObj")) _dailyObj = &t->gameObject();
    _timeLabel = Bind<engine::UILabel>("Bg/DailyMissionObj/TimeLabel");
    for (int i = 0; i < kDailySlots; ++i) {
        // Slots count from 0 but the objects from 1, so slot 0 binds "Item1".
        const std::string item = "Bg/DailyMissionObj/Item" + std::to_string(i + 1);
        Slot& slot = _slots[static_cast<size_t>(i)];
        if (engine::Transform* t = BindChild(item)) slot.root = &t->gameObject();
        slot.title = Bind<engine::UILabel>(item + "/Title");
        slot.fill = Bind<engine::UISprite>(item + "/Slider/Fill");
        slot.point = Bind<engine::UILabel>(item + "/Slider/Point");
        slot.numberBg = Bind<engine::UISprite>(item + "/NumberBg");
    }
    if (engine::Transform* t = BindChild("Bg/DailyMissionObj/RewardBtn")) _rewardBtn = &t->gameObject();
    _rewardLabel = Bind<engine::UILabel>("Bg/DailyMissionObj/RewardBtn/Label");
    if (engine::Transform* t = BindChild("Bg/DailyMissionObj/RewardBtn/LockSpr")) _lockSpr = &t->gameObject();

    // The targets follow the table (and the remote values written over it) at the day's level.
    if (AppManager* app = AppManager::Existing())
        if (UserDailyMissionData* daily = app->UserDailyMission()) daily->SetLevelData();
    ResetDayMarks();
    _isRewarded = false;
}

void UIPopupMission::OnStart() {
    // _isOpen is already set when a tab was chosen before this call, and that choice stands.
    // Otherwise the popup opens on the kind it holds.
    if (!_isOpen) SetMissionKind(_missionKind);
}

void UIPopupMission::OnDestoryPopup() {
    _isOpen = false;
}

void UIPopupMission::ResetDayMarks() {
    // The marks and their count are cleared together, so the count never outlives the marks it
    // belongs to.
    _missionClear.fill(false);
    _missionCount = 0;
}

void UIPopupMission::SetMissionKind(MISSION_KIND kind) {
    _isOpen = true;
    _missionKind = kind;
    CheckMissionPopup();
    // SetMissionKind may be called again to change the tab, and the flag keeps a second countdown
    // from running beside the first.
    if (!_countdownStarted) {
        _countdownStarted = true;
        StartTask(CountdownProc());
    }
}

void UIPopupMission::LayoutTabs() {
    const bool daily = _missionKind == MISSION_KIND::DAILY;
    // Index 1 is the selected look and 0 the other, for position, colours and font size (32
    // against 28). Both tabs are laid out each time, so the one just left returns to its plain
    // look.
    auto lay = [](Tab& tab, bool selected) {
        const int i = selected ? 1 : 0;
        if (tab.button) tab.button->transform().SetLocalPosition(_tabPos[i]);
        if (tab.sprite) tab.sprite->SetColor(_tabColor[i]);
        if (engine::UILabel* label = tab.label.Get()) {
            label->transform().SetLocalPosition(_tabLabelPos[i]);
            label->SetColor(_tabLabelColor[i]);
            label->SetFontSize(kTabFontSize[i]);
        }
    };
    lay(_dailyTab, daily);
    lay(_mainTab, !daily);
}

void UIPopupMission::CheckMissionPopup() {
    LayoutTabs();
    TopUI* top = TopUI::Instance();
    // Any kind other than DAILY shows the main list. The panels are switched before the shown one
    // is filled.
    if (_missionKind == MISSION_KIND::DAILY) {
        if (_dailyObj) _dailyObj->SetActive(true);
        if (_scrollObj) _scrollObj->SetActive(false);
        Init();
        if (top) top->SwitchComboPanel(nullptr);
    } else {
        if (_dailyObj) _dailyObj->SetActive(false);
        if (_scrollObj) _scrollObj->SetActive(true);
        InitMainMission();
        // The star counter comes above the popup, so the stars a claim flies land where the player sees them.
        if (top) top->SwitchComboPanel(&transform());
    }
}

void UIPopupMission::OnClickDailyBtn() {
    // isKeyBackUsed holds back the buttons as well as the back key. A tap on the tab already shown
    // does nothing, so its content is not rebuilt.
    if (!isKeyBackUsed || _missionKind == MISSION_KIND::DAILY) return;
    _missionKind = MISSION_KIND::DAILY;
    CheckMissionPopup();
}

void UIPopupMission::OnClickAchieveBtn() {
    if (!isKeyBackUsed || _missionKind == MISSION_KIND::MAIN) return;
    _missionKind = MISSION_KIND::MAIN;
    CheckMissionPopup();
}

void UIPopupMission::CloseWith(UIPopupMsg msg) {
    // Undoes the main tab's SwitchComboPanel call before the popup goes; on the daily tab it
    // repeats the null already passed.
    if (TopUI* top = TopUI::Instance()) top->SwitchComboPanel(nullptr);
    _isOpen = false;
    // The handler receives 1 after a claim and 0 otherwise.
    int param = 0;
    if (_isRewarded) {
        param = 1;
        // A claimed step is followed by an interstitial at once, by the advertising rules (never for a paid player).
        if (AdsManager* ads = AdsManager::Existing()) ads->ShowFullBanner(true);
    }
    // Sent last, once the counter, the open flag and the advert have been dealt with.
    OnMessageParam(msg, param);
}

void UIPopupMission::OnClickClose() {
    // Waiting for the popup's tween to end keeps a tap during the animation from closing it.
    if (!isKeyBackUsed || IsPopupTweening()) return;
    CloseWith(UIPopupMsg::Custom);
}

bool UIPopupMission::OnKeyBack() {
    // False reports that the key closed nothing. When it does close the popup, the message is
    // Cancel, where the close button sends Custom, so a handler can tell them apart.
    if (!isKeyBackUsed || IsPopupTweening()) return false;
    CloseWith(UIPopupMsg::Cancel);
    return true;
}
