#pragma once
#include <array>

#include "data/tables/ExportRecords.h"
#include "shop/UIPopupSaleBase.h"

// The super sale ("ui_popup_supersale"): one event package with its items, discount and price. Its buy button goes
// through the store; once the grant lands, the package's stars fly to the top bar and the offer ends.
class UIPopupSupersale : public UIPopupSaleBase {
public:
    static constexpr const char* kTag = "ui_popup_supersale";

    // Shows the row of that package. A package whose row is gone ends the offer and closes at once.
    void Init(int eventId);
    void OnClickBuy();
    void OnClickClose() { OnPopupCancel(); }
    void PurchaseComplete(int preCount, PURCHASE_KIND kind) override;

    const ExportIABEvent& Shown() const { return iabEventData; }

protected:
    InappPopupRole Role() const override { return InappPopupRole::SuperSale; }
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    // Ends the offer (saved), hides its lobby button and closes.
    void Finish();
    engine::FrameTask FinishNextFrame();

    ExportIABEvent iabEventData;
    bool _hasRow = false;
};
