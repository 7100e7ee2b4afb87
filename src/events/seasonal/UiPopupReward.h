#pragma once
#include <array>
#include <span>
#include <string_view>

#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UILabel;
}  // namespace engine

enum class REWARD_KIND : int {
    DAILY_MISSION = 0,
    WINS_IN_A_ROWS = 1,
};

// The older reward popup of the reward family: the daily missions' clear reward or the wins-in-a-row reward, as
// three equal counts of hints, undos and shuffles. No flow of the game opens it (the daily missions pay through
// the gift popup); it is kept whole, and its claim stores what it grants in one save.
class UiPopupReward : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_reward";

    void Open(REWARD_KIND kind);
    void ClickReward();
    void OnAwake() override;

    REWARD_KIND Kind() const { return _kind; }
    // The count each of the three items gets for a kind (the remote values, else 5 and 10).
    static int ItemCount(REWARD_KIND kind);

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    engine::Ref<engine::UILabel> _title;
    std::array<engine::Ref<engine::UILabel>, 3> _itemCount{};
    REWARD_KIND _kind = REWARD_KIND::DAILY_MISSION;
    bool _claimed = false;
};
