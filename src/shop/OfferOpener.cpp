/*
 * Pushes the two sale popups and initialises them, returning null when a popup does not come up as
 * its expected class. Readiness is asked of the store installed at the time of the call, so the
 * opener can be registered before a store is set.
 */
#include "shop/OfferOpener.h"

#include <memory>

#include "engine/objects/Template.h"
#include "shop/ShopStore.h"
#include "shop/UIPopupChristmassale.h"
#include "shop/UIPopupSupersale.h"

namespace {

template <class Popup>
Popup* PushPopup() {
    UIPopupBase* popup = UIPopupBase::Push(Popup::kTag, true);
    auto* typed = dynamic_cast<Popup*>(popup);
    // Either nothing was pushed or the popup lacks the wanted class. Both are logged; the second
    // is also cancelled, because the caller gets only null and could not close it.
    if (!typed) {
        PopupOpeners::LogMissing(Popup::kTag);
        if (popup) popup->OnPopupCancel();
    }
    return typed;
}

}  // namespace

UIPopupBase* OfferOpener::OpenSuperSale(int eventId) {
    UIPopupSupersale* sale = PushPopup<UIPopupSupersale>();
    if (sale) sale->Init(eventId);
    return sale;
}

UIPopupBase* OfferOpener::OpenChristmasSale() {
    UIPopupChristmassale* sale = PushPopup<UIPopupChristmassale>();
    if (sale) sale->Init();
    return sale;
}

bool OfferOpener::StoreReady() {
    return ShopStore::Get().IsInitialized();
}

void RegisterOfferPopups() {
    engine::ComponentRegistry::Register<UIPopupSupersale>("UIPopupSupersale");
    engine::ComponentRegistry::Register<UIPopupChristmassale>("UIPopupChristmassale");
    PopupOpeners::SetOffers(std::make_shared<OfferOpener>());
}
