#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Fields.h"
#include "engine/objects/Ref.h"
#include "engine/ui/input/UIInput.h"

namespace engine {

class UILabel;

// A one-line text field. A tap on its collider selects it (one field is selected at a time); while selected it
// takes what the keyboard types (engine::Input::typedText), shows it in its label and runs its change handlers.
// Template fields: "label" (path of the label from the field's object; none: the label on the field itself), "maxChars"
// (code points, 0 no limit), "onChange" and "onSubmit" (handler lists, as a button's onClick).
class UITextInput : public Component, public IPointerHandler {
public:
    std::vector<HandlerRef> onChange;
    std::vector<HandlerRef> onSubmit;

    const std::string& value() const { return _value; }
    // Sets the text (cut to maxChars) and shows it; runs no handler.
    void SetValue(std::string_view text);
    bool isSelected() const;
    void Select();
    void Deselect();
    // Runs the submit handlers (the field's owner decides what a submit does).
    void Submit();

    // The selected field, null when none is.
    static UITextInput* selected();

    void OnClick() override;
    void ReadFields(const Fields& fields) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show();
    void Run(const std::vector<HandlerRef>& handlers);

    std::string _labelPath;
    Ref<UILabel> _label;
    std::string _value;
    int _maxChars = 0;
};

}  // namespace engine
