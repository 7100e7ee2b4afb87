#pragma once
#include <functional>
#include <span>
#include <string_view>

#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UISprite;
}

// Doubles a result's coins for blue stars or a rewarded video; reply 1 in popupParam.param means doubled, any
// other value not.
class UIPopupResultDoublecoin : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_result_doublecoin";
    static constexpr int kDoubled = 1;

    void Init(int ori);
    void OnClickBlueStar();
    void OnClickAds();
    void OnClickClose();
    bool OnKeyBack() override;
    void RefreshBlueStar();
    void ShowPopupStarLack(int lack);
    int Price() const { return _blueStar; }

    // Called as the doubling is earned (the blue stars taken, or the video's reward arrived), before the popup
    // closes: the result stores its doubling then, so that a kill while the popup closes still pays it.
    std::function<void()> onDoubled;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void Bind();
    void Doubled();

    int _blueStar = 5;
    bool _bound = false;
    engine::Ref<engine::UILabel> _myBlueStar, _price, _adsCaption, _amount;
    engine::Ref<engine::UISprite> _amountSprite;
};
