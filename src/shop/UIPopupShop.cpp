// The shop's frame and its package and item tabs: opening on a tab, the tab look, prices and titles, the
// once-only products, the buy buttons, closing and the back key.
#include "shop/UIPopupShop.h"

#include <utility>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/scrolling/UIScrollView.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/ui/CScrollFocus.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/hud/TopUI.h"
#include "shop/ShopRules.h"
#include "shop/ShopStore.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

namespace {

constexpr engine::Color kTabOff = Rgba(0.305f, 0.235f, 0.556f);
constexpr engine::Color kTabOn = Rgba(0.294f, 0.537f, 0.862f);
constexpr engine::Color kTabLabelOn = Rgba(0, 0.941f, 1);
constexpr engine::Color kAdSkipNormal = Rgba(0.305f, 0.235f, 0.556f);
constexpr engine::Color kLimitedNormal = Rgba(0, 0.565f, 1);
constexpr engine::Color kOwnedGrey = Rgba(0.411f, 0.411f, 0.411f);
// Four places 285 apart, top to bottom. CheckItemPos indexes them by slot, so a fifth package
// needs a fifth value here.
constexpr float kPackageSlotY[4] = {230, -55, -340, -625};
constexpr float kRowStep = 115;
// Rows from the top when the ad skip is owned (its free-blue-star row then hidden).
constexpr const char* kOwnedSkipRows[] = {"BlueStar", "Star", "Magic", "Shuffle", "Hint", "Undo", "Restore"};
// The rows in display order. LayoutItemRows leaves out the hidden ones, so the free row can drop
// out without a gap.
constexpr const char* kRows[] = {"FreeBlueStar", "BlueStar", "Star", "Magic", "Shuffle", "Hint", "Undo", "Restore"};

// The order of kPages, kTabs and the clicks in BindTabs has to follow the values of SHOP_KIND,
// because RefreshTopBtn compares the kind with the array index.
constexpr const char* kPages[4] = {"Bg/PackageShop", "Bg/ItemShop", "Bg/CardDeckShop", "Bg/BackgroundShop"};
constexpr const char* kTabs[4] = {"Bg/PackageBtnObj/PackageBtn", "Bg/ItemBtnObj/ItemBtn", "Bg/CardBtnObj/CardBtn",
                                  "Bg/BgBtnObj/BgBtn"};

// One row of the item tab and the products of its Button1 and Button2. NONE as the second product
// means that only Button1 gets a price.
struct PriceRow {
    const char* row;
    PURCHASE_KIND first;
    PURCHASE_KIND second;
};
constexpr PriceRow kPriceRows[] = {
    {"Hint", PURCHASE_KIND::HINT5, PURCHASE_KIND::HINT25},
    {"Undo", PURCHASE_KIND::UNDO5, PURCHASE_KIND::UNDO25},
    {"Shuffle", PURCHASE_KIND::SHUFFLE5, PURCHASE_KIND::SHUFFLE25},
    {"Magic", PURCHASE_KIND::MAGIC5, PURCHASE_KIND::MAGIC25},
    {"Star", PURCHASE_KIND::STAR100, PURCHASE_KIND::STAR500},
    {"BlueStar", PURCHASE_KIND::BLUESTAR100, PURCHASE_KIND::BLUESTAR500},
    {"VideoSkip", PURCHASE_KIND::ADSKIP, PURCHASE_KIND::NONE},
};

bool OwnsDeck(int sid) {
    const UserItemData* item = Items();
    return item && item->IsCardDeckOwn(sid);
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupShop::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupShop, OnClickHint5),           VT_HANDLER(UIPopupShop, OnClickHint25),
        VT_HANDLER(UIPopupShop, OnClickUndo5),           VT_HANDLER(UIPopupShop, OnClickUndo25),
        VT_HANDLER(UIPopupShop, OnClickShuffle5),        VT_HANDLER(UIPopupShop, OnClickShuffle25),
        VT_HANDLER(UIPopupShop, OnClickMagic5),          VT_HANDLER(UIPopupShop, OnClickMagic25),
        VT_HANDLER(UIPopupShop, OnClickSpecial),         VT_HANDLER(UIPopupShop, OnClickUltimate),
        VT_HANDLER(UIPopupShop, OnClickStar100),         VT_HANDLER(UIPopupShop, OnClickStar500),
        VT_HANDLER(UIPopupShop, OnClickBlueStar100),     VT_HANDLER(UIPopupShop, OnClickBlueStar500),
        VT_HANDLER(UIPopupShop, OnClickAdSkip),          VT_HANDLER(UIPopupShop, OnClickLimitedPackage),
        VT_HANDLER(UIPopupShop, OnClickLimited2Package), VT_HANDLER(UIPopupShop, OnClickClose),
        VT_HANDLER(UIPopupShop, OnClickRestore),         VT_HANDLER(UIPopupShop, OnClickPackageButton),
        VT_HANDLER(UIPopupShop, OnClickItemButton),      VT_HANDLER(UIPopupShop, OnClickCardButton),
        VT_HANDLER(UIPopupShop, OnClickBgButton),
    };
    return table;
}

