/*
 * Draws the deck and table items of the shop lists and passes their taps on. Init is the centre of
 * both classes: it stores the record, asks shop_rules for a SkinButton state from the ownership,
 * equipment and cost kind, and has the skin_look helpers draw and pulse the button. The click
 * handlers switch on that stored state, so an item must go through Init again after its ownership
 * or equipment changes. Equipping and buying are left to the open UIPopupShop, which is looked up
 * anew at each tap.
 */
#include "shop/ShopSkinItems.h"

#include <cmath>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserItemData.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/ui/UIButtonEvent.h"
#include "shop/ShopWidgets.h"
#include "shop/UIPopupShop.h"

using namespace shop_ui;
using shop_rules::SkinButton;

// Null both when no popup carries the shop's tag and when the one found is not a UIPopupShop, so
// callers test the result before using it.
UIPopupShop* OpenShop() {
    return dynamic_cast<UIPopupShop*>(UIPopupBase::GetPopupTagName(UIPopupShop::kTag));
}

// Every part may come back null, and a null button gives a wholly null set; DrawButton tests what
// it touches, so a template may lack parts.
skin_look::ButtonParts skin_look::PartsOf(engine::Transform* btn) {
    ButtonParts parts;
    if (!btn) return parts;
    // The empty path means the button object itself.
    parts.btn = Sprite(btn, "");
    parts.own = Child(btn, "Own");
    parts.ownLabel = Label(btn, "Own/Label");
    parts.noOwn = Child(btn, "NoOwn");
    parts.noOwnLabel = Label(btn, "NoOwn/Label");
    parts.lock = Child(btn, "Lock");
    return parts;
}

// At most one of Own, NoOwn and Lock is shown: PRICE shows NoOwn, LOCK shows Lock, NONE shows
// nothing and the rest show Own. With PRICE and a cost of 300, Own and Lock are hidden, the sprite
// is spriteOn in kColorA and the NoOwn label gets the formatted 300.
void skin_look::DrawButton(const ButtonParts& parts, SkinButton state, int cost, const char* spriteOn,
                           const char* spriteOff) {
    const bool lock = state == SkinButton::LOCK, price = state == SkinButton::PRICE;
    Show(parts.own, !lock && !price && state != SkinButton::NONE);
    Show(parts.noOwn, price);
    Show(parts.lock, lock);
    // USE and FREE look the same on purpose of this flag: both take spriteOff untinted, while the
    // other states take spriteOn with a tint.
    const bool plain = state == SkinButton::USE || state == SkinButton::FREE;
    if (engine::UISprite* sprite = parts.btn) {
        sprite->SetSpriteName(plain ? spriteOff : spriteOn);
        sprite->SetColor(state == SkinButton::INUSE ? kColorB : plain ? engine::Color::White() : kColorA);
    }
    if (price && parts.noOwnLabel) parts.noOwnLabel->SetText(Format::Number(cost));
    engine::UILabel* label = parts.ownLabel;
    if (!label) return;
    label->SetColor(state == SkinButton::INUSE ? kColorC : engine::Color::White());
    switch (state) {
        case SkinButton::INUSE:
            label->SetText(app_data::GameText("inuse"));
            break;
        case SkinButton::USE:
        case SkinButton::FREE:
            label->SetText(app_data::GameText("use"));
            break;
        case SkinButton::EVENT:
            label->SetText(app_data::GameText("buyattend"));
            break;
        default:
            // LOCK, PRICE and NONE hide the Own part; its label is emptied so that no text of an
            // earlier state stays in it.
            label->SetText("");
            break;
    }
}

// The price is covered when the stars equal it: 300 stars for a cost of 300 is enough. Without
// loaded records a priced skin never asks for a tap, but a free one still does.
bool skin_look::WantsAttention(SkinButton state, int cost) {
    if (state == SkinButton::FREE) return true;
    const UserItemData* item = Items();
    return state == SkinButton::PRICE && item && item->star >= cost;
}

namespace {
// The button is fetched again through the Ref on each frame, so the loop ends by itself once the
// object is gone.
engine::FrameTask Pulse(engine::Ref<engine::GameObject> btn) {
    float t = 0;
    while (engine::GameObject* b = btn.Get()) {
        t += engine::Time::deltaTime();
        // 6.2832 is about two pi, which makes one beat a second between 0.94 and 1.06 of the size:
        // at t = 0.25 the sine is 1 and the scale 1.06.
        const float s = 1 + 0.06f * std::sin(t * 6.2832f);
        b->transform().SetLocalScale({s, s, 1});
        co_await engine::NextFrame{};
    }
}
}  // namespace

