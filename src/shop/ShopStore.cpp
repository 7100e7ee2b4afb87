/*
 * Keeps the single store connection the shop talks to, with a fallback while none is registered.
 */
#include "shop/ShopStore.h"

#include <string>

#include "match/PopupOpeners.h"

namespace {

struct Slot {
    std::shared_ptr<IShopStore> registered;
    IShopStore fallback;
    // Decided on each call, so a store registered later is used from the next Get on.
    IShopStore& Get() { return registered ? *registered : fallback; }
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

void IShopStore::InappPurchase(PURCHASE_KIND kind) {
    PopupOpeners::LogMissing("store purchase " + std::to_string(static_cast<int>(kind)));
}

void IShopStore::RestorePurchases() {
    PopupOpeners::LogMissing("store restore");
}

IShopStore& ShopStore::Get() {
    return TheSlot().Get();
}

void ShopStore::Set(std::shared_ptr<IShopStore> store) {
    // May destroy the previous store, so do not keep a reference from Get across this call.
    TheSlot().registered = std::move(store);
}
