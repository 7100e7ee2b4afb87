#pragma once
#include <span>
#include <string_view>

#include "data/app/AppEnums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

class StageManager;
namespace engine {
class Animation;
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

// The wins-in-a-row gauge ("UI Root/IngameUI/WinningStreak"): from a streak of 2 it shows the streak, the next
// threshold, the bonus that threshold brings and the progress towards it. The match flow, the bars, the table
// and the result screen show and hide it as the layout changes. One per main scene, found by its path: a manager
// kept across scenes would outlive the scene's gauge it draws.
class UIWinningStreak : public engine::Component {
public:
    static constexpr std::string_view kPath = "UI Root/IngameUI/WinningStreak";
    static UIWinningStreak* Find();

    static constexpr std::string_view kShowClip = "WinsinaRowOn";
    static constexpr std::string_view kHideClip = "WinsinaRowOff";
    // Where the result screen wants the gauge (local position).
    static constexpr engine::Vector3 kResultPos{-230, 132, 0};

    void WinningObjInit();
    void OnWinningStreakObj();
    void OffWinningStreakObj(bool now);
    void FontChangeEventCallBack(AppEventType type);

    // Where the gauge stands in CARDMOVING, GAMEPLAY and LOBBY; the bottom bar hands its anchor here.
    void SetAnchorWorldPosition(engine::Vector3 position) { _anchor = position, _hasAnchor = true; }
    bool IsShown() const;
    bool IsHiding() const { return _hiding; }

    void OnDestroy() override;

private:
    engine::FrameTask HideProc();
    void WriteTarget(int nextStreak);

    engine::Ref<StageManager> _stageManager;
    engine::Ref<engine::GameObject> _bg;
    engine::Ref<engine::Animation> _ani;
    engine::Ref<engine::UILabel> _streakLabel;
    engine::Ref<engine::UISprite> _gauge;
    engine::Ref<engine::UISprite> _coin;
    engine::Ref<engine::UILabel> _targetLabel;
    engine::Ref<engine::UILabel> _bonusLabel;
    engine::TaskHandle _winningOffPorc;
    engine::Vector3 _anchor;
    bool _hasAnchor = false;
    bool _hiding = false;
    bool _bound = false;
    int _fontToken = -1;
};
