#pragma once
#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class GameObject;
}
class UILocaleText;

// The message box ("ui_popup_common"), opened through UIPopupBase::Push(UIPopupPrefab). The caller sets PopupTitle
// and PopupText (texts it has already looked up) and onPopupMessage. The two buttons "btn_ok" and "btn_cancel" call
// OnPopupOk and OnPopupCancel from the template; their localised labels show text keys.
class UIPopupCommon : public UIPopupBase {
public:
    static constexpr const char* kOkKey = "btn_yes";
    static constexpr const char* kCancelKey = "btn_no";
    static constexpr const char* kConfirmKey = "btn_confirm";

    engine::Ref<engine::GameObject> btn_ok;
    engine::Ref<engine::GameObject> btn_cancel;
    // The localised labels under the buttons.
    engine::Ref<UILocaleText> locale_btn_ok;
    engine::Ref<UILocaleText> locale_btn_cancel;

    // OkCancel: both buttons, "btn_yes" on OK and "btn_no" on cancel. Ok: the cancel button hidden, the OK button
    // moved to the horizontal centre at its height, labelled "btn_confirm". Other values change nothing.
    void SetButtonType(UIPopupPrefab type) override;
    // An empty title also hides the title plate ("title"), so a box without a title shows no empty ribbon.
    void SetPopupTitle(std::string title) override;

    void OnAwake() override;

private:
    engine::Ref<engine::GameObject> _titlePlate;
};
