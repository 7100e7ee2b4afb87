#pragma once
#include <string>

#include "engine/Ref.h"
#include "framework/UIPopupBase.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// The message box ("ui_popup_common"), opened through UIPopupBase::Push(UIPopupPrefab). The caller sets PopupTitle
// and PopupText (texts it has already looked up) and onPopupMessage. The two buttons "btn_ok" and "btn_cancel" call
// OnPopupOk and OnPopupCancel from the template; their labels show text keys through TextLookup.
class UIPopupCommon : public UIPopupBase {
public:
    static constexpr const char* kOkKey = "btn_yes";
    static constexpr const char* kCancelKey = "btn_no";
    static constexpr const char* kConfirmKey = "btn_confirm";

    engine::Ref<engine::GameObject> btn_ok;
    engine::Ref<engine::GameObject> btn_cancel;
    // The labels on the buttons and the text keys they show.
    engine::Ref<engine::UILabel> locale_btn_ok;
    engine::Ref<engine::UILabel> locale_btn_cancel;
    const std::string& okTextKey() const { return _okKey; }
    const std::string& cancelTextKey() const { return _cancelKey; }

    // OkCancel: both buttons, "btn_yes" on OK and "btn_no" on cancel. Ok: the cancel button hidden, the OK button
    // moved to the horizontal centre at its height, labelled "btn_confirm". Other values change nothing.
    void SetButtonType(UIPopupPrefab type) override;
    // An empty title also hides the title plate ("title"), so a box without a title shows no empty ribbon.
    void SetPopupTitle(std::string title) override;
    // Looks the button keys up again (after a change of language).
    void RefreshButtonTexts();

    void OnAwake() override;

private:
    void SetKey(engine::UILabel* label, std::string& slot, const char* key);

    engine::Ref<engine::GameObject> _titlePlate;
    std::string _okKey;
    std::string _cancelKey;
};