void skin_look::Attention(engine::Component& owner, engine::Transform* btn, bool on, engine::TaskHandle& task) {
    if (!btn) return;
    // A pulse already running is left alone, so redrawing an item does not make its beat jump back
    // to the start.
    if (on && task.IsRunning()) return;
    // Stop comes before the scale reset because a stopped pulse leaves the button at whatever size
    // its last frame set.
    task.Stop();
    btn->SetLocalScale({1, 1, 1});
    // With an inactive owner no pulse starts and the button rests at plain size; a later call
    // while the owner is active starts it.
    if (on && owner.gameObject().activeInHierarchy())
        task = owner.StartTask(Pulse(engine::Ref<engine::GameObject>(&btn->gameObject())));
}

// ---- CCardDeck ----

void CCardDeck::Awake() {
    engine::Transform* root = &transform();
    auto texture = [root](const char* path) {
        engine::Transform* t = Child(root, path);
        return t ? t->gameObject().GetComponent<engine::UITexture>() : nullptr;
    };
    _front = texture("Card/Card_F");
    _back = texture("Card/Card_B");
    _title = Bind<engine::UILabel>("Title");
    _btnSpr = Bind<engine::UISprite>("Btn");
    _useLabel = Bind<engine::UILabel>("Btn/Own/Label");
    _priceLabel = Bind<engine::UILabel>("Btn/NoOwn/Label");
    _detailSpr = Bind<engine::UISprite>("Detail");
    // The handlers hold a Ref and not a bare this, so a tap that comes after the item is gone does
    // nothing.
    engine::Ref<CCardDeck> self(this);
    if (engine::Transform* btn = BindChild("Btn"))
        UIButtonEvent::Get(btn->gameObject())->onClick = [self] {
            if (CCardDeck* item = self.Get()) item->OnClickBtn();
        };
    for (const char* path : {"Card", "Detail"}) {
        if (engine::Transform* t = BindChild(path))
            UIButtonEvent::Get(t->gameObject())->onClick = [self] {
                if (CCardDeck* item = self.Get()) item->OnClickDetail();
            };
    }
}

// Init starts the countdown again, provided the item is active by then.
void CCardDeck::OnDisable() {
    _limitedTimeCheck.Stop();
}

void CCardDeck::Init(ExportCardDeck* data) {
    // Stored before the null check: Init(nullptr) clears the record, and the click handlers then
    // return early.
    _cardData = data;
    if (!data) return;
    const UserItemData* item = Items();
    _limitedTick = shop_rules::LimitTicks(data->limitdate);
    // An item given a deck without a limit must drop the countdown of the deck it showed before.
    if (_limitedTick == 0) _limitedTimeCheck.Stop();
    transform().SetLocalScale({1, 1, 1});
    if (DataManager* tables = DataManager::Live(); tables && _title) _title->SetText(tables->GetCardName(data->sid));
    if (_front) _front->SetTexture("CardShop/" + data->text_id + "_F");
    if (_back) _back->SetTexture("CardShop/" + data->text_id + "_B");
    _isOwn = item && item->IsCardDeckOwn(data->sid);
    const bool equipped = item && item->currentCardDeck == data->sid;
    // Ownership counts as unlocked, so IsUnLock is asked only for a deck the player lacks.
    _state = shop_rules::DeckButton(data->costkind, _isOwn, equipped, _isOwn || data->IsUnLock());
    engine::Transform* btn = _btnSpr ? &_btnSpr->transform() : nullptr;
    skin_look::ButtonParts parts = skin_look::PartsOf(btn);
    // The labels bound in Awake replace the ones PartsOf looked up, so the button and the
    // countdown write to the same label object.
    parts.ownLabel = _useLabel.Get();
    parts.noOwnLabel = _priceLabel.Get();
    skin_look::DrawButton(parts, _state, data->cost, "card_bt1", "card_bt2");
    skin_look::Attention(*this, btn, skin_look::WantsAttention(_state, data->cost), _btnAni);
    // An owned deck's detail icon is only a picture; the card itself still opens the carousel.
    SetTouchable(Child(&transform(), "Detail"), !_isOwn);
    if (_isOwn) _limitedTimeCheck.Stop();
    // The countdown runs only for a deck not owned, with a limit, on the card tab and in an active
    // item. One already running is kept, since it reads _limitedTick afresh on each turn and so
    // follows a changed limit.
    if (!_isOwn && _limitedTick != 0 && !_limitedTimeCheck.IsRunning() && UIPopupShop::ShopKind() == SHOP_KIND::CARD &&
        gameObject().activeInHierarchy())
        _limitedTimeCheck = StartTask(LimitedTimeCheckProc());
    CheckNewSpr();
}

