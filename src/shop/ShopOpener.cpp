/*
 * Pushes the shop popup and sets it up through UIPopupShop, or redirects one that is already open.
 * The set-up calls run only once the cast to UIPopupShop has succeeded.
 */
#include "shop/ShopOpener.h"

#include "shop/UIPopupShop.h"

UIPopupBase* ShopOpener::OpenShop(SHOP_KIND kind, bool isInGame, ITEM_SCROLL_FOCUS focus) {
    UIPopupBase* popup = UIPopupBase::Push(UIPopupShop::kTag, true);
    auto* shop = dynamic_cast<UIPopupShop*>(popup);
    // A popup of another class is still returned, without tab or focus, and only a null push is
    // logged. OpenShopOnDeck returns null in both cases.
    if (!shop) {
        if (!popup) PopupOpeners::LogMissing(UIPopupShop::kTag);
        return popup;
    }
    shop->SetShopKind(kind, isInGame);
    // The tab is set before the scroll is focused; NONE skips the focus call.
    if (focus != ITEM_SCROLL_FOCUS::NONE) shop->FocusItemScroll(focus);
    return shop;
}

UIPopupBase* ShopOpener::OpenShopOnDeck(int sid) {
    auto* shop = dynamic_cast<UIPopupShop*>(UIPopupBase::Push(UIPopupShop::kTag, true));
    if (!shop) return nullptr;
    shop->CanPurchaseCardOpden(sid);
    return shop;
}

void ShopOpener::SetShopKindOfOpenShop(UIPopupBase& popup, SHOP_KIND kind, bool isInGame, ITEM_SCROLL_FOCUS focus) {
    auto* shop = dynamic_cast<UIPopupShop*>(&popup);
    if (!shop) return;
    shop->SetShopKind(kind, isInGame);
    if (focus != ITEM_SCROLL_FOCUS::NONE) shop->FocusItemScroll(focus);
}
