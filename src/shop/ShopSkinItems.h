#pragma once
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/timing/Clock.h"
#include "engine/timing/FrameTask.h"
#include "shop/ShopRules.h"

namespace engine {
class Transform;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine
struct ExportCardDeck;
struct ExportTable;
class UIPopupShop;

// The button looks both skin lists share.
namespace skin_look {
constexpr engine::Color kColorA{0.207f, 0.427f, 0.721f, 1};
constexpr engine::Color kColorB{0.654f, 0.843f, 0.007f, 1};
constexpr engine::Color kColorC{0.294f, 0.537f, 0.862f, 1};
// The parts of a skin button: its sprite, the Own part with its label, the NoOwn part with the price, the Lock.
struct ButtonParts {
    engine::UISprite* btn = nullptr;
    engine::Transform* own = nullptr;
    engine::UILabel* ownLabel = nullptr;
    engine::Transform* noOwn = nullptr;
    engine::UILabel* noOwnLabel = nullptr;
    engine::Transform* lock = nullptr;
};
// The parts under a button object ("Own", "Own/Label", "NoOwn", "NoOwn/Label", "Lock").
ButtonParts PartsOf(engine::Transform* btn);
// Shows the Own, NoOwn or Lock part of a skin button as the state asks.
void DrawButton(const ButtonParts& parts, shop_rules::SkinButton state, int cost, const char* spriteOn,
                const char* spriteOff);
// Whether the button asks for a tap: a price the stars cover, or a free deck.
bool WantsAttention(shop_rules::SkinButton state, int cost);
// The button's attention pulse, run by its owner; off puts the button back to its size.
void Attention(engine::Component& owner, engine::Transform* btn, bool on, engine::TaskHandle& task);
}  // namespace skin_look

// One deck of the deck tab: its two pictures, its name and the buy or equip button; the card picture and the
// detail icon open the deck's carousel page.
class CCardDeck : public engine::Component {
public:
    void Awake() override;
    void OnDisable() override;
    void Init(ExportCardDeck* data);
    void OnClickBtn();
    void OnClickDetail();
    // The star purchase of this item's deck (the too-few-stars box, or the confirmation).
    void PurchaseProcess(const ExportCardDeck& data);
    void CheckNewSpr();
    ExportCardDeck* Data() const { return _cardData; }
    shop_rules::SkinButton State() const { return _state; }

private:
    engine::FrameTask LimitedTimeCheckProc();

    ExportCardDeck* _cardData = nullptr;
    bool _isOwn = false;
    shop_rules::SkinButton _state = shop_rules::SkinButton::NONE;
    engine::Ticks _limitedTick = 0;
    engine::TaskHandle _limitedTimeCheck;
    engine::Ref<engine::UISprite> _btnSpr;
    engine::TaskHandle _btnAni;
    engine::Ref<engine::UITexture> _front, _back;
    engine::Ref<engine::UILabel> _title, _useLabel, _priceLabel;
    engine::Ref<engine::UISprite> _detailSpr;
};

// One table of the table tab.
class CTable : public engine::Component {
public:
    void Awake() override;
    void Init(ExportTable* data);
    void OnClickBtn();
    ExportTable* Data() const { return _tableData; }
    shop_rules::SkinButton State() const { return _state; }

private:
    ExportTable* _tableData = nullptr;
    bool _isOwn = false;
    shop_rules::SkinButton _state = shop_rules::SkinButton::NONE;
    engine::TaskHandle _btnAni;
};

// The open shop, or null.
UIPopupShop* OpenShop();
