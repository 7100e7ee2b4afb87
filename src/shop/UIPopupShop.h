#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/tables/ProductKinds.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/Clock.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/ui/CUIListView.h"
#include "match/PopupOpeners.h"
#include "shop/CDetailCardDeck.h"
#include "shop/InappManager.h"

namespace engine {
class Template;
class Transform;
class UICenterOnChild;
class UICollider;
class UILabel;
class UISprite;
}  // namespace engine
struct ExportCardDeck;
struct ExportTable;
class CDetailCardDeck;

// The shop ("ui_popup_shop"): four tabs of packages, items, card-deck skins and table skins. The package and item
// tabs sell through the store connection (ShopStore) and fly the bought things to their counters; the skin tabs
// sell decks and tables for stars and equip them. Icons in flight lock the tabs, the buy buttons, close and back.
class UIPopupShop : public UIPopupBase, public IInappPopupView {
public:
    static constexpr const char* kTag = "ui_popup_shop";
    // The pooled items of the deck list, the table list and the carousel.
    static constexpr const char* kCardDeckTemplate = "Prefab/Objectpool/CardDeck";
    static constexpr const char* kTableTemplate = "Prefab/Objectpool/TableItem";
    static constexpr const char* kDetailCardTemplate = "Prefab/Objectpool/DetailCard";

    // The current tab, kept between openings; every opener sets it.
    static SHOP_KIND ShopKind() { return _shopKind; }

    // ---- Opening ----
    void SetShopKind(SHOP_KIND kind, bool isInGame);
    // Springs the item tab's list to a section: the star rows, or the item rows; the top for any other.
    void FocusItemScroll(ITEM_SCROLL_FOCUS focus);
    // The deck tab, opened on the deck's carousel page.
    void CanPurchaseCardOpden(int cardIndex);

    // ---- Tabs ----
    void CheckShopKind();
    void RefreshTopBtn(SHOP_KIND kind);
    void OnClickPackageButton();
    void OnClickItemButton();
    void OnClickCardButton();
    void OnClickBgButton();

    // ---- Package and item tabs ----
    void CheckItemPos() override;
    void CheckPrice();
    void RefreshNoneConsumeBtns() override;
    void RefreshItemCounts();
    void RefreshFreeBlueStarBtn();
    void OnClickFreeBlueStar();
    // The video's reward: a blue-star grant saved with the day's count.
    void GiveFreeBlueStar();

    // ---- Fly-ins, started by the store's grant ----
    void CallFlyingItem(PURCHASE_KIND kind, int preCount) override;
    void CallFylingStar(int preCount, PURCHASE_KIND kind) override;
    int FlyingCount() const { return _flyingCount; }

    // ---- Skin tabs ----
    void LoadUserViewCardList() override;
    void LoadUserViewTableList();
    const std::vector<ExportCardDeck*>& UserViewCardList() const { return userViewCardList; }
    const std::vector<ExportTable*>& UserViewTableList() const { return userViewTableList; }
    int GetUserViewCardIndex(int sid) const;
    int GetUserViewTableIndex(int sid) const;
    void InitCardDeck();
    // The three recycling lists over the listed skins: their counts and item bindings.
    int OnGetItemCount() const { return int(userViewCardList.size()); }
    void OnUpdateItem(int index, engine::GameObject* item);
    int OnGetItemCountDetail() const { return int(userViewCardList.size()); }
    void OnUpdateItemDetail(int index, engine::GameObject* item);
    int OnGetTableCount() const { return int(userViewTableList.size()); }
    void OnUpdateTableItem(int index, engine::GameObject* item);
    void RefreshCardList();
    void RefreshTableList();
    // The star-purchase flow of a deck: the too-few-stars box, or the confirmation and then PurchaseCard.
    void PurchaseProcess(int sid, bool isDetail);
    // A sibling product's free deck: its store page, then the grant at the end of the frame.
    void FreeDeckProcess(int sid, bool isDetail);
    // Buys or grants the skin; spends only what the stars cover when it is actually added.
    void PurchaseCard(int sid, bool isDetail);
    void PurchaseTable(int sid, bool isDetail);
    void TablePurchaseProcess(int sid);
    void EquipCard(int sid, bool isDetail);
    void EquipTable(int sid, bool isDetail);
    void RefreshCardCount();
    void RefreshTableCount();
    void RefreshMyBenefit();
    void SetTableNewIcon(bool value);
    void RefreshLimited01CardGrid() override;
    // The decks the carousel centred during this opening become seen.
    void SetViewNewCard();
    void AddFocusedCard(int sid) { _focusedCardId.insert(sid); }
    // Which face each carousel card shows, kept while the carousel is open; every deck back to its front.
    static inline std::map<int, CARD_STATUS>& _detailCardStatus = CDetailCardDeck::_detailCardStatus;
    static void DetailCardStatusInit() { CDetailCardDeck::DetailCardStatusInit(); }
    // ---- The deck carousel ----
    // Opens the carousel on the deck; a deck the shop does not list opens it on the first listed one.
    void OnClickDetail(int sid);
    void OnCenterScroll(engine::GameObject* centered);
    void OnFinishedSetFocus(engine::GameObject* centered);
    // A card entered the centre band while the carousel opens.
    void RefreshDetailBtnInfo(int sid);
    void SetFocusDetailInfo();
    void SetAbilityInfo(const ExportCardDeck& deck);
    void OnClickDetailLeft() { MoveDetail(-1); }
    void OnClickDetailRight() { MoveDetail(1); }
    void OnClickDetailButton();
    void OnClickDetailClose();
    bool IsDetailOpen() const;
    int FocusIndex() const { return _focusIndex; }
    bool DetailScrollComplete() const { return _detailScrollComplete; }
    CDetailCardDeck* DetailCard() const { return _detailCard.Get(); }
    // The carousel item showing that index, else the last one.
    engine::GameObject* GetCurrentItemObj(int index);
    bool IsInGame() const { return _isInGame; }