// ---- Awaking ----

void UIPopupShop::OnAwake() {
    for (int i = 0; i < 4; ++i) {
        if (engine::Transform* page = BindChild(kPages[i])) _pages[size_t(i)] = &page->gameObject();
    }
    BindTabs();
    if (engine::Transform* counters = BindChild("Bg/BotItemPos")) _botItemPos = &counters->gameObject();
    if (engine::Transform* t = BindChild("Bg/ItemShop/ItemScrollObj/ScrollView/Grid")) _itemGridObj = &t->gameObject();
    if (engine::Transform* t = BindChild("Bg/PackageShop/PackageScrollObj/ScrollView"))
        _packageScrollObj = &t->gameObject();

    // Both scroll views stand under the tab buttons with the same clip height.
    for (const char* obj : {"Bg/PackageShop/PackageScrollObj", "Bg/ItemShop/ItemScrollObj"}) {
        engine::Transform* parent = BindChild(obj);
        if (!parent) continue;
        parent->SetLocalPosition({0, -105, 0});
        engine::Transform* view = parent->Find("ScrollView");
        auto* panel = view ? view->gameObject().GetComponent<engine::UIPanel>() : nullptr;
        if (!panel) continue;
        // The region is read, given a new height and written back, which keeps its other values.
        // FocusItemScroll later takes half of this height as the view's top.
        engine::UIClipRegion clip = panel->baseClipRegion();
        clip.size.y = 730;
        panel->SetBaseClipRegion(clip);
    }
    // The ad skip is not offered here.
    Show(ItemRow("VideoSkip"), false);

    engine::Ref<UIPopupShop> self(this);
    // Connected here by code, since OnClickFreeBlueStar is not in the handler table.
    if (engine::Transform* free = Child(ItemRow("FreeBlueStar"), "Button1")) {
        UIButtonEvent::Get(free->gameObject())->onClick = [self] {
            if (UIPopupShop* shop = self.Get()) shop->OnClickFreeBlueStar();
        };
    }
    BindSkins();
    // The shop attaches before the store is started, so it is already known when the store
    // answers.
    ShopStore::Get().AttachShop(this);
    if (!ShopStore::Get().IsInitialized()) ShopStore::Get().InappInit();
}

void UIPopupShop::OnDestoryPopup() {
    ShopStore::Get().DetachShop(this);
}

void UIPopupShop::BindTabs() {
    using Click = void (UIPopupShop::*)();
    // Each handler below copies its own member pointer, because this array ends with the method
    // while the handlers live on.
    constexpr Click clicks[4] = {&UIPopupShop::OnClickPackageButton, &UIPopupShop::OnClickItemButton,
                                 &UIPopupShop::OnClickCardButton, &UIPopupShop::OnClickBgButton};
    engine::Ref<UIPopupShop> self(this);
    for (int i = 0; i < 4; ++i) {
        engine::Transform* t = BindChild(kTabs[i]);
        if (!t) continue;
        _tabButtons[size_t(i)] = &t->gameObject();
        const Click click = clicks[i];
        UIButtonEvent::Get(t->gameObject())->onClick = [self, click] {
            if (UIPopupShop* shop = self.Get()) (shop->*click)();
        };
    }
}

engine::Transform* UIPopupShop::ItemRow(std::string_view name) const {
    return Child(ItemGrid(), name);
}

engine::Transform* UIPopupShop::PackageEntryObj(std::string_view name) const {
    return Child((_packageScrollObj ? &_packageScrollObj->transform() : nullptr), name);
}

// ---- Opening and tabs ----

void UIPopupShop::OnStart() {
    // Pushed by its tag alone: the tab it showed last.
    if (_kindSet) return;
    // A skin tab kept from outside a match becomes the item tab inside one. SetShopKind checks the
    // same again for callers that choose the tab themselves.
    SetShopKind(InMatch() && _shopKind >= SHOP_KIND::CARD ? SHOP_KIND::ITEM : _shopKind, InMatch());
}

