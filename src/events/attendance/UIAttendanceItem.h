#pragma once
#include <functional>

#include "data/tables/ExportRecords.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
class GameObject;
}  // namespace engine

// One day of the attendance board: its reward, the day number, the taken overlay and check, and the pulse of the
// day that can be taken today.
class UIAttendanceItem : public engine::Component {
public:
    enum class RewardState : int { None = 0, Waiting = 1, Done = 2 };

    static constexpr engine::Color BgColorDefault{61 / 255.f, 121 / 255.f, 202 / 255.f, 1};
    static constexpr engine::Color BgColor5Day{12 / 255.f, 172 / 255.f, 1, 1};

    ExportAttendReward rewardData;
    RewardState state = RewardState::None;

    void Bind();
    // Shows rewardData in `state`.
    void Refresh();
    // The taken mark of a claim: the check grows in from large; `onDone` runs when it has settled.
    void PlayDone(std::function<void()> onDone);

    // What the cell shows, for checks.
    const engine::UISprite* Icon() const { return ui_icon.Get(); }
    const engine::UILabel* CountLabel() const { return ui_count.Get(); }
    const engine::UISprite* Background() const { return ui_bg.Get(); }
    bool IsPulsing() const { return tweenWait.IsRunning(); }
    bool ShowsCheck() const;

private:
    engine::FrameTask Pulse();
    engine::FrameTask CheckIn(std::function<void()> onDone);
    void StopPulse();

    engine::Ref<engine::UISprite> ui_bg, ui_bg_over, ui_check, ui_icon;
    engine::Ref<engine::UILabel> ui_day, ui_count;
    engine::Ref<engine::GameObject> transGroup, ui_card;
    engine::Ref<engine::UITexture> ui_front, ui_back;
    engine::TaskHandle tweenWait;
    bool _bound = false;
};