    // ---- Buy buttons and close ----
    void OnClickHint5() { Buy(PURCHASE_KIND::HINT5); }
    void OnClickHint25() { Buy(PURCHASE_KIND::HINT25); }
    void OnClickUndo5() { Buy(PURCHASE_KIND::UNDO5); }
    void OnClickUndo25() { Buy(PURCHASE_KIND::UNDO25); }
    void OnClickShuffle5() { Buy(PURCHASE_KIND::SHUFFLE5); }
    void OnClickShuffle25() { Buy(PURCHASE_KIND::SHUFFLE25); }
    void OnClickMagic5() { Buy(PURCHASE_KIND::MAGIC5); }
    void OnClickMagic25() { Buy(PURCHASE_KIND::MAGIC25); }
    void OnClickSpecial() { Buy(PURCHASE_KIND::SPECIAL); }
    void OnClickUltimate() { Buy(PURCHASE_KIND::ULTIMATE); }
    void OnClickStar100() { Buy(PURCHASE_KIND::STAR100); }
    void OnClickStar500() { Buy(PURCHASE_KIND::STAR500); }
    void OnClickBlueStar100() { Buy(PURCHASE_KIND::BLUESTAR100); }
    void OnClickBlueStar500() { Buy(PURCHASE_KIND::BLUESTAR500); }
    void OnClickAdSkip() { Buy(PURCHASE_KIND::ADSKIP); }
    void OnClickLimitedPackage() { OpenPackage(15); }
    void OnClickLimited2Package() { OpenPackage(16); }
    void OnClickClose();
    // The item tab's restore row: the store delivers the owned once-only products again.
    void OnClickRestore();