void UIPopupShop::SetShopKind(SHOP_KIND kind, bool isInGame) {
    // Marks the tab as chosen, so that OnStart does not replace it.
    _kindSet = true;
    _isInGame = isInGame;
    Show(_tabButtons[2].Get(), !isInGame);
    Show(_tabButtons[3].Get(), !isInGame);
    // The skin tabs are not reachable in a match.
    if (isInGame && (kind == SHOP_KIND::CARD || kind == SHOP_KIND::BACKGROUND)) kind = SHOP_KIND::ITEM;
    _shopKind = kind;
    CheckShopKind();
    InitCardDeck();
}

bool UIPopupShop::Busy() const {
    // The tab, buy, restore and close handlers ask this first and do nothing while something is in
    // flight.
    return _flyingCount > 0;
}

// Redraws the shop for _shopKind: the view lists first, then the tab look, then the content of the
// one page. Callers set _shopKind beforehand.
void UIPopupShop::CheckShopKind() {
    LoadUserViewCardList();
    LoadUserViewTableList();
    if (AppManager* app = AppManager::Existing()) SetTableNewIcon(app->IsNewTable());
    RefreshTopBtn(_shopKind);
    switch (_shopKind) {
        case SHOP_KIND::ITEM:
        case SHOP_KIND::PACKAGE: {
            if (_shopKind == SHOP_KIND::ITEM) {
                const UserOptionData* option = Options();
                // The free row is shown or hidden before LayoutItemRows, which skips inactive
                // rows. Missing options count as ad skip not owned, so the row is shown.
                Show(ItemRow("FreeBlueStar"), !(option && option->hasAdsSkip));
                LayoutItemRows();
                RefreshFreeBlueStarBtn();
            }
            Show(_botItemPos.Get(), true);
            CheckItemPos();
            RefreshItemCounts();
            CheckPrice();
            // Comes after CheckPrice, because it replaces the price on owned products with the
            // purchased text; the other way round the price would come back.
            RefreshNoneConsumeBtns();
            break;
        }
        case SHOP_KIND::CARD:
            Show(_botItemPos.Get(), false);
            // The tab opens on its list: an open detail is put away, and the info and the scroll
            // come back.
            Show(_detailObj.Get(), false);
            Show(_myInfo.Get(), true);
            Show(_cardScroll.Get(), true);
            RefreshCardList();
            RefreshCardCount();
            RefreshMyBenefit();
            break;
        case SHOP_KIND::BACKGROUND:
            Show(_botItemPos.Get(), false);
            RefreshTableList();
            RefreshTableCount();
            break;
    }
}

void UIPopupShop::RefreshTopBtn(SHOP_KIND kind) {
    // A fresh tab starts with nothing in flight, which also ends Busy(). The tab handlers have
    // tested Busy() before they get here.
    _flyingCount = 0;
    for (int i = 0; i < 4; ++i) {
        const bool on = static_cast<int>(kind) == i;
        Show(_pages[size_t(i)].Get(), on);
        engine::GameObject* button = _tabButtons[size_t(i)].Get();
        if (!button) continue;
        // The chosen tab stands 17 higher; its label stands lower on the button, at 7.5 instead of
        // 17, and grows from 24 to 32. The chosen sprite also has the higher depth, -1 against -2.
        button->transform().SetLocalPosition({0, on ? 17.f : 0.f, 0});
        if (auto* sprite = button->GetComponent<engine::UISprite>()) {
            sprite->SetDimensions(150, 100);
            sprite->SetDepth(on ? -1 : -2);
            sprite->SetColor(on ? kTabOn : kTabOff);
        }
        if (engine::UILabel* label = Label(&button->transform(), "Label")) {
            label->transform().SetLocalPosition({0, on ? 7.5f : 17.f, 0});
            label->SetColor(on ? kTabLabelOn : engine::Color::White());
            label->SetFontSize(on ? 32 : 24);
        }
    }
}

void UIPopupShop::OnClickPackageButton() {
    if (Busy()) return;
    _shopKind = SHOP_KIND::PACKAGE;
    CheckShopKind();
}

void UIPopupShop::OnClickItemButton() {
    if (Busy()) return;
    _shopKind = SHOP_KIND::ITEM;
    CheckShopKind();
}

void UIPopupShop::OnClickCardButton() {
    // Asks both the running state and the way the shop was opened, as either one rules the card
    // tab out.
    if (Busy() || InMatch() || _isInGame) return;
    _shopKind = SHOP_KIND::CARD;
    CheckShopKind();
}

