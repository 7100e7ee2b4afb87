#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/DataRecords.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/ui/CUIListView.h"
#include "match/PopupOpeners.h"

namespace engine {
class Template;
class UISprite;
}  // namespace engine

// The mission popup ("ui_popup_mission"): the day's three missions with their countdown and reward on the daily
// tab, the main missions' ladders on the main tab. Its opener pushes it and calls SetMissionKind.
//
// The daily reward is paid at the tap: the reward-taken flag and the grant are saved together, so an app ended
// while the gift popup shows has paid it once, and a new day drawn meanwhile keeps its own reward open.
class UIPopupMission : public UIPopupBase {
public:
    static constexpr int kDailySlots = 3;
    static constexpr int kMaxFlyingStars = 20;
    static constexpr float kStarUpSeconds = 0.6f;
    static constexpr const char* kItemTemplate = "Prefab/Objectpool/MissionObj";

    void SetMissionKind(MISSION_KIND kind);
    void CheckMissionPopup();
    // The daily tab: the new-day check, then the panel.
    void Init();
    void InitDailyMission() { Init(); }
    void RefreshDailyMissionValue();
    void SwitchRewardBtn(bool value);
    void OnClickGetReward();
    void OnClickDailyBtn();
    void OnClickAchieveBtn();
    void OnClickClose();
    bool OnKeyBack() override;
    void SetRewarded() { _isRewarded = true; }

    // The main tab.
    void InitMainMission();
    void OnUpdateItem(int index, engine::GameObject* item);
    int OnGetItemCount() const { return static_cast<int>(_listData.size()); }
    void PlayStarUp(int start, int count, engine::Transform* startTr);

    MISSION_KIND Kind() const { return _missionKind; }
    bool RewardButtonOn() const { return _rewardBtnOn; }
    int MissionCount() const { return _missionCount; }
    const std::vector<MainMissionData>& ListData() const { return _listData; }
    CUIListView& ListView() { return _listView; }
    // The text of the countdown label as shown.
    std::string TimeText() const;

    void OnAwake() override;
    // A popup pushed without SetMissionKind shows its daily tab rather than an empty frame.
    void OnStart() override;
    void OnDestoryPopup() override;
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

    // The view's colours and offsets; element 1 of each tab pair marks the selected tab.
    static constexpr engine::Color _tabColor[2] = {{0.305f, 0.235f, 0.556f, 1}, {0.294f, 0.537f, 0.862f, 1}};
    static constexpr engine::Color _tabLabelColor[2] = {{1, 1, 1, 1}, {0, 0.941f, 1, 1}};
    static constexpr engine::Color _numberBgColors[2] = {{0.211f, 0.211f, 0.211f, 1},        // in progress
                                                         {1, 0.823f, 0, 1}};                 // complete
    static constexpr engine::Color _rewardBtnLabelColor[2] = {{1, 1, 1, 1},                  // claimable
                                                              {0.294f, 0.537f, 0.862f, 1}};  // locked
    static constexpr engine::Vector3 _tabPos[2] = {{0, 0, 0}, {0, 17, 0}};
    static constexpr engine::Vector3 _tabLabelPos[2] = {{0, 17, 0}, {0, 0, 0}};

    MISSION_KIND _missionKind = MISSION_KIND::DAILY;
    int _missionCount = 0;
    std::array<bool, kDailySlots> _missionClear{};
    bool _isOpen = false;
    bool _isRewarded = false;
    bool _isStarUp = false;
    std::vector<MainMissionData> _listData;
    bool _missionListInit = false;

private:
    struct Slot {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::UILabel> title;
        engine::Ref<engine::UISprite> fill;
        engine::Ref<engine::UILabel> point;
        engine::Ref<engine::UISprite> numberBg;
    };
    struct Tab {
        engine::Ref<engine::GameObject> button;
        engine::Ref<engine::UISprite> sprite;
        engine::Ref<engine::UILabel> label;
    };

    engine::FrameTask CountdownProc();
    engine::FrameTask StarUpProc(int start, int count, engine::Ref<engine::GameObject> from);
    void ShowTimeLeft();
    void LayoutTabs();
    void ResetDayMarks();
    void CloseWith(UIPopupMsg msg);

    Tab _dailyTab, _mainTab;
    engine::Ref<engine::GameObject> _scrollObj, _dailyObj;
    engine::Ref<engine::GameObject> _scrollView;
    engine::Ref<engine::UILabel> _timeLabel;
    std::array<Slot, kDailySlots> _slots{};
    engine::Ref<engine::GameObject> _rewardBtn;
    engine::Ref<engine::UILabel> _rewardLabel;
    engine::Ref<engine::GameObject> _lockSpr;
    std::shared_ptr<const engine::Template> _itemTemplate;
    CUIListView _listView;
    // The day the panel shows (the record's next-day time when it was filled): a new day draws fresh marks.
    int64_t _shownDay = 0;
    bool _rewardBtnOn = false;
    bool _countdownStarted = false;
};