    void OnAwake() override;
    void OnStart() override;
    void OnOpenComplete() override;
    void OnCloseComplete() override;
    void OnDestoryPopup() override;
    bool OnKeyBack() override;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void Buy(PURCHASE_KIND kind);
    void OpenPackage(int iabId);
    void LeaveShop();
    bool Busy() const;
    void BindTabs();
    void BindSkins();
    void LayoutItemRows();
    void SetPrice(engine::Transform* button, PURCHASE_KIND kind, bool storeReady);
    void GreyOwned(engine::Transform* button, bool owned, engine::Color normal);
    engine::Transform* ItemRow(std::string_view name) const;
    engine::Transform* ItemGrid() const { return _itemGridObj ? &_itemGridObj->transform() : nullptr; }
    engine::Transform* PackageEntryObj(std::string_view name) const;
    engine::FrameTask FreeBlueStarTimeProc();
    engine::FrameTask CallFlyingStarProc(int preCount, int count, engine::Vector3 start, engine::Vector3 end,
                                         std::string sprite);
    engine::FrameTask WaitFlyingItemProc();
    // The free deck's grant, at the end of the frame that handed its store page over. The shop runs it rather than
    // the list item, which the list may recycle or switch off meanwhile.
    engine::FrameTask DelayCardPurchase(int sid, bool isDetail);
    void BindDetail();
    void BindBenefit();
    using ListCount = int (UIPopupShop::*)() const;
    using ListUpdate = void (UIPopupShop::*)(int, engine::GameObject*);
    void BindList(CUIListView& list, engine::Transform* view, const char* itemTemplate, ListCount count,
                  ListUpdate update);
    void MoveDetail(int step);
    void CenterDetail(int index, bool smooth);
    engine::FrameTask DetailGridSetFocus(int index);
    // The centred deck's limit countdown, read from _limitedTick each second.
    engine::FrameTask LimitedTimeCheckProc();
    void FlyItem(ITEM_KIND kind, engine::Transform* from);
    void StartWaitFlying();
    // Writes the item's owned count into its counter and pulses it.
    void ShowItemCounter(ITEM_KIND kind);
    // A landing: the flyer reports its count, which the counters do not need (they show the owned count).
    void FlyingItemComplete(int count, ITEM_KIND kind);
    void FlyingStarComplete(int count, bool isStar);
    void ShowTooFewStars(int missing);
    // The back key on an open carousel closes only the carousel.
    bool CloseDetailOnBack();
    // After a buy or equip from the carousel: its centred card shows the change.
    void RefreshDetailAfterChange();

    static inline SHOP_KIND _shopKind = SHOP_KIND::PACKAGE;

    bool _isInGame = false;
    bool _kindSet = false;  // an opener chose the tab
    int _flyingCount = 0;
    engine::TaskHandle _waitFlyingItem;
    engine::TaskHandle _freeBlueStarInitTimeProc;

    std::array<engine::Ref<engine::GameObject>, 4> _pages;
    std::array<engine::Ref<engine::GameObject>, 4> _tabButtons;
    engine::Ref<engine::GameObject> _botItemPos;
    engine::Ref<engine::GameObject> _itemGridObj;
    engine::Ref<engine::GameObject> _packageScrollObj;

    std::vector<ExportCardDeck*> userViewCardList;
    std::vector<ExportTable*> userViewTableList;
    CUIListView _gridVisible;
    CUIListView _tableList;
    bool _cardListMade = false;
    bool _tableListMade = false;
    engine::Ref<engine::UILabel> _currentCardCount;
    engine::Ref<engine::UILabel> _currentTableCount;
    engine::Ref<engine::GameObject> _tableNewSpr;
    engine::Ref<engine::GameObject> _myInfo;
    engine::Ref<engine::GameObject> _cardScroll;
    std::set<int> _focusedCardId;
    // The benefit panel ("MyInfo/Bg") and its three coins of the theme.
    engine::Ref<engine::UILabel> _bonusCoinValue, _bonusStarValue, _cardCollectionValue, _cardCollectionDeck,
        _menuDiscountValue;
    engine::Ref<engine::UISprite> _bonusCoinIcon, _cardCollectionTitleIcon, _cardCollectionIcon;

    engine::Ref<engine::GameObject> _detailObj;
    engine::Ref<engine::GameObject> _detailPanel;
    CUIListView _detailGridVisible;
    engine::Ref<engine::UICenterOnChild> _detailCenterOnChild;
    bool _detailListMade = false;
    // The ability row under the carousel.
    engine::Ref<engine::GameObject> _abilityObj;
    engine::Ref<engine::UILabel> _abilityName, _abilityValue;
    engine::Ref<engine::GameObject> _abilityValueTr;  // the value label's object, placed by language
    // Where the value stands for each language (by AppLanguage value); languages beyond the table take the first.
    static const std::array<engine::Vector3, 8> _abilityLocalPos;
    engine::Ref<engine::UISprite> _abilitySprite;
    // The button under the carousel and its parts.
    engine::Ref<engine::UISprite> _detailBtn;
    engine::TaskHandle _btnAnimation;
    engine::Ref<engine::GameObject> _detailOwn, _detailNoOwn, _detailLock;
    engine::Ref<engine::UILabel> _detailOwnLabel, _detailNoOwnLabel;
    engine::Ref<engine::UILabel> _detailContent, _detailUnlock;
    engine::Ref<CDetailCardDeck> _detailCard;
    int _focusIndex = 0;
    bool _detailScrollComplete = false;
    bool _isDetailOn = false;
    engine::Ticks _limitedTick = 0;
    engine::TaskHandle _limitedTimeCheck;
};
