#pragma once
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "data/remote/CRecieveItem.h"
#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"
#include "tower/guests/CookGuest.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The reward of a menu cleared in a seasonal restaurant ("ui_popup_reward_halloween" for theme 1000,
// "ui_popup_reward_christmas" for the others), with the theme's guests greeting about it. It only shows: the gauge
// routine that opened it grants the bundle once it has closed, however it closed. Its button and the back key
// close it with Ok.
class UIPopupRewardItem : public UIPopupBase {
public:
    static constexpr std::string_view kHalloweenTag = "ui_popup_reward_halloween";
    static constexpr std::string_view kChristmasTag = "ui_popup_reward_christmas";
    static constexpr int kHalloweenTheme = 1000;
    static std::string_view TagOf(int themeId) { return themeId == kHalloweenTheme ? kHalloweenTag : kChristmasTag; }

    int theme_id = 0;

    // Shows the bundle's stars and items; coins, blue stars and a deck are not this popup's.
    void SetRewardItem(const CRecieveItem& item);
    void SetRewardItem(int star, int shuffle, int hint, int undo, int magic);
    void LoadGuest(int themeId);
    void OnClickReward();

    // The entries shown, in the grid's order (star, shuffle, hint, undo, magic), for checks.
    int ShownEntries() const;
    bool StarAboveGrid() const { return _starAbove; }
    const std::vector<engine::Ref<CookGuest>>& Guests() const { return guestList; }

    // Shows the entry with its count when the count is above 0 (true); hides it otherwise (false, also without an
    // entry).
    bool SetItemCount(engine::GameObject* trans_item, int item_count);
    void SetGuestStatus(CookGuest::AnimationState aniState);

    void OnAwake() override;
    void OnStart() override;
    bool OnKeyBack() override;
    void OnCloseComplete() override;
    void OnDestoryPopup() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    // The entries in the grid's order.
    std::array<engine::GameObject*, 5> Entries() const;

    engine::Ref<engine::GameObject> transRoot;
    engine::Ref<engine::GameObject> transGuestRoot;
    engine::Ref<engine::GameObject> ui_item_grid;
    engine::Ref<engine::GameObject> transStar, transShuffle, transHint, transUndo, transMagic;
    int count_star = 0, count_shuffle = 0, count_hint = 0, count_undo = 0, count_magic = 0;
    std::vector<engine::Ref<CookGuest>> guestList;
    bool _starAbove = false;
    bool _closing = false;
};
