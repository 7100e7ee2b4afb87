#pragma once
#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// The bear's notice ("ui_popup_adsbear"): the bear's gift for stars, with the player's stars on its OK button; OK
// and Cancel, or a single centred OK. It closes with Ok or Cancel and does nothing else: what follows is its
// opener's.
class UIPopupAdsbear : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_adsbear";
    // The stars the gift is offered for, written into the text.
    static constexpr int kGiftStars = 3;

    void Init(bool withCancel);
    void OnClickOk();
    void OnClickCancel();
    bool OnKeyBack() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
    void OnAwake() override;

private:
    engine::Ref<engine::GameObject> _btnOk, _btnCancel;
    engine::Ref<engine::UILabel> _desc, _okLabel, _cancelLabel, _star;
};
