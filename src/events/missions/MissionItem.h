#pragma once
#include <array>

#include "data/tables/DataRecords.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

struct UserMainMissionData;
namespace engine {
class Animation;
class UICollider;
class UISprite;
class UILabel;
}  // namespace engine

// One row of the main-mission list ("Prefab/Objectpool/MissionObj"): a category's shown step with its gauge, its
// step markers and its reward button, which claims the step.
class MissionItem : public engine::Component {
public:
    static constexpr int kMarkers = 5;
    static constexpr engine::Color _categorysColor[2] = {{1, 0.819f, 0.003f, 1}, {0.211f, 0.211f, 0.211f, 1}};
    // Not complete, claimable, finished.
    static constexpr engine::Color _buttonColor[3] = {
        {0.305f, 0.235f, 0.556f, 1}, {0.2f, 0.819f, 1, 1}, {0.211f, 0.211f, 0.211f, 1}};
    // The reward button's clip: it pulses while its step can be claimed.
    static constexpr const char* kRewardPulse = "RewardPulse";

    // Binds the children once.
    void Init();
    // Shows the row of that step.
    void Init(const MainMissionData& data);
    void OnClickRewardBtn();

    const MainMissionData& Data() const { return _data; }
    bool Claimable() const;
    bool RewardPulsing() const;

    void Awake() override { Init(); }
    std::span<const engine::HandlerEntry> Handlers() const override;

private:
    MainMissionData _data;
    bool _isInit = false;
    // The player's main-mission record, taken anew from the app at every use: a data sync may replace it while
    // the row lives.
    UserMainMissionData* _appManagerMissionData = nullptr;
    engine::Ref<engine::UISprite> _icon;
    engine::Ref<engine::UILabel> _content;
    engine::Ref<engine::UISprite> _gaugeFill;
    engine::Ref<engine::UILabel> _gaugeLabel;
    std::array<engine::Ref<engine::UISprite>, kMarkers> _markers{};
    engine::Ref<engine::UISprite> _reward;
    engine::Ref<engine::UICollider> _rewardTouch;
    engine::Ref<engine::Animation> _rewardPulse;
    engine::Ref<engine::UILabel> _rewardCount;
    engine::Ref<engine::GameObject> _rewardStar;
    engine::Ref<engine::GameObject> _rewardedObj;
};
