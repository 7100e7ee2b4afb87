#pragma once
#include "data/tables/DataRecords.h"
#include "data/tables/TableEnums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/timing/Clock.h"

namespace engine {
class UICollider;
class UILabel;
class UISprite;
}  // namespace engine
struct ExportCookStore;

// The timed reward of a cleared floor: a gauge fills while the store's interval runs, a bubble shows the reward
// once it is due, and a tap pays it with its animation and starts the next interval.
class UICookStoreTime : public engine::Component {
public:
    enum class StoreTimeState : int { None = 0, Waiting = 1, Complete = 2, GetCoin = 3 };

    void SetCookStoreData(ExportCookStore* store) { cookStoreData = store; }
    ExportCookStore* CookStoreData() const { return cookStoreData; }
    void RefreshUI();
    Cook_Store_Reward_Info CurrentRewardStarCount();
    // Pays a due reward; the amount paid, 0 when nothing was due.
    int SetUserTimeRewardProc(bool is_save);
    void GetCoinProc();
    void OnClick();
    void SetTimeGage();
    void AniShowTimeDiff();
    // The payout animations: the count floats up, the flyers go to the top bar's star or coin counter and the
    // counter counts from `have` to `have + add`.
    engine::FrameTask AniShowGetStar(int have, int add);
    engine::FrameTask AniShowGetCoin(int have, int add);
    engine::FrameTask AniShowGetItem(COOK_STORE_REWARD_TYPE type);

    static constexpr const char* kMissionTag = "ui_popup_mission";

    StoreTimeState State() const { return state; }
    engine::Ticks ClearStoreTime() const { return clearStoreTime; }
    engine::Ticks RewardCompleteTime() const { return rewardCompleteTime; }
    engine::UISprite* Gage() const { return ui_gage.Get(); }
    engine::UILabel* TimeDiff() const { return ui_time_diff.Get(); }

    void Awake() override;
    void Start() override { RefreshUI(); }

private:
    engine::FrameTask TimeGageTask();
    engine::FrameTask AniShowGetCount(bool star, int have, int add);
    engine::FrameTask FloatCount();
    void EndFloatCount();
    void OpenDailyMissionWhenDue();

    engine::Transform* transCache = nullptr;
    engine::Ref<engine::UISprite> ui_coin_set;
    engine::Ref<engine::UISprite> ui_coin_set_icon;
    engine::Ref<engine::UISprite> ui_time_set;
    engine::Ref<engine::UISprite> ui_gage;
    engine::Ref<engine::UILabel> ui_time_diff;
    engine::Ref<engine::UILabel> ui_count;
    engine::Ref<engine::UISprite> ui_count_icon;
    engine::Ref<engine::UISprite> ui_count_icon_bg;
    engine::Ref<engine::UICollider> ui_collider;
    StoreTimeState state = StoreTimeState::None;
    ExportCookStore* cookStoreData = nullptr;
    engine::Ticks clearStoreTime = 0;
    engine::Ticks rewardCompleteTime = 0;
    engine::TaskHandle timeGageRoutine;
    engine::Vector3 countHome;
};
