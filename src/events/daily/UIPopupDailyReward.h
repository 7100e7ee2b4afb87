#pragma once
#include <array>
#include <vector>

#include "data/tables/DataRecords.h"
#include "engine/objects/Ref.h"
#include "events/daily/DailyRewardClaim.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The daily pick-a-card ("ui_popup_daily"): four cards dealt face down, one picked and granted at once, the others
// turned to show what they held, then a receive button that plays the coin or blue-star fly-in and closes (Custom).
// The grant and the next day's mark are saved at the pick, before any motion, so a quit after it loses nothing.
class UIPopupDailyReward : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_daily";

    void ClickOneCard() { ClickCard(0); }
    void ClickTwoCard() { ClickCard(1); }
    void ClickThreeCard() { ClickCard(2); }
    void ClickFourCard() { ClickCard(3); }
    void ClickRecv();
    bool OnKeyBack() override;

    // For tests and the fly-ins: the dealt cards, the picked position (-1 before the pick) and the stages.
    const std::array<DailyPresentInfo, 4>& Cards() const { return _curentRewardInfo; }
    int SelectedIndex() const { return _selectedIndex; }
    bool DealtOut() const { return _initPosComplete; }
    bool ReceiveShown() const;
    engine::Transform* CardTransform(int position) const;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
    void OnAwake() override;
    void OnDestoryPopup() override;

private:
    struct Card {
        engine::Ref<engine::GameObject> root, shadow, back, front, icon;
    };

    void BindCards();
    void SetIcon(int position);
    void SetTouchable(bool on);
    void ShowFace(int position, bool faceUp);
    void ClickCard(int position);
    engine::FrameTask DealOut();
    engine::FrameTask TurnCards();
    engine::FrameTask Turn(int position, float speed);
    engine::FrameTask Receive();

    std::array<Card, 4> _cards;
    engine::Ref<engine::GameObject> _recvBtn;
    std::array<DailyPresentInfo, 4> _curentRewardInfo;
    DailyPresentInfo _selectedReward;
    int _selectedIndex = -1;
    std::vector<int> _rotIndex;
    DailyClaim _claim;
    int _dailyCoin = 0;
    bool _initPosComplete = false;
    bool _clickRecv = false;
};
