#pragma once
#include <string>

#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// A question box with an icon and a value beside it ("ui_popup_itemvalue"): OK or cancel, the icon and the value
// centred together as one row.
class UIPopupItemValue : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_itemvalue";
    void OnAwake() override;
    void OnStart() override;
    void ItemSprite(std::string name);
    void ItemValue(std::string text);
    void RepositionItemValue();
    int ItemMargin = 30;

private:
    engine::Ref<engine::UISprite> ui_icon;
    engine::Ref<engine::UILabel> ui_value;
};
