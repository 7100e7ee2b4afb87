#pragma once
#include "match/PopupOpeners.h"

// Opens the timed offers for the rooms below and tells the lobby queue whether the store can sell one.
class OfferOpener : public IOfferOpener {
public:
    UIPopupBase* OpenSuperSale(int eventId) override;
    UIPopupBase* OpenChristmasSale() override;
    bool StoreReady() override;
};

// Registers the offers' popups and their opener; called once by the shop's room at start-up.
void RegisterOfferPopups();
