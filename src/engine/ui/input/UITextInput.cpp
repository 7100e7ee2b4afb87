/*
 * Keeps the text of input fields and routes typed characters to the selected one. A single
 * file-wide reference holds the selection, so selecting a field replaces the previous one. Update
 * appends the typed text through SetValue, which cuts it and refreshes the label, and then runs
 * the change handlers.
 */
#include "engine/ui/input/UITextInput.h"

#include "engine/backend/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/ui/text/UILabel.h"

namespace engine {

namespace {
Ref<UITextInput> g_selected;

// The text cut to at most `limit` code points (never inside one); 0 keeps it whole.
std::string CutToCodePoints(std::string_view text, int limit) {
    if (limit <= 0) return std::string(text);
    int points = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        const auto byte = static_cast<unsigned char>(text[end]);
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. The loop stops at
        // the first byte of the point past the limit, so a two-byte character is kept or dropped
        // whole.
        if ((byte & 0xC0) != 0x80) {
            if (points == limit) break;
            ++points;
        }
    }
    return std::string(text.substr(0, end));
}
}  // namespace

UITextInput* UITextInput::selected() {
    return g_selected.Get();
}

bool UITextInput::isSelected() const {
    return g_selected.Get() == this;
}

void UITextInput::Select() {
    g_selected = Ref<UITextInput>(this);
}

void UITextInput::Deselect() {
    // Update and OnDisable run on every field, so one that is not selected must leave another's
    // selection alone.
    if (isSelected()) g_selected = Ref<UITextInput>();
}

void UITextInput::SetValue(std::string_view text) {
    _value = CutToCodePoints(text, _maxChars);
    Show();
}

void UITextInput::Submit() {
    Run(onSubmit);
}

void UITextInput::OnClick() {
    if (isActiveAndEnabled()) Select();
}

void UITextInput::ReadFields(const Fields& fields) {
    if (auto label = fields.String("label")) _labelPath = *label;
    if (auto max = fields.Int("maxChars")) _maxChars = *max;
    if (fields.Has("onChange")) onChange = fields.Handlers("onChange");
    if (fields.Has("onSubmit")) onSubmit = fields.Handlers("onSubmit");
}

void UITextInput::Awake() {
    // _labelPath has to be read before this runs; a later change does not rebind the label.
    _label = _labelPath.empty() ? gameObject().GetComponent<UILabel>() : Bind<UILabel>(_labelPath);
}

void UITextInput::Update() {
    if (!isSelected() || Input::typedText().empty()) return;
    const std::string before = _value;
    SetValue(_value + Input::typedText());
    // A full field cuts the typed text off again, and then no change is reported.
    if (_value != before) Run(onChange);
}

void UITextInput::OnDisable() {
    Deselect();
}

void UITextInput::Show() {
    if (UILabel* label = _label.Get()) label->SetText(_value);
}

void UITextInput::Run(const std::vector<HandlerRef>& handlers) {
    Ref<UITextInput> self(this);
    auto copy = handlers;
    for (const HandlerRef& handler : copy) {
        // A handler may destroy this field, and gameObject() must not be reached after that.
        if (!self) return;
        InvokeTemplateHandler(gameObject(), handler);
    }
}

}  // namespace engine
