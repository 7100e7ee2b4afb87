#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/tables/ProductKinds.h"
#include "shop/InappManager.h"

// What the shop asks of the store connection: whether its product list has come, the localised price of one
// product with the count it grants, and the buy entry. The product room registers its own at start-up; until then
// the shop shows the table prices and a buy or a restore only logs that this build sells nothing.
struct ShopPrice {
    std::string _priceString;  // as the store prints it, currency included
    int _presentCount = 0;     // what the product grants
};

class IShopStore {
public:
    virtual ~IShopStore() = default;
    virtual bool IsInitialized() const { return false; }
    // Asks the store for its product list; the shop calls it when it opens before the list came.
    virtual void InappInit() {}
    // The product's entry of the price table, once the list came.
    virtual std::optional<ShopPrice> Price(PURCHASE_KIND) const { return std::nullopt; }
    virtual void InappPurchase(PURCHASE_KIND kind);
    // Asks the store to deliver the player's once-only products again (a new device, a new install).
    virtual void RestorePurchases();
    // The open shop, so that a grant can fly its icons; detached when the shop goes.
    virtual void AttachShop(IInappPopupView*) {}
    virtual void DetachShop(IInappPopupView*) {}
};

class ShopStore {
public:
    static IShopStore& Get();
    // Null puts the default back.
    static void Set(std::shared_ptr<IShopStore> store);
};
