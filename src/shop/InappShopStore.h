/*
 * Adapts the shop's store interface to InappManager. The overrides hold no state and forward each
 * call, so prices, readiness and purchases in flight live in the manager alone. Queries look it up
 * through Existing() and actions through Instance(); when that gives null, a query answers no or
 * nothing and an action does nothing.
 */
#pragma once
#include "shop/InappManager.h"
#include "shop/ShopStore.h"

// The shop's store seam over the purchase manager: its price table, its buy entry and the grant's view of the shop.
class InappShopStore : public IShopStore {
public:
    bool IsInitialized() const override {
        const InappManager* inapp = InappManager::Existing();
        return inapp && inapp->IsInitialized();
    }
    void InappInit() override {
        if (InappManager* inapp = InappManager::Instance()) inapp->InappInit();
    }
    // Returns nullopt both when there is no manager and when the price table has no entry for the
    // kind, so callers need one fallback for the two cases.
    std::optional<ShopPrice> Price(PURCHASE_KIND kind) const override {
        const InappManager* inapp = InappManager::Existing();
        const PRODUCT_INFO* info = inapp ? inapp->LogMetaData(kind) : nullptr;
        if (!info) return std::nullopt;
        return ShopPrice{info->_priceString, info->_presentCount};
    }
    void InappPurchase(PURCHASE_KIND kind) override {
        if (InappManager* inapp = InappManager::Instance()) inapp->InappPurchase(kind);
    }
    void RestorePurchases() override {
        if (InappManager* inapp = InappManager::Instance()) inapp->RestorePurchases();
    }
    void AttachShop(IInappPopupView* view) override { InappManager::AttachPopupView(InappPopupRole::Shop, view); }
    void DetachShop(IInappPopupView* view) override { InappManager::DetachPopupView(InappPopupRole::Shop, view); }
};
