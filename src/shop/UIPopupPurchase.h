#pragma once
#include "framework/popups/UIPopupBase.h"

struct ExportCardDeck;

// The confirmation of a deck bought with stars ("ui_popup_purchase"): the price and name, and the result bonus the
// deck brings, now and after. It closes with Ok or Cancel; its opener decides.
class UIPopupPurchase : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_purchase";
    void Init(const ExportCardDeck& data);
    void OnClickYes() { OnPopupOk(); }
    void OnClickNo() { OnPopupCancel(); }

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
};
