#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UILabel;
class UITextInput;
}  // namespace engine

// The account deletion ("ui_popup_deactivate"): the player types "OK", the server deletes the linked account's
// copy, and the local records go with it before the game restarts.
class UIPopupDeactivate : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_deactivate";
    static constexpr std::string_view OK = "OK";

    const std::string& Value() const { return _value; }
    // Also shows it in the input's label.
    void SetValue(std::string value);
    // A deletion was asked and its answer has not come.
    bool IsDeleting() const { return _deleting; }

    void OnInputSubmit();
    void OnClickOk();
    void OnClickClose();
    void Delete();

    void OnAwake() override;
    bool OnKeyBack() override;
    void Update() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void SendDelete();
    void OnDeleteAnswer(bool success);

    std::string _value;
    engine::Ref<engine::UILabel> _valueLabel;
    engine::Ref<engine::UITextInput> _input;
    bool _deleting = false;
    bool _waitingForUpload = false;
};