void UIPopupShop::OnClickBgButton() {
    if (Busy() || _isInGame) return;
    _shopKind = SHOP_KIND::BACKGROUND;
    CheckShopKind();
}

// ---- Packages and items ----

void UIPopupShop::LayoutItemRows() {
    const UserOptionData* option = Options();
    const bool skipOwned = option && option->hasAdsSkip;
    float y = 0;
    if (skipOwned) {
        // Each name takes a step even if its row is missing, so the places are fixed: BlueStar at
        // 0, Star at -115, down to Restore at -690.
        for (const char* row : kOwnedSkipRows) {
            if (engine::Transform* t = ItemRow(row)) t->SetLocalPosition({0, y, 0});
            y -= kRowStep;
        }
        return;
    }
    for (const char* row : kRows) {
        engine::Transform* t = ItemRow(row);
        // A hidden or missing row takes no step. With the free row shown BlueStar stands at -115,
        // without it at 0.
        if (!t || !t->gameObject().activeSelf()) continue;
        t->SetLocalPosition({0, y, 0});
        y -= kRowStep;
    }
}

void UIPopupShop::CheckItemPos() {
    // Deck 12 belongs to ShopLimited and deck 25 to ShopLimited2. The order depends on which are
    // owned, so this has to run again after a grant.
    const auto order = shop_rules::PackageOrder(OwnsDeck(12), OwnsDeck(25));
    for (size_t slot = 0; slot < order.size(); ++slot) {
        if (engine::Transform* entry = PackageEntryObj(shop_rules::PackageEntryName(order[slot])))
            entry->SetLocalPosition({0, kPackageSlotY[slot], 0});
    }
}

void UIPopupShop::RefreshItemCounts() {
    const UserItemData* item = Items();
    if (!item || !_botItemPos) return;
    engine::Transform* counters = &_botItemPos->transform();
    SetText(counters, "Hint/Label", Format::Number(item->hint));
    SetText(counters, "Undo/Label", Format::Number(item->undo));
    SetText(counters, "Shuffle/Label", Format::Number(item->shuffle));
    SetText(counters, "Magic/Label", Format::Number(item->magic));
}

// Writes the price and title of one product button. A missing button is passed over, so callers
// need not check.
void UIPopupShop::SetPrice(engine::Transform* button, PURCHASE_KIND kind, bool storeReady) {
    if (!button) return;
    const std::optional<ShopPrice> entry = ShopStore::Get().Price(kind);
    const bool limited = kind == PURCHASE_KIND::Limited01 || kind == PURCHASE_KIND::Limited02;
    // Before the store answers, the limited packages keep what their template shows.
    if (storeReady || !limited) SetText(button, "price", shop_rules::PriceText(kind, storeReady, entry));
    const std::optional<std::string> title = shop_rules::TitleText(kind, storeReady, entry);
    if (!title) return;
    // Package titles stand in the entry's text; item titles on their button.
    if (limited || kind == PURCHASE_KIND::SPECIAL || kind == PURCHASE_KIND::ULTIMATE)
        SetText(button->parent(), "TextInfo", *title);
    else
        SetText(button, "Label", *title);
}

void UIPopupShop::CheckPrice() {
    const bool ready = ShopStore::Get().IsInitialized();
    for (const PriceRow& row : kPriceRows) {
        engine::Transform* t = ItemRow(row.row);
        SetPrice(Child(t, "Button1"), row.first, ready);
        if (row.second != PURCHASE_KIND::NONE) SetPrice(Child(t, "Button2"), row.second, ready);
    }
    // Each package is priced on its Button1 and stands outside the item grid, so the four are
    // reached by name and not through kPriceRows.
    SetPrice(Child(PackageEntryObj("ShopLimited"), "Button1"), PURCHASE_KIND::Limited01, ready);
    SetPrice(Child(PackageEntryObj("ShopLimited2"), "Button1"), PURCHASE_KIND::Limited02, ready);
    SetPrice(Child(PackageEntryObj("ShopSpecial"), "Button1"), PURCHASE_KIND::SPECIAL, ready);
    SetPrice(Child(PackageEntryObj("ShopUltimate"), "Button1"), PURCHASE_KIND::ULTIMATE, ready);
}

