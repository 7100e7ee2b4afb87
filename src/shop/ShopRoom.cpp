#include "shop/ShopRoom.h"

#include <memory>

#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "shop/CDetailCardDeck.h"
#include "shop/InappManager.h"
#include "shop/InappShopStore.h"
#include "shop/OfferOpener.h"
#include "shop/ShopOpener.h"
#include "shop/ShopSkinItems.h"
#include "shop/ShopStore.h"
#include "shop/UIPopupPurchase.h"
#include "shop/UIPopupSandboxStore.h"
#include "shop/UIPopupShop.h"
#include "shop/balloon/AdsBalloon.h"

void RegisterShopRoom() {
    engine::ComponentRegistry::Register<UIPopupSandboxStore>("UIPopupSandboxStore");
    engine::ComponentRegistry::Register<UIPopupShop>("UIPopupShop");
    engine::ComponentRegistry::Register<UIPopupPurchase>("UIPopupPurchase");
    engine::ComponentRegistry::Register<CCardDeck>("CCardDeck");
    engine::ComponentRegistry::Register<CTable>("CTable");
    engine::ComponentRegistry::Register<CDetailCardDeck>("CDetailCardDeck");
    engine::ComponentRegistry::Register<AdsBalloon>("AdsBalloon");
    PopupOpeners::SetShop(std::make_shared<ShopOpener>());
    RegisterOfferPopups();
    ShopStore::Set(std::make_shared<InappShopStore>());
    // The match's set-up starts the store connection and puts the ad balloon over the table; the match cannot
    // name the shop, so the shop hands it this.
    StageManager::SetStageInitHook([] {
        if (InappManager* inapp = InappManager::Instance()) inapp->InappInit();
        engine::GameObject* object = engine::GameObject::Find(std::string(StageManager::kObjectName));
        if (StageManager* stage = object ? object->GetComponent<StageManager>() : nullptr) InstallAdsBalloon(*stage);
    });
}
