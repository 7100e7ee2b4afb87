/*
 * Shows one limited package and follows its purchase from the tap to the sold state.
 * InitPackageDetail turns a product id into a catalogue row and a deck and fills the parts that
 * OnAwake has bound, so it has to come after the awake. A tap on the buy button goes to ShopStore,
 * and the sold look is set only by RefreshPrice. The star payment goes its own way: PurchaseItem
 * checks and asks, GiveItmeToUser checks again, pays and grants, then refreshes this popup and the
 * shop.
 */
#include "shop/UIPopupPackage.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserItemData.h"
#include "engine/objects/Transform.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/ui/UIButtonEvent.h"
#include "shop/CardFlip.h"
#include "shop/ShopStore.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

namespace {

constexpr const char* kDetail = "Bg/PackageDetail";
constexpr const char* kCard = "Bg/PackageDetail/DetailObj/DetailCard";
constexpr const char* kBtn = "Bg/PackageDetail/DetailObj/Btn";
// The deck each package grants, whatever its product text names.
int GrantedDeck(PURCHASE_KIND kind) {
    // Limited01 gives 12 and Limited02 gives 25. Any other kind gives 0, which PurchaseItem and
    // GiveItmeToUser both take as nothing to sell.
    switch (kind) {
        case PURCHASE_KIND::Limited01:
            return 12;
        case PURCHASE_KIND::Limited02:
            return 25;
        default:
            return 0;
    }
}

void SetLabel(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupPackage::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupPackage, OnClickPurchase),
        VT_HANDLER(UIPopupPackage, OnClickClose),
    };
    return table;
}

void UIPopupPackage::OnAwake() {
    // Registers the popup under its role so that a grant can reach RefreshPrice; OnDestoryPopup
    // takes the entry out again.
    InappManager::AttachPopupView(InappPopupRole::Package, this);
    const std::string card = std::string(kCard) + "/CardParent/";
    _front = Bind<engine::UITexture>(card + "Card_F_Parent/Card_F");
    _back = Bind<engine::UITexture>(card + "Card_B");
    if (engine::Transform* t = BindChild(card + "Card_F_Parent")) _frontParent = &t->gameObject();
    _frontShadow = Bind<engine::UIWidget>(card + "Shadow");
    const std::string detail = std::string(kDetail) + "/DetailObj/";
    _titleLabel = Bind<engine::UILabel>(std::string(kDetail) + "/Title");
    _contentLabel = Bind<engine::UILabel>(detail + "Content");
    if (engine::Transform* t = BindChild(detail + "AbilityObj")) _abilityObj = &t->gameObject();
    _abilityName = Bind<engine::UILabel>(detail + "AbilityObj/AbilityName");
    _abilityValue = Bind<engine::UILabel>(detail + "AbilityObj/AbilityValue");
    _abilityIcon = Bind<engine::UISprite>(detail + "AbilityObj/AbilityValue/Sprite");
    _purchaseCollider = Bind<engine::UICollider>(kBtn);
    _priceSpr = Bind<engine::UISprite>(kBtn);
    _priceLabel = Bind<engine::UILabel>(std::string(kBtn) + "/NoOwn/Label");
    _priceStar = Bind<engine::UISprite>(std::string(kBtn) + "/NoOwn/Sprite");
}

void UIPopupPackage::InitPackageDetail(int inappId) {
    _iabId = static_cast<PURCHASE_KIND>(inappId);
    DataManager* data = DataManager::Live();
    // Without live tables or a row for the id, _cardId is 0 and _data is null. The title and
    // description then become empty, and Rotation does nothing.
    const ExportIABInfo* info = data ? data->GetIabInfoData(inappId) : nullptr;
    _cardId = info ? info->cardid : 0;
    _data = data && info ? data->GetCardDeckData(_cardId) : nullptr;
    _stat = CARD_STATUS::FRONT;
    _purchased = false;

    if (engine::Transform* area = Child(&transform(), kCard)) {
        // The handler keeps a Ref and looks it up at each tap instead of holding a bare pointer to
        // the popup.
        engine::Ref<UIPopupPackage> self(this);
        UIButtonEvent::Get(area->gameObject())->onClick = [self] {
            if (UIPopupPackage* popup = self.Get()) popup->OnClickCard();
        };
    }
    // The button shows a money price, so the star beside it is hidden.
    if (engine::UISprite* star = _priceStar.Get()) star->gameObject().SetActive(false);

    SetLabel(_titleLabel.Get(), _data && data ? data->GetCardName(_cardId) : std::string());
    SetLabel(_abilityName.Get(), app_data::GameText("abilitycoin"));
    if (_data) {
        engine::UISprite* icon = _abilityIcon.Get();
        // A deck of another kind leaves the template's icon in place. The value is shown as a
        // gain: an effect of 20 reads +20.
        if (icon && _data->kind == CARD_EFFECT_KIND::STAR) icon->SetSpriteName("resultStar");
        if (icon && _data->kind == CARD_EFFECT_KIND::COIN) icon->SetSpriteName("resultCoin");
        SetLabel(_abilityValue.Get(), "+" + Format::Number(_data->effect));
    }

    // The store's own price text once it has listed the product; the catalogue's dollars before that.
    const IShopStore& store = ShopStore::Get();
    const std::optional<ShopPrice> listed = store.IsInitialized() ? store.Price(_iabId) : std::nullopt;
    SetLabel(_priceLabel.Get(), listed ? listed->_priceString : (data ? data->GetPriceString(_iabId) : std::string()));
    SetLabel(_contentLabel.Get(), _data && data ? data->GetCardDesc(_cardId) : std::string());

    // Both faces are loaded and the front is turned back to no rotation, to match _stat, which was
    // set to FRONT above.
    if (_data) {
        if (_back) _back->SetTexture("CardShop/" + _data->text_id + "_B");
        if (_front) {
            _front->SetTexture("CardShop/" + _data->text_id + "_F");
            _front->transform().SetLocalRotation(engine::Quaternion::Identity());
        }
    }
    // Undoes what RefreshPrice does, so the popup can be filled again for another package after a
    // sale.
    if (engine::UISprite* btn = _priceSpr.Get()) btn->SetColor(_btnColors[0]);
    if (engine::UICollider* collider = _purchaseCollider.Get()) collider->SetEnabled(true);
}

