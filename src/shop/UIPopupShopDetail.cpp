// The deck tab's carousel: one large deck in the centre with its ability, description or unlock condition and its
// buy or equip button, opened from a list item or from other features on one deck.
#include <algorithm>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserItemData.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/scrolling/UICenterOnChild.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/hud/TopUI.h"
#include "shop/CDetailCardDeck.h"
#include "shop/ShopSkinItems.h"
#include "shop/ShopWidgets.h"
#include "shop/UIPopupShop.h"

using namespace shop_ui;

namespace {

constexpr const char* kDetail = "Bg/CardDeckShop/DetailObj";

// Where the ability's value stands, by language; languages beyond the table take the first row.
engine::Vector3 AbilityValuePos(AppLanguage language) {
    switch (language) {
        case AppLanguage::ENG:
            return {19.5f, -102, 0};
        case AppLanguage::RUS:
            return {23, -102, 0};
        case AppLanguage::SPA:
        case AppLanguage::GER:
            return {24, -102, 0};
        default:
            return {-26, -102, 0};
    }
}

}  // namespace

void UIPopupShop::BindDetail() {
    engine::Transform* detail = BindChild(kDetail);
    if (!detail) return;
    _detailObj = &detail->gameObject();
    CDetailCardDeck::DetailCardStatusInit();
    engine::Ref<UIPopupShop> self(this);
    const std::string view = std::string(kDetail) + "/DetailScrollView";
    BindList(_detailGridVisible, view, "Prefab/Shop/DetailCard", ListOf::Carousel);
    if (engine::Transform* t = BindChild(view))
        if (auto* center = t->gameObject().GetComponent<engine::UICenterOnChild>())
            center->onCenter = [self](engine::GameObject* centered) {
                if (UIPopupShop* shop = self.Get()) shop->OnCenterScroll(centered);
            };
    using Click = void (UIPopupShop::*)();
    const std::pair<const char*, Click> buttons[] = {
        {"/LeftBtn", &UIPopupShop::OnClickDetailLeft},
        {"/RightBtn", &UIPopupShop::OnClickDetailRight},
        {"/CloseBtn", &UIPopupShop::OnClickDetailClose},
        {"/DetailBtnUiPanel/Btn", &UIPopupShop::OnClickDetailButton},
    };
    for (auto [path, click] : buttons) {
        engine::Transform* t = BindChild(std::string(kDetail) + path);
        if (!t) continue;
        UIButtonEvent::Get(t->gameObject())->onClick = [self, click = click] {
            if (UIPopupShop* shop = self.Get()) (shop->*click)();
        };
    }
}

bool UIPopupShop::IsDetailOpen() const {
    return _detailObj && _detailObj->activeSelf();
}

void UIPopupShop::CanPurchaseCardOpden(int cardIndex) {
    _kindSet = true;
    Show(_tabButtons[2].Get(), true);
    _shopKind = SHOP_KIND::CARD;
    CheckShopKind();
    InitCardDeck();
    OnClickDetail(cardIndex);
    if (InMatch()) return;
    if (TopUI* top = TopUI::Instance()) {
        top->SwitchComboPanel(&transform());
        top->SwitchBlueStarPanel(&transform());
    }
}

void UIPopupShop::OnClickDetail(int sid) {
    if (!_detailObj || userViewCardList.empty()) return;
    Show(_cardScroll.Get(), false);
    Show(_myInfo.Get(), false);
    Show(_detailObj.Get(), true);
    if (engine::Transform* value = BindChild(std::string(kDetail) + "/DetailBtnUiPanel/AbilityObj/AbilityValue"))
        value->SetLocalPosition(AbilityValuePos(AppManager::Language()));
    if (!_detailListMade) {
        _detailListMade = true;
        _detailGridVisible.Init();
    } else {
        _detailGridVisible.Refresh();
    }
    // A deck the shop does not list (a lucky or attendance deck) opens the carousel on its first deck.
    const int index = std::max(GetUserViewCardIndex(sid), 0);
    _focusIndex = index;
    _detailScrollComplete = false;
    StartTask(DetailGridSetFocus(index));
}

engine::FrameTask UIPopupShop::DetailGridSetFocus(int index) {
    co_await engine::NextFrame{};
    _isDetailOn = true;
    CenterDetail(index, true);
    _focusIndex = index;
}

