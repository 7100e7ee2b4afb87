#pragma once
#include "match/PopupOpeners.h"

// Opens the shop for the rooms below: pushes "ui_popup_shop" on the tab asked for.
class ShopOpener : public IShopOpener {
public:
    UIPopupBase* OpenShop(SHOP_KIND kind, bool isInGame, ITEM_SCROLL_FOCUS focus) override;
    UIPopupBase* CanPurchaseCardOpden(int cardId) override { return OpenShopOnDeck(cardId); }
    void SetShopKindOfOpenShop(UIPopupBase& shop, SHOP_KIND kind, bool isInGame, ITEM_SCROLL_FOCUS focus) override;
    UIPopupBase* OpenShopOnDeck(int sid) override;
};
