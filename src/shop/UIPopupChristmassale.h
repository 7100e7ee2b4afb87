#pragma once
#include "engine/system/Math.h"
#include "shop/UIPopupSaleBase.h"

// The Christmas sale ("ui_popup_christmassale"): two one-time packages (Oz with deck 25, Alice with deck 12), each
// with 100 stars and items, while an event theme runs. An owned deck's package is hidden. The countdown to the
// theme's end closes the popup when the theme is over.
class UIPopupChristmassale : public UIPopupSaleBase {
public:
    static constexpr const char* kTag = "ui_popup_christmassale";
    static constexpr int kOzDeck = 25;
    static constexpr int kAliceDeck = 12;
    static constexpr engine::Vector3 onePos{0, -116, 0};
    static constexpr engine::Vector2 half{540, 540};

    // Writes the store's prices; the template's stay when the store has not listed them.
    void Init();
    void OnClickOzBuy();
    void OnClickAliceBuy();
    void OnClickClose();
    void PurchaseComplete(int preCount, PURCHASE_KIND kind) override;

    // The package pressed last.
    bool isOz = false;

protected:
    InappPopupRole Role() const override { return InappPopupRole::ChristmasSale; }
    void OnStart() override;
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void Buy(PURCHASE_KIND kind, bool oz);
    engine::FrameTask TimeCheckProc();

    engine::TaskHandle _timeCheckProc;
};
