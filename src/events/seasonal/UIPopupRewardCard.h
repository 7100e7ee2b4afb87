#pragma once
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

class CookGuest;
namespace engine {
class Transform;
class UITexture;
}  // namespace engine

// The card deck a seasonal gauge gave ("ui_popup_reward_card"), with the collected guests jumping about it. It
// only shows: the gauge routine grants the deck with the rest of the bundle. Its button (and the back key) close it
// with Ok half a second after the first tap; later taps do nothing.
class UIPopupRewardCard : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_reward_card";
    static constexpr int kGuestPlaces = 5;

    void SetItemCard(int card_id);
    void OnClickBtn();
    int item_card_id = 0;

    bool Clicked() const { return _isClick; }
    const std::vector<engine::Ref<CookGuest>>& Guests() const { return _guests; }

    void OnAwake() override;
    bool OnKeyBack() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void Init();
    void SetGuest();
    engine::FrameTask CloseSoon();

    engine::Transform* _transform = nullptr;
    engine::Ref<engine::UILabel> ui_name, ui_desc;
    engine::Transform* trans_card_front = nullptr;
    engine::Ref<engine::UITexture> ui_card_front;
    std::array<engine::Transform*, kGuestPlaces> _guestPoses{};
    std::vector<engine::Ref<CookGuest>> _guests;
    bool _isClick = false;
    bool _initialised = false;
};
