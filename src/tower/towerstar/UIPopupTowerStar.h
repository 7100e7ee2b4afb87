#pragma once
#include <array>

#include "data/tables/DataRecords.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// The tower-star popup ("ui_popup_towerstar"): the sums of every timed reward due in the tower, all themes
// together, collected with one tap. OK pays them and flies the stars to the top bar; Cancel leaves them due.
class UIPopupTowerStar : public UIPopupBase {
public:
    static constexpr int kSlots = 3;
    static constexpr int kMaxFlyingStars = 20;
    static constexpr float kStarInterval = 0.05f;
    static constexpr float kMinCountUpSeconds = 1.0f;

    void SetTextInfo();
    void OnClickOK();
    void OnClickCancel();
    // What the popup shows, in slot order.
    const Cook_Store_Total_Reward_Info& Shown() const { return _shown; }
    // The stars the last OK sent flying.
    int FlyingStarCount() const { return _flyingStars; }

    void OnAwake() override;
    void OnOpenComplete() override;
    bool OnKeyBack() override;
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void RewardProc();
    engine::FrameTask AniShowGetCoin(int preStar, int starCount, int index);
    void CloseWithOk();

    engine::Transform* transCache = nullptr;
    std::array<engine::Ref<engine::UISprite>, kSlots> ui_item{};
    std::array<engine::Ref<engine::UILabel>, kSlots> _count{};
    engine::Ref<engine::UILabel> ui_text;
    engine::Ref<engine::GameObject> btn_ok, btn_cancel;
    Cook_Store_Total_Reward_Info _shown;
    int _flyingStars = 0;
};
