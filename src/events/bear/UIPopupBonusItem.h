#pragma once
#include "data/remote/CRecieveItem.h"
#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// The item the bear brought ("ui_popup_bonusitem"), shown under the top bar's sparkle; its claim button closes it
// with Custom and parameter 1. It only shows the item: the bear's popup granted it when it was earned.
class UIPopupBonusItem : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_bonusitem";

    void Init(CRecieveItem item);
    void OnClickReward();

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
    void OnDestoryPopup() override;

private:
    void StopParticle();
    engine::Ref<engine::UISprite> _icons;  // the item's icon
    engine::Ref<engine::UILabel> _count;   // its name and count
    bool _particle = false;
};
