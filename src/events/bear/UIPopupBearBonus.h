#pragma once
#include "cards/CardEngineSeams.h"
#include "data/remote/CRecieveItem.h"
#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine

// The bear of the ad balloon ("ui_popup_bearbonus"): the item it carries, earned by a rewarded video or for blue
// stars. It closes with parameter 1 once the item is earned, and then it is granted and saved already (with the
// blue stars it cost); the close button and the back key close it with parameter 0.
class UIPopupBearBonus : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_bearbonus";

    void Init(ITEM_KIND kind, CRecieveItem item);
    void OnClickBlueStar();
    void OnClickAds();
    void OnClickClose();
    bool OnKeyBack() override;

    int Price() const { return _blueStar; }
    // The bear carries something to earn; without it only the close button is offered.
    bool Offers() const;
    bool Earned() const { return _earned; }

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    // The template's children, bound once by path.
    void BindChildren();
    void RefreshOwnStar();
    void Earn();
    // A tap that may still act: not while the popup opens or closes, once earned or while a video runs.
    bool Takes() const;

    engine::Transform* _transform = nullptr;
    engine::Ref<engine::GameObject> _btnStar, _btnAds, _btnClose;
    // The player's blue stars, the price, the video button's text and the item's count.
    engine::Ref<engine::UILabel> _ownStar, _starPrice, _adslabel, _count;
    engine::Ref<engine::UISprite> _item;  // the item's icon
    ITEM_KIND _kind = ITEM_KIND::HINT;
    CRecieveItem _reward;  // what the bear carries
    int _blueStar = 5;
    bool _earned = false;
    bool _videoRunning = false;
};
