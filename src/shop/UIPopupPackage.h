#pragma once
#include <array>

#include "data/tables/CardRecords.h"
#include "data/tables/DataRecords.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"
#include "shop/InappManager.h"

namespace engine {
class UICollider;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
}  // namespace engine
struct ExportCardDeck;

// A limited package of the shop ("ui_popup_package"): the deck it grants as a card that flips when tapped, the
// deck's name, ability and description, and a buy button with the product's price. Once the grant of its package
// lands while it is open, the button turns grey and says the package is bought.
class UIPopupPackage : public UIPopupBase, public IInappPopupView {
public:
    static constexpr const char* kTag = "ui_popup_package";

    void InitPackageDetail(int inappId);
    void OnClickCard();
    void OnClickPurchase();
    void OnClickClose();
    bool OnKeyBack() override;
    void RefreshPrice() override;

    // Paying with stars at the catalogue's star price. No control of the popup offers it; it is kept for a
    // caller that wants it. A deck already owned is not sold again, and the spend, the deck and the save land
    // in one commit.
    void PurchaseItem(PURCHASE_KIND kind);

    PURCHASE_KIND Package() const { return _iabId; }
    int CardId() const { return _cardId; }
    CARD_STATUS Face() const { return _stat; }
    bool Purchased() const { return _purchased; }
    // Flips under way.
    int Flipping() const { return _flips; }

protected:
    void OnAwake() override;
    void OnDestoryPopup() override { InappManager::DetachPopupView(InappPopupRole::Package, this); }
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    // The star payment's grant, after the confirmation; false when nothing was sold.
    bool GiveItmeToUser(PURCHASE_KIND kind, int price);
    engine::FrameTask Rotation();

    PURCHASE_KIND _iabId = PURCHASE_KIND::NONE;
    int _cardId = 0;
    const ExportCardDeck* _data = nullptr;
    CARD_STATUS _stat = CARD_STATUS::FRONT;
    bool _purchased = false;
    int _flips = 0;
    engine::Ref<engine::UITexture> _front, _back;
    engine::Ref<engine::UIWidget> _frontShadow;
    engine::Ref<engine::GameObject> _frontParent;
    engine::Ref<engine::UILabel> _titleLabel, _contentLabel;
    engine::Ref<engine::GameObject> _abilityObj;
    engine::Ref<engine::UILabel> _abilityName, _abilityValue;
    engine::Ref<engine::UISprite> _abilityIcon;
    engine::Ref<engine::UICollider> _purchaseCollider;
    engine::Ref<engine::UISprite> _priceSpr;
    engine::Ref<engine::UILabel> _priceLabel;
    engine::Ref<engine::UISprite> _priceStar;
    // The buy button's colour while it sells, and once the package is bought.
    static constexpr std::array<engine::Color, 2> _btnColors{engine::Color{0.305f, 0.235f, 0.556f, 1},
                                                             engine::Color{0.411f, 0.411f, 0.411f, 1}};
};