void UIPopupShop::CenterDetail(int index, bool smooth) {
    engine::Ref<UIPopupShop> self(this);
    _detailGridVisible.SetFocusOnCenter(
        index,
        [self](engine::GameObject* centered) {
            if (UIPopupShop* shop = self.Get()) shop->OnFinishedSetFocus(centered);
        },
        smooth);
}

void UIPopupShop::OnCenterScroll(engine::GameObject* centered) {
    auto* card = centered ? centered->GetComponent<CDetailCardDeck>() : nullptr;
    if (!card || !card->Data()) return;
    _detailCard = card;
    _focusIndex = std::max(GetUserViewCardIndex(card->Data()->sid), 0);
    SetAbilityInfo(*card->Data());
    SetFocusDetailInfo();
}

void UIPopupShop::OnFinishedSetFocus(engine::GameObject* centered) {
    auto* card = centered ? centered->GetComponent<CDetailCardDeck>() : nullptr;
    if (!card || !card->Data()) return;
    OnCenterScroll(centered);
    _detailScrollComplete = true;
    _isDetailOn = false;
    AddFocusedCard(card->Data()->sid);
    card->CheckNewSpr();
}

void UIPopupShop::RefreshDetailBtnInfo(int sid) {
    if (!_isDetailOn) return;
    DataManager* data = DataManager::Live();
    if (const ExportCardDeck* deck = data ? data->GetCardDeckData(sid) : nullptr) SetAbilityInfo(*deck);
    SetFocusDetailInfo();
}

void UIPopupShop::SetFocusDetailInfo() {
    CDetailCardDeck* card = _detailCard.Get();
    ExportCardDeck* deck = card ? card->Data() : nullptr;
    engine::Transform* panel = BindChild(std::string(kDetail) + "/DetailBtnUiPanel");
    if (!deck || !panel) return;
    const UserItemData* item = Items();
    const bool owned = item && item->IsCardDeckOwn(deck->sid);
    _detailLimitedTick = shop_rules::LimitTicks(deck->limitdate);
    if (_detailLimitedTick == 0 || owned)
        _detailLimitedTimeCheck.Stop();
    else if (!_detailLimitedTimeCheck.IsRunning())
        _detailLimitedTimeCheck = StartTask(DetailLimitedTimeCheckProc());

    DataManager* data = DataManager::Live();
    SetText(panel, "Content", data ? data->GetCardDesc(deck->sid) : std::string());
    Show(Child(panel, "Content"), true);
    Show(Child(panel, "Unlock"), false);
    const bool unlocked = owned || deck->IsUnLock();
    const shop_rules::SkinButton state =
        shop_rules::DetailButton(deck->costkind, owned, item && item->currentCardDeck == deck->sid, unlocked);
    skin_look::DrawButton(panel, state, deck->cost, "detail_bt1", "detail_bt2");
    skin_look::Attention(*this, Child(panel, "Btn"), skin_look::WantsAttention(state, deck->cost), _btnAnimation);
    if (state != shop_rules::SkinButton::LOCK) return;
    Show(Child(panel, "Content"), false);
    Show(Child(panel, "Unlock"), true);
    SetText(panel, "Unlock", shop_rules::UnlockText(*deck));
}

engine::FrameTask UIPopupShop::DetailLimitedTimeCheckProc() {
    while (_detailLimitedTick != 0) {
        SetText(BindChild(std::string(kDetail) + "/DetailBtnUiPanel/Btn"), "Own/Label",
                shop_rules::LimitCountdownText(_detailLimitedTick - AppManager::Now()));
        co_await engine::WaitSeconds{1};
    }
}

