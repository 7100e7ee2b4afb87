#pragma once
#include <functional>
#include <span>
#include <string_view>

#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

// Asked before a match with a running streak is left or replaced by a new game: give the streak up, keep it by
// paying stars, or go back. Replies in popupParam.param, closed with Custom.
class UIPopupWinsinarow : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_winsinarow";
    enum class EXITTYPE : int { NEWGAME = 0, EXIT = 1 };
    static constexpr int kKeep = 0;
    static constexpr int kGiveUp = 1;
    static constexpr int kBack = 2;

    void Init(EXITTYPE type);
    void OnClickStar();
    void OnClickOk();
    void OnClickClose();
    bool OnKeyBack() override;
    void ShowPopupStarLack(int lack);

    // Called at the tap that keeps (kKeep, the stars already taken) or gives up (kGiveUp) the streak, inside the
    // tap's commit and before the popup closes, so that what the choice leads to is stored with the choice: a kill
    // while the popup closes finds both or neither.
    std::function<void(int reply)> onChoice;

    void OnAwake() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void Reply(int param);
    void Choose(int param);

    engine::Ref<engine::UILabel> _title;
    engine::Ref<engine::UILabel> _streak;
    engine::Ref<engine::UILabel> _info;
    engine::Ref<engine::UILabel> _myStar;
    engine::Ref<engine::UILabel> _keepCaption;
    engine::Ref<engine::UILabel> _price;
    engine::Ref<engine::UILabel> _giveUpCaption;
};