void UIPopupPackage::OnClickCard() {
    PlaySoundBtnClick();
    StartTask(Rotation());
}

engine::FrameTask UIPopupPackage::Rotation() {
    if (!_data || !_front) co_return;
    // A count and not a flag, because a second tap can start another flip before the first has
    // ended.
    ++_flips;
    // The side changes before the turn starts, so Face() already names the side being turned to.
    // From FRONT it becomes BACK, and the texture asked for ends in _B.
    _stat = _stat == CARD_STATUS::FRONT ? CARD_STATUS::BACK : CARD_STATUS::FRONT;
    co_await FlipShopCard(_front, _frontParent, _frontShadow,
                          _data->text_id + (_stat == CARD_STATUS::BACK ? "_B" : "_F"));
    --_flips;
}

void UIPopupPackage::OnClickPurchase() {
    if (_purchased) return;
    PlaySoundBtnClick();
    ShopStore::Get().InappPurchase(_iabId);
}

void UIPopupPackage::OnClickClose() {
    PlaySoundBtnClick();
    OnPopupCustom();
}

bool UIPopupPackage::OnKeyBack() {
    if (!isKeyBackUsed) return false;
    OnPopupCustom();
    return true;
}

void UIPopupPackage::RefreshPrice() {
    _purchased = true;
    SetLabel(_priceLabel.Get(), app_data::GameText("purchasecomplete"));
    if (engine::UICollider* collider = _purchaseCollider.Get()) collider->SetEnabled(false);
    if (engine::UISprite* btn = _priceSpr.Get()) btn->SetColor(_btnColors[1]);
}

void UIPopupPackage::PurchaseItem(PURCHASE_KIND kind) {
    AppManager* app = AppManager::Existing();
    DataManager* data = DataManager::Live();
    const UserItemData* item = Items();
    const int deck = GrantedDeck(kind);
    if (!app || !data || !item || !deck || item->IsCardDeckOwn(deck)) return;
    // A star price that is not positive is a broken table row, not a gift.
    const int price = data->GetPricePellor(kind);
    if (price <= 0) return;
    if (item->star < price) {
        // Widened to 64 bits before the subtraction. With a price of 300 and 120 stars the message
        // names 180.
        const int64_t missing = int64_t(price) - item->star;
        MessageOk(Format::Text(app_data::GameText("starnotenough"), {Format::Number(missing)}));
        return;
    }
    engine::Ref<UIPopupPackage> self(this);
    // The answer comes later, so kind and price are captured by value and the popup by Ref. If the
    // popup is gone by then, nothing is paid or granted.
    MessageOkCancel(app_data::GameText("purchase_check"), [self, kind, price] {
        UIPopupPackage* popup = self.Get();
        if (popup && popup->GiveItmeToUser(kind, price))
            MessageOk(Format::Text(
                app_data::GameText(kind == PURCHASE_KIND::Limited01 ? "limited01purchase" : "limited02purchase"), {}));
    });
}

bool UIPopupPackage::GiveItmeToUser(PURCHASE_KIND kind, int price) {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = Items();
    const int deck = GrantedDeck(kind);
    // Checked again at the answer: the deck or the stars may have changed while the question was up.
    if (!app || !item || !deck || item->IsCardDeckOwn(deck) || item->star < price) return false;
    {
        // The stars paid, the deck and its table and the no-ads flag reach storage together or not at all.
        engine::PlayerPrefs::Batch batch;
        // The price is added as a negative amount: 300 takes 300 stars away. The braces end the
        // batch before the refreshes below.
        app->SetStarAdd(-price, true);
        app->SetNoAdsItem(true);
        app->PurchaseCardDeckId(deck, true);
        app->UserInfoSave();
    }
    RefreshPrice();
    // The shop may not be open. If it is, its package order and buttons are renewed, since the
    // deck just granted changes both.
    if (IInappPopupView* shop = InappManager::PopupView(InappPopupRole::Shop)) {
        shop->CheckItemPos();
        shop->RefreshNoneConsumeBtns();
        shop->LoadUserViewCardList();
        shop->RefreshLimited01CardGrid();
    }
    return true;
}