void UIPopupShop::FocusItemScroll(ITEM_SCROLL_FOCUS focus) {
    engine::Transform* grid = ItemGrid();
    engine::Transform* view = grid ? grid->parent() : nullptr;
    CScrollFocus scroll;
    scroll.m_ScrollView = view ? view->gameObject().GetComponent<engine::UIScrollView>() : nullptr;
    scroll.Init();
    if (!scroll.m_Panel) return;
    // Any other focus has no row and leads to 0, the top of the list.
    const char* name = focus == ITEM_SCROLL_FOCUS::STAR ? "Star" : focus == ITEM_SCROLL_FOCUS::ITEM ? "Magic" : nullptr;
    engine::Transform* row = name ? ItemRow(name) : nullptr;
    // The row's centre measured down from the top of the view at rest; the focus never goes above the top.
    const float top = scroll.m_Panel->baseClipRegion().size.y / 2;
    // With a clip height of 730, top is 365. A grid at 300 and a row at -230 put the row at 70, so
    // the focus is 295. A missing or hidden row gives 0.
    scroll.SetFocus(row && Shown(row) ? top - (grid->localPosition().y + row->localPosition().y) : 0);
}

void UIPopupShop::GreyOwned(engine::Transform* button, bool owned, engine::Color normal) {
    if (!button) return;
    // For a product not owned, only touch and colour are restored; the price text is left to
    // CheckPrice.
    SetTouchable(button, !owned);
    SetColor(button, owned ? kOwnedGrey : normal);
    if (owned) SetText(button, "price", app_data::GameText("purchasecomplete"));
}

void UIPopupShop::RefreshNoneConsumeBtns() {
    const UserOptionData* option = Options();
    const bool skipOwned = option && option->hasAdsSkip;
    GreyOwned(Child(ItemRow("VideoSkip"), "Button1"), skipOwned, kAdSkipNormal);
    // Ownership changes the row order, so the rows are laid out again here, also when this is
    // called outside CheckShopKind, as after a package grant.
    if (skipOwned) LayoutItemRows();
    GreyOwned(Child(PackageEntryObj("ShopLimited"), "Button1"), OwnsDeck(12), kLimitedNormal);
    GreyOwned(Child(PackageEntryObj("ShopLimited2"), "Button1"), OwnsDeck(25), kLimitedNormal);
}

// Only hands the product to the store. Nothing is granted or shown as bought here, because the
// outcome is not known yet.
void UIPopupShop::Buy(PURCHASE_KIND kind) {
    if (Busy()) return;
    PlaySoundBtnClick();
    ShopStore::Get().InappPurchase(kind);
}

void UIPopupShop::OnClickRestore() {
    if (Busy()) return;
    PlaySoundBtnClick();
    ShopStore::Get().RestorePurchases();
}

void UIPopupShop::OpenPackage(int iabId) {
    if (Busy()) return;
    UIPopupBase* package = PopupOpeners::Offers().OpenPackage(iabId);
    // The opener may give no popup. Otherwise the shop lets the back key close the package and
    // pops it on every message, whatever the answer was.
    if (!package) return;
    package->SetIsKeyBackUsed(true);
    package->popupTween = UIPopupTween::Tween;
    package->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
}

// ---- Opening and closing ----

void UIPopupShop::OnOpenComplete() {
    // In a match the top bar stays as it is. Elsewhere its combo and blue star panels are switched
    // to the shop once the opening has ended, and LeaveShop switches them back.
    if (InMatch()) return;
    if (TopUI* top = TopUI::Instance()) {
        top->SwitchComboPanel(&transform());
        top->SwitchBlueStarPanel(&transform());
    }
}

void UIPopupShop::LeaveShop() {
    // Makes the same test as OnOpenComplete, so a match leaves the top bar alone at both ends. The
    // close button and the back key both come here before they close.
    if (!InMatch()) {
        if (TopUI* top = TopUI::Instance()) {
            top->SwitchComboPanel(nullptr);
            top->SwitchBlueStarPanel(nullptr);
        }
    }
    SetViewNewCard();
}

void UIPopupShop::OnClickClose() {
    AppManager* app = AppManager::Existing();
    // Refused without a sound while the app shows progress or Busy() holds.
    if ((app && app->ShowProgress()) || Busy()) return;
    PlaySoundBtnClick();
    LeaveShop();
    OnPopupCustom();
}

bool UIPopupShop::OnKeyBack() {
    AppManager* app = AppManager::Existing();
    if ((app && app->ShowProgress()) || Busy() || !isKeyBackUsed) return false;
    // An open detail takes the key first, so one press closes the detail and the next one the
    // shop.
    if (CloseDetailOnBack()) return true;
    LeaveShop();
    OnPopupCancel();
    return isKeyBackUsed;
}

void UIPopupShop::OnCloseComplete() {
    // Starts the user data sync when the close has completed; without an AppManager there is none.
    if (AppManager* app = AppManager::Existing()) app->AutoSyncUserDataProc(false);
}
