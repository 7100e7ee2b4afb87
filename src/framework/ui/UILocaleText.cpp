/*
 * Keeps labels showing the text of a key. Awake enters each instance in a static registry and
 * OnDestroy takes it out; OnAppFontChangeEvent walks that registry so that the texts are looked up
 * again. ApplyLocaleText is the common path: look-up, optional format, then SetLocalText, which
 * finds the label if it is not known yet.
 */
#include "framework/ui/UILocaleText.h"

#include <algorithm>

#include "engine/objects/Fields.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/TextLookup.h"

namespace {
std::vector<UILocaleText*>& Registry() {
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<UILocaleText*> list;
    return list;
}

std::string ApplyFormat(const std::string& format, const std::string& text) {
    constexpr std::string_view kSlot = "{0}";
    if (format.empty() || format.find(kSlot) == std::string::npos) return text;
    std::string out;
    size_t from = 0;
    // Searches only the format, so a "{0}" inside the inserted text stays as it is. "Lv.{0}" with
    // "5" gives "Lv.5".
    for (size_t at; (at = format.find(kSlot, from)) != std::string::npos; from = at + kSlot.size())
        out.append(format, from, at - from).append(text);
    out.append(format, from, std::string::npos);
    return out;
}
}  // namespace

const std::vector<UILocaleText*>& UILocaleText::localeTextList() {
    return Registry();
}

void UILocaleText::ApplyLocaleText() {
    if (findKey.empty()) return;
    const std::string text = GetFindText(findKey);
    if (text.empty()) return;
    SetLocalText(ApplyFormat(format, text));
}

void UILocaleText::SetFindKey(std::string key) {
    findKey = std::move(key);
    ApplyLocaleText();
}

void UILocaleText::SetLocalText(std::string text) {
    // A key may be set before the object has first been shown (and awoken): the label is its own then too.
    if (!target) target = GetComponent<engine::UILabel>();
    if (engine::UILabel* label = target.Get()) label->SetText(std::move(text));
}

std::string UILocaleText::GetFindText(std::string_view id) {
    return TextLookup::Get(id);
}

void UILocaleText::OnAppFontChangeEvent() {
    // A label may be destroyed or made while texts are applied: walk a copy and skip any that left.
    const std::vector<UILocaleText*> snapshot = Registry();
    // The copied pointer is only compared until it is found in the live registry; calling it
    // before that could reach a destroyed object.
    for (UILocaleText* text : snapshot)
        if (std::find(Registry().begin(), Registry().end(), text) != Registry().end()) text->ApplyLocaleText();
}

void UILocaleText::ReadFields(const engine::Fields& fields) {
    findKey = fields.String("findKey").value_or(findKey);
    format = fields.String("format").value_or(format);
}

void UILocaleText::Awake() {
    // Keeps a repeated Awake from entering the instance twice.
    if (!_registered) {
        Registry().push_back(this);
        _registered = true;
    }
    if (!target) target = GetComponent<engine::UILabel>();
    ApplyLocaleText();
}

void UILocaleText::OnDestroy() {
    std::erase(Registry(), this);
    _registered = false;
}
