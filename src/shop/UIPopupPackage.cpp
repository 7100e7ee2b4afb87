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
constexpr engine::Color kActive = Rgba(0.305f, 0.235f, 0.556f), kGreyed = Rgba(0.411f, 0.411f, 0.411f);
// The deck each package grants, whatever its product text names.
int GrantedDeck(PURCHASE_KIND kind) {
    switch (kind) {
        case PURCHASE_KIND::Limited01:
            return 12;
        case PURCHASE_KIND::Limited02:
            return 25;
        default:
            return 0;
    }
}

engine::UITexture* TextureAt(engine::Transform* root, std::string_view path) {
    engine::Transform* t = Child(root, path);
    return t ? t->gameObject().GetComponent<engine::UITexture>() : nullptr;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupPackage::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupPackage, OnClickPurchase),
        VT_HANDLER(UIPopupPackage, OnClickClose),
    };
    return table;
}

void UIPopupPackage::InitPackageDetail(int inappId) {
    _iabId = static_cast<PURCHASE_KIND>(inappId);
    DataManager* data = DataManager::Live();
    const ExportIABInfo* info = data ? data->GetIabInfoData(inappId) : nullptr;
    _cardId = info ? info->cardid : 0;
    _data = data && info ? data->GetCardDeckData(_cardId) : nullptr;
    _stat = CARD_STATUS::FRONT;
    _purchased = false;

    engine::Transform* root = &transform();
    const std::string card = std::string(kCard) + "/CardParent/";
    _front = TextureAt(root, card + "Card_F_Parent/Card_F");
    _back = TextureAt(root, card + "Card_B");
    if (engine::Transform* t = Child(root, card + "Card_F_Parent")) _frontParent = &t->gameObject();
    if (engine::Transform* t = Child(root, card + "Shadow"))
        _frontShadow = t->gameObject().GetComponent<engine::UIWidget>();
    if (engine::Transform* area = Child(root, kCard)) {
        engine::Ref<UIPopupPackage> self(this);
        UIButtonEvent::Get(area->gameObject())->onClick = [self] {
            if (UIPopupPackage* popup = self.Get()) popup->OnClickCard();
        };
    }
    Show(Child(root, std::string(kBtn) + "/NoOwn/Sprite"), false);

    const std::string detail = std::string(kDetail) + "/DetailObj/";
    SetText(root, std::string(kDetail) + "/Title", _data && data ? data->GetCardName(_cardId) : std::string());
    SetText(root, detail + "AbilityObj/AbilityName", app_data::GameText("abilitycoin"));
    if (_data) {
        engine::UISprite* icon = Sprite(root, detail + "AbilityObj/AbilityValue/Sprite");
        if (icon && _data->kind == CARD_EFFECT_KIND::STAR) icon->SetSpriteName("resultStar");
        if (icon && _data->kind == CARD_EFFECT_KIND::COIN) icon->SetSpriteName("resultCoin");
        SetText(root, detail + "AbilityObj/AbilityValue", "+" + Format::Number(_data->effect));
    }

    // The store's own price text once it has listed the product; the catalogue's dollars before that.
    const IShopStore& store = ShopStore::Get();
    const std::optional<ShopPrice> listed = store.IsInitialized() ? store.Price(_iabId) : std::nullopt;
    SetText(root, std::string(kBtn) + "/NoOwn/Label",
            listed ? listed->_priceString : (data ? data->GetPriceString(_iabId) : std::string()));
    SetText(root, detail + "Content", _data && data ? data->GetCardDesc(_cardId) : std::string());

    if (_data) {
        if (_back) _back->SetTexture("CardShop/" + _data->text_id + "_B");
        if (_front) {
            _front->SetTexture("CardShop/" + _data->text_id + "_F");
            _front->transform().SetLocalRotation(engine::Quaternion::Identity());
        }
    }
    SetColor(Child(root, kBtn), kActive);
    SetTouchable(Child(root, kBtn), true);
}

void UIPopupPackage::OnClickCard() {
    PlaySoundBtnClick();
    StartTask(Rotation());
}

engine::FrameTask UIPopupPackage::Rotation() {
    if (!_data || !_front) co_return;
    ++_flips;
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
    engine::Transform* root = &transform();
    SetText(root, std::string(kBtn) + "/NoOwn/Label", app_data::GameText("purchasecomplete"));
    SetTouchable(Child(root, kBtn), false);
    SetColor(Child(root, kBtn), kGreyed);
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
        const int64_t missing = int64_t(price) - item->star;
        MessageOk(Format::Text(app_data::GameText("starnotenough"), {Format::Number(missing)}));
        return;
    }
    engine::Ref<UIPopupPackage> self(this);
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
        app->SetStarAdd(-price, true);
        app->SetNoAdsItem(true);
        app->PurchaseCardDeckId(deck, true);
        app->UserInfoSave();
    }
    RefreshPrice();
    if (IInappPopupView* shop = InappManager::PopupView(InappPopupRole::Shop)) {
        shop->CheckItemPos();
        shop->RefreshNoneConsumeBtns();
        shop->LoadUserViewCardList();
        shop->RefreshLimited01CardGrid();
    }
    return true;
}
