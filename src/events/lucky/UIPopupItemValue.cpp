/*
 * Shows an icon and a text as one centred row, and works the row out again at start and after each
 * new text because its width depends on the printed text.
 */
#include "events/lucky/UIPopupItemValue.h"

#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"

void UIPopupItemValue::OnAwake() {
    ui_icon = engine::Ref<engine::UISprite>(Bind<engine::UISprite>("ui_icon"));
    ui_value = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("ui_value"));
}

void UIPopupItemValue::OnStart() {
    RepositionItemValue();
}

void UIPopupItemValue::ItemSprite(std::string name) {
    if (engine::UISprite* icon = ui_icon.Get()) icon->SetSpriteName(std::move(name));
}

void UIPopupItemValue::ItemValue(std::string text) {
    if (engine::UILabel* value = ui_value.Get()) value->SetText(std::move(text));
    RepositionItemValue();
}

void UIPopupItemValue::RepositionItemValue() {
    engine::UISprite* icon = ui_icon.Get();
    engine::UILabel* value = ui_value.Get();
    if (!icon || !value) return;
    const float wi = static_cast<float>(icon->width());
    const float wv = value->printedSize().x;
    // The row's left edge is minus half of icon, margin and text together. With an icon of 60, a
    // margin of 30 and a text of 110 it is -100; the icon's centre is then -70, the text's is 45,
    // and the right edge falls on 100.
    const float left = (-ItemMargin - wi - wv) * 0.5f;
    // Both widgets are centred on their positions.
    engine::Vector3 at = icon->transform().localPosition();
    icon->transform().SetLocalPosition({left + 0.5f * wi, at.y, at.z});
    at = value->transform().localPosition();
    value->transform().SetLocalPosition({left + wi + ItemMargin + 0.5f * wv, at.y, at.z});
}
