#pragma once
#include <array>

#include "data/tables/ExportRecords.h"
#include "engine/objects/Ref.h"
#include "shop/UIPopupSaleBase.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine
class IngameUIController;

// The super sale ("ui_popup_supersale"): one event package with its items, discount and price. Its buy button goes
// through the store; once the grant lands, the package's stars fly to the top bar and the offer ends.
class UIPopupSupersale : public UIPopupSaleBase {
public:
    static constexpr const char* kTag = "ui_popup_supersale";

    // Shows the row of that package. A package whose row is gone ends the offer and closes at once.
    void Init(int eventId);
    void OnClickBuy();
    // Refused while stars fly, as the back key is.
    void OnClickClose();
    bool OnKeyBack() override;
    void PurchaseComplete(int preCount, PURCHASE_KIND kind) override;

    const ExportIABEvent& Shown() const { return iabEventData; }

protected:
    InappPopupRole Role() const override { return InappPopupRole::SuperSale; }
    void OnAwake() override;
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void RefreshLobbyButton();
    // Ends the offer (saved), hides its lobby button and closes.
    void Finish();
    engine::FrameTask FinishNextFrame();

    ExportIABEvent iabEventData;
    bool _hasRow = false;

    static constexpr size_t kSlots = 3;
    // The first layout ("Set2") and the second ("Set3", with the card).
    std::array<engine::Ref<engine::GameObject>, 2> _setItems;
    // The item slots of the first layout, then of the second.
    std::array<engine::Ref<engine::UISprite>, kSlots> _item1Icon, _item2Icon;
    std::array<engine::Ref<engine::UILabel>, kSlots> _item1Count, _item2Count;
    engine::Ref<engine::UITexture> _frontTex, _backTex;
    engine::Ref<engine::UILabel> _salePercent, _finalPrice, _noAdsInfoLabel;
    engine::Ref<engine::GameObject> _priceBtn, _closeBtn;
    engine::Ref<IngameUIController> _ingameUIController;
};
