#pragma once
#include <array>

#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "shop/UIPopupSaleBase.h"

namespace engine {
class UILabel;
class UIWidget;
}  // namespace engine
class IngameUIController;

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
    // The close button; refused while stars fly, as the back key is.
    void OnClickClose();
    bool OnKeyBack() override;
    void PurchaseComplete(int preCount, PURCHASE_KIND kind) override;

    // The package pressed last.
    bool isOz = false;

protected:
    InappPopupRole Role() const override { return InappPopupRole::ChristmasSale; }
    void OnAwake() override;
    void OnStart() override;
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void Buy(PURCHASE_KIND kind, bool oz);
    // Refreshes the lobby's sale button and closes: the close button's path, also taken by the fly-in's end and by
    // the countdown when the theme is over.
    void Close();
    engine::FrameTask TimeCheckProc();

    engine::TaskHandle _timeCheckProc;
    // Item1 (Oz) and Item2 (Alice).
    std::array<engine::Ref<engine::GameObject>, 2> _setItems;
    engine::Ref<engine::UILabel> _ozInfo, _aliceInfo;
    engine::Ref<engine::GameObject> _priceBtnOz, _priceBtnAlice;
    engine::Ref<engine::UILabel> _finalPriceOz, _finalPriceAlice;
    engine::Ref<engine::GameObject> _closeBtn;
    engine::Ref<engine::UILabel> _timelabel;
    engine::Ref<engine::UIWidget> _bg;
    // Where each package's stars and card start their flight.
    engine::Ref<engine::GameObject> _ozPos, _alicePos, _ozCardPos, _aliceCardPos;
    engine::Ref<IngameUIController> _ingameUIController;
};