// Writes the remaining time once a second over the text DrawButton put in the Own label. It must
// therefore start after the drawing in Init.
engine::FrameTask CCardDeck::LimitedTimeCheckProc() {
    while (_limitedTick != 0) {
        if (_useLabel) _useLabel->SetText(shop_rules::LimitCountdownText(_limitedTick - AppManager::Now()));
        co_await engine::WaitSeconds{1};
    }
}

void CCardDeck::CheckNewSpr() {
    AppManager* app = AppManager::Existing();
    if (!_detailSpr || !_cardData) return;
    const bool isNew = app && app->IsNewCard(_cardData->sid);
    // Name and width are set in both cases, so an item that showed the wider new badge (40 by 32)
    // goes back to the 32 by 32 detail icon.
    _detailSpr->SetSpriteName(isNew ? "icon_new" : "detail");
    _detailSpr->SetDimensions(isNew ? 40 : 32, 32);
}

// Uses the state of the last Init. INUSE goes to EquipCard just as USE does; LOCK, EVENT and NONE
// take no action.
void CCardDeck::OnClickBtn() {
    UIPopupShop* shop = OpenShop();
    if (!shop || !_cardData) return;
    switch (_state) {
        case SkinButton::INUSE:
        case SkinButton::USE:
            shop->EquipCard(_cardData->sid, false);
            break;
        case SkinButton::PRICE:
            PurchaseProcess(*_cardData);
            break;
        case SkinButton::FREE:
            shop->FreeDeckProcess(_cardData->sid, false);
            break;
        default:
            break;
    }
}

void CCardDeck::PurchaseProcess(const ExportCardDeck& data) {
    if (UIPopupShop* shop = OpenShop()) shop->PurchaseProcess(data.sid, false);
}

void CCardDeck::OnClickDetail() {
    UIPopupShop* shop = OpenShop();
    if (!shop || !_cardData) return;
    shop->PlaySoundBtnClick();
    shop->OnClickDetail(_cardData->sid);
}

// ---- CTable ----

void CTable::Awake() {
    engine::Ref<CTable> self(this);
    if (engine::Transform* btn = BindChild("Btn"))
        UIButtonEvent::Get(btn->gameObject())->onClick = [self] {
            if (CTable* item = self.Get()) item->OnClickBtn();
        };
}

// The parts are looked up on each call and not bound in Awake, so a redraw depends on nothing
// Awake has set.
void CTable::Init(ExportTable* data) {
    _tableData = data;
    if (!data) return;
    AppManager* app = AppManager::Existing();
    const UserItemData* item = Items();
    transform().SetLocalScale({1, 1, 1});
    if (DataManager* tables = DataManager::Live()) SetText(&transform(), "Title", tables->GetTableName(data->sid));
    if (engine::UISprite* picture = Sprite(&transform(), "Table"))
        picture->SetSpriteName(std::to_string(data->sid) + "_bg");
    _isOwn = item && item->IsTableOwnID(data->sid);
    _state = shop_rules::TableButton(data->costkind, _isOwn, item && item->currentTable == data->sid);
    skin_look::DrawButton(skin_look::PartsOf(Child(&transform(), "Btn")), _state, data->cost, "card_bt1", "card_bt2");
    // A free table shows "use" but takes no tap: only a price the stars cover asks for one.
    skin_look::Attention(*this, Child(&transform(), "Btn"),
                         _state == SkinButton::PRICE && skin_look::WantsAttention(_state, data->cost), _btnAni);
    // The badge shows on this drawing only: drawing the table is seeing it.
    Show(Child(&transform(), "new"), app && app->IsNewTable(data->sid));
    // Has to follow the badge read above; the other way round, the question would concern a table
    // already marked as seen.
    if (app) app->ViewNewTable(data->sid);
}

// FREE, LOCK, EVENT and NONE fall through without effect.
void CTable::OnClickBtn() {
    UIPopupShop* shop = OpenShop();
    if (!shop || !_tableData) return;
    if (_state == SkinButton::INUSE || _state == SkinButton::USE)
        shop->EquipTable(_tableData->sid, false);
    else if (_state == SkinButton::PRICE)
        shop->TablePurchaseProcess(_tableData->sid);
}