void UIPopupShop::SetAbilityInfo(const ExportCardDeck& deck) {
    engine::Transform* row = BindChild(std::string(kDetail) + "/DetailBtnUiPanel/AbilityObj");
    AppManager* app = AppManager::Existing();
    if (!row || !app) return;
    const ResultCoinStar bonus = app->GetResultCardEffect();
    const bool owned = app->IsOwnCard(deck.sid);
    engine::UISprite* icon = Sprite(row, "Sprite");
    auto put = [&](const std::string& name, const std::string& value, std::string_view sprite, int size) {
        Show(row, true);
        SetText(row, "AbilityName", name);
        SetText(row, "AbilityValue", value);
        if (!icon) return;
        icon->SetSpriteName(std::string(sprite));
        icon->SetDimensions(size, size);
    };
    const auto plus = [](int64_t n) { return "+" + Format::Number(n); };
    const std::string_view coinSprite = AppManager::GetCoinSprNames(COIN_SPR_KIND::RESULT);
    switch (deck.kind) {
        case CARD_EFFECT_KIND::NONE:
            if (bonus._coin == 0) {
                Show(row, false);
                return;
            }
            put(app_data::GameText("abilitycoin"), plus(bonus._coin), coinSprite, 48);
            return;
        case CARD_EFFECT_KIND::COIN:
            put(app_data::GameText("abilitycoin"), plus(owned ? bonus._coin : std::max(deck.effect, bonus._coin)),
                coinSprite, 48);
            return;
        case CARD_EFFECT_KIND::STAR:
            put(app_data::GameText("abilitycoin"), plus(owned ? bonus._star : deck.effect), "resultStar", 40);
            return;
        case CARD_EFFECT_KIND::HINT:
            put("Free Item", plus(deck.effect), "shophint", 48);
            return;
        case CARD_EFFECT_KIND::UNDO:
            put("Free Item", plus(deck.effect), "shopundo", 48);
            return;
        case CARD_EFFECT_KIND::SHUFFLE:
            put("Free Item", plus(deck.effect), "shopshuffle", 48);
            return;
        case CARD_EFFECT_KIND::BALLOON_X2:
            put("Balloon Item", "x" + Format::Number(deck.effect), "shopnoads", 48);
            return;
        case CARD_EFFECT_KIND::BLUESTAR:
            // Its own bonus, not the texts the previous deck left in the row.
            put(app_data::GameText("abilitybluestar"), plus(owned ? bonus._blueStar : deck.effect), "result_bluestar",
                40);
            return;
    }
}

void UIPopupShop::MoveDetail(int step) {
    const int target = _focusIndex + step;
    if (target < 0 || target >= int(userViewCardList.size())) return;
    _detailScrollComplete = false;
    _focusIndex = target;
    CenterDetail(target, true);
}

void UIPopupShop::OnClickDetailButton() {
    CDetailCardDeck* card = _detailCard.Get();
    ExportCardDeck* deck = card ? card->Data() : nullptr;
    const UserItemData* item = Items();
    if (!_detailScrollComplete || !deck || !item) return;
    const bool owned = item->IsCardDeckOwn(deck->sid);
    switch (shop_rules::DetailButton(deck->costkind, owned, item->currentCardDeck == deck->sid,
                                     owned || deck->IsUnLock())) {
        case shop_rules::SkinButton::USE:
            EquipCard(deck->sid, true);
            break;
        case shop_rules::SkinButton::PRICE:
            PurchaseProcess(deck->sid, true);
            break;
        case shop_rules::SkinButton::FREE:
            // The deck centred now is the one confirmed and granted.
            FreeDeckProcess(deck->sid, true);
            break;
        default:
            break;
    }
}

engine::GameObject* UIPopupShop::GetCurrentItemObj(int index) {
    engine::GameObject* item = _detailGridVisible.GetItem(index);
    if (item) return item;
    auto& list = _detailGridVisible.GetList();
    return list.empty() ? nullptr : list.back().m_Item.Get();
}

void UIPopupShop::RefreshDetailAfterChange() {
    if (!IsDetailOpen()) return;
    if (CDetailCardDeck* card = _detailCard.Get()) card->Init(card->Data());
    OnFinishedSetFocus(GetCurrentItemObj(_focusIndex));
}

void UIPopupShop::OnClickDetailClose() {
    SetViewNewCard();
    Show(_cardScroll.Get(), true);
    Show(_myInfo.Get(), true);
    RefreshCardList();
    CDetailCardDeck::DetailCardStatusInit();
    for (CListViewItem& item : _detailGridVisible.GetList())
        if (auto* card = item.m_Item ? item.m_Item->GetComponent<CDetailCardDeck>() : nullptr) card->InitPos();
    _detailLimitedTimeCheck.Stop();
    skin_look::Attention(*this, BindChild(std::string(kDetail) + "/DetailBtnUiPanel/Btn"), false, _btnAnimation);
    Show(_detailObj.Get(), false);
}

bool UIPopupShop::CloseDetailOnBack() {
    if (_shopKind != SHOP_KIND::CARD || !IsDetailOpen()) return false;
    OnClickDetailClose();
    return true;
}
