#include "shop/ShopRoom.h"

#include <memory>

#include "engine/objects/Template.h"
#include "match/PopupOpeners.h"
#include "shop/CDetailCardDeck.h"
#include "shop/ShopOpener.h"
#include "shop/ShopSkinItems.h"
#include "shop/UIPopupPurchase.h"
#include "shop/UIPopupShop.h"

void RegisterShopRoom() {
    engine::ComponentRegistry::Register<UIPopupShop>("UIPopupShop");
    engine::ComponentRegistry::Register<UIPopupPurchase>("UIPopupPurchase");
    engine::ComponentRegistry::Register<CCardDeck>("CCardDeck");
    engine::ComponentRegistry::Register<CTable>("CTable");
    engine::ComponentRegistry::Register<CDetailCardDeck>("CDetailCardDeck");
    PopupOpeners::SetShop(std::make_shared<ShopOpener>());
}
