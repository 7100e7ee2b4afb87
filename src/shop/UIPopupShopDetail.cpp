// The deck tab's entry points to a deck's page: from a list item and from other features.
#include "match/hud/TopUI.h"
#include "shop/ShopWidgets.h"
#include "shop/UIPopupShop.h"

using namespace shop_ui;

void UIPopupShop::CanPurchaseCardOpden(int cardIndex) {
    _kindSet = true;
    Show(_tabButtons[2].Get(), true);
    _shopKind = SHOP_KIND::CARD;
    CheckShopKind();
    InitCardDeck();
    OnClickDetail(cardIndex);
    if (InMatch()) return;
    if (TopUI* top = TopUI::Instance()) {
        top->SwitchComboPanel(&transform());
        top->SwitchBlueStarPanel(&transform());
    }
}

void UIPopupShop::OnClickDetail(int sid) {
    // Without the enlarged view the list scrolls to the deck.
    const int index = GetUserViewCardIndex(sid);
    if (index >= 0 && _cardListMade) _gridVisible.SetFocus(index);
}

bool UIPopupShop::CloseDetailOnBack() {
    return false;
}

void UIPopupShop::RefreshDetailAfterChange() {}
