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

// Opens one deck large in a centring list and keeps the ability row, description and button in
// step with the centred card. OnClickDetail swaps the deck list for the carousel and scrolls to
// the deck a frame later. The list then reports cards through OnCenterScroll and
// OnFinishedSetFocus, which store the card in _detailCard and redraw from it.
// _detailScrollComplete stays false from the start of a requested scroll until its finish
// callback, and the buy or equip button ignores clicks until then. BindDetail must have found the
// carousel object first, since OnClickDetail does nothing without it.
constexpr const char* kDetail = "Bg/CardDeckShop/DetailObj";

// Passes a missing transform on as null, so an absent child leaves its field empty instead of
// being dereferenced.
engine::GameObject* ObjectOf(engine::Transform* t) {
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// KOR, ENG, JPN, CHI, TAI, RUS, SPA, GER.
const std::array<engine::Vector3, 8> UIPopupShop::_abilityLocalPos = {{{-26, -102, 0},
                                                                       {19.5f, -102, 0},
                                                                       {-26, -102, 0},
                                                                       {-26, -102, 0},
                                                                       {-26, -102, 0},
                                                                       {23, -102, 0},
                                                                       {24, -102, 0},
                                                                       {24, -102, 0}}};

// Looks up the carousel's parts under kDetail and wires its callbacks. If the root is absent it
// returns before setting _detailObj, and that empty field makes OnClickDetail do nothing and
// IsDetailOpen return false.
void UIPopupShop::BindDetail() {
    engine::Transform* detail = BindChild(kDetail);
    if (!detail) return;
    _detailObj = &detail->gameObject();
    DetailCardStatusInit();
    // The callbacks below hold this Ref and test it on each call, so one that fires after the shop
    // is gone does nothing.
    engine::Ref<UIPopupShop> self(this);
    auto at = [](std::string_view path) { return std::string(kDetail) + "/" + std::string(path); };
    engine::Transform* view = BindChild(at("DetailScrollView"));
    _detailPanel = ObjectOf(view);
    BindList(_detailGridVisible, view, UIPopupShop::kDetailCardTemplate, &UIPopupShop::OnGetItemCountDetail,
             &UIPopupShop::OnUpdateItemDetail);
    _detailCenterOnChild = Bind<engine::UICenterOnChild>(at("DetailScrollView"));
    // Runs for cards the list centres by itself, such as after a drag; scrolls requested by code
    // also report through the finish callback given in CenterDetail.
    if (engine::UICenterOnChild* center = _detailCenterOnChild.Get())
        center->onCenter = [self](engine::GameObject* centered) {
            if (UIPopupShop* shop = self.Get()) shop->OnCenterScroll(centered);
        };

    _abilityObj = ObjectOf(BindChild(at("DetailBtnUiPanel/AbilityObj")));
    _abilityName = Bind<engine::UILabel>(at("DetailBtnUiPanel/AbilityObj/AbilityName"));
    _abilityValue = Bind<engine::UILabel>(at("DetailBtnUiPanel/AbilityObj/AbilityValue"));
    _abilityValueTr = _abilityValue ? &_abilityValue->gameObject() : nullptr;
    _abilitySprite = Bind<engine::UISprite>(at("DetailBtnUiPanel/AbilityObj/Sprite"));
    _detailBtn = Bind<engine::UISprite>(at("DetailBtnUiPanel/Btn"));
    _detailOwn = ObjectOf(BindChild(at("DetailBtnUiPanel/Btn/Own")));
    _detailOwnLabel = Bind<engine::UILabel>(at("DetailBtnUiPanel/Btn/Own/Label"));
    _detailNoOwn = ObjectOf(BindChild(at("DetailBtnUiPanel/Btn/NoOwn")));
    _detailNoOwnLabel = Bind<engine::UILabel>(at("DetailBtnUiPanel/Btn/NoOwn/Label"));
    _detailLock = ObjectOf(BindChild(at("DetailBtnUiPanel/Btn/Lock")));
    _detailContent = Bind<engine::UILabel>(at("DetailBtnUiPanel/Content"));
    _detailUnlock = Bind<engine::UILabel>(at("DetailBtnUiPanel/Unlock"));

    using Click = void (UIPopupShop::*)();
    const std::pair<engine::Transform*, Click> buttons[] = {
        {BindChild(at("LeftBtn")), &UIPopupShop::OnClickDetailLeft},
        {BindChild(at("RightBtn")), &UIPopupShop::OnClickDetailRight},
        {BindChild(at("CloseBtn")), &UIPopupShop::OnClickDetailClose},
        {_detailBtn ? &_detailBtn->transform() : nullptr, &UIPopupShop::OnClickDetailButton},
    };
    // A button missing from the prefab is skipped and the others still get their handlers. The
    // member pointer is copied into the lambda because the array is local to this method.
    for (auto [t, click] : buttons) {
        if (!t) continue;
        UIButtonEvent::Get(t->gameObject())->onClick = [self, click = click] {
            if (UIPopupShop* shop = self.Get()) (shop->*click)();
        };
    }
}

bool UIPopupShop::IsDetailOpen() const {
    return _detailObj && _detailObj->activeSelf();
}

// Sets the tab before CheckShopKind reads it, and prepares the deck list before OnClickDetail,
// which returns at once while userViewCardList is empty.
void UIPopupShop::CanPurchaseCardOpden(int cardIndex) {
    _kindSet = true;
    Show(_tabButtons[2].Get(), true);
    _shopKind = SHOP_KIND::CARD;
    CheckShopKind();
    InitCardDeck();
    OnClickDetail(cardIndex);
    // The top bar's combo and blue-star panels are attached to this popup only outside a match.
    if (InMatch()) return;
    if (TopUI* top = TopUI::Instance()) {
        top->SwitchComboPanel(&transform());
        top->SwitchBlueStarPanel(&transform());
    }
}

// Hides the deck list and benefit panel, shows the carousel, then starts the scroll to the deck.
// With no listed decks it returns before hiding anything, so the list page stays up.
void UIPopupShop::OnClickDetail(int sid) {
    if (!_detailObj || userViewCardList.empty()) return;
    Show(_cardScroll.Get(), false);
    Show(_myInfo.Get(), false);
    Show(_detailObj.Get(), true);
    if (engine::GameObject* value = _abilityValueTr.Get()) {
        // The language value indexes the table directly: 5 gives x = 23, while 8 or more falls
        // back to entry 0 with x = -26. New languages need their entry at the matching position.
        const size_t language = size_t(AppManager::Language());
        value->transform().SetLocalPosition(_abilityLocalPos[language < _abilityLocalPos.size() ? language : 0]);
    }
    // Init runs once in the popup's life; later openings only refresh the existing items. The
    // carousel is already active at this point.
    if (!_detailListMade) {
        _detailListMade = true;
        _detailGridVisible.Init();
    } else {
        _detailGridVisible.Refresh();
    }
    // A deck the shop does not list (a lucky or attendance deck) opens the carousel on its first deck.
    const int index = std::max(GetUserViewCardIndex(sid), 0);
    // Set now so that the arrows and GetCurrentItemObj work from the requested deck before the
    // scroll has reported any card.
    _focusIndex = index;
    _detailScrollComplete = false;
    StartTask(DetailGridSetFocus(index));
}

// Waits one frame after the carousel is shown and its list filled, then scrolls to the deck.
engine::FrameTask UIPopupShop::DetailGridSetFocus(int index) {
    co_await engine::NextFrame{};
    // Marks the opening scroll. RefreshDetailBtnInfo works only while this is set, and
    // OnFinishedSetFocus clears it.
    _isDetailOn = true;
    CenterDetail(index, true);
    // OnCenterScroll also writes _focusIndex and may have run during the waited frame, so the
    // requested index is put back.
    _focusIndex = index;
}

// Shared by the opening scroll and the arrows. OnFinishedSetFocus is handed over as the completion
// callback, and it is what unlocks the button again.
void UIPopupShop::CenterDetail(int index, bool smooth) {
    engine::Ref<UIPopupShop> self(this);
    _detailGridVisible.SetFocusOnCenter(
        index,
        [self](engine::GameObject* centered) {
            if (UIPopupShop* shop = self.Get()) shop->OnFinishedSetFocus(centered);
        },
        smooth);
}

// Takes the centred item as the current deck. A null item, or one without a card or deck data,
// leaves the previous deck in place.
void UIPopupShop::OnCenterScroll(engine::GameObject* centered) {
    auto* card = centered ? centered->GetComponent<CDetailCardDeck>() : nullptr;
    if (!card || !card->Data()) return;
    // Must be stored before SetFocusDetailInfo, which reads the deck from _detailCard and takes no
    // argument.
    _detailCard = card;
    // Derived from the deck's sid, not the item's place in the list, because items are recycled
    // and their order does not match the deck index.
    _focusIndex = std::max(GetUserViewCardIndex(card->Data()->sid), 0);
    SetAbilityInfo(*card->Data());
    SetFocusDetailInfo();
}

// Completes a scroll: the deck becomes current, the button accepts clicks and the sid joins the
// decks seen in this opening. If the item has no deck data, nothing changes and the button stays
// blocked.
void UIPopupShop::OnFinishedSetFocus(engine::GameObject* centered) {
    auto* card = centered ? centered->GetComponent<CDetailCardDeck>() : nullptr;
    if (!card || !card->Data()) return;
    OnCenterScroll(centered);
    _detailScrollComplete = true;
    _isDetailOn = false;
    AddFocusedCard(card->Data()->sid);
    card->CheckNewSpr();
}

// Lets the texts follow the cards passing the centre during the opening scroll; after that, the
// centre callbacks do this work.
void UIPopupShop::RefreshDetailBtnInfo(int sid) {
    if (!_isDetailOn) return;
    DataManager* data = DataManager::Live();
    if (const ExportCardDeck* deck = data ? data->GetCardDeckData(sid) : nullptr) SetAbilityInfo(*deck);
    SetFocusDetailInfo();
}

// Redraws the countdown, description and button for the deck in _detailCard. It is called again
// after each centring and each purchase or equip, so it first resets what the previous deck may
// have left: the button animation, the description and the unlock text.
void UIPopupShop::SetFocusDetailInfo() {
    CDetailCardDeck* card = _detailCard.Get();
    ExportCardDeck* deck = card ? card->Data() : nullptr;
    if (!deck) return;
    const UserItemData* item = Items();
    const bool owned = item && item->IsCardDeckOwn(deck->sid);
    _limitedTick = shop_rules::LimitTicks(deck->limitdate);
    // Zero means the deck has no time limit, and an owned deck needs no countdown. A running task
    // is kept when moving between two limited decks, because it reads _limitedTick afresh on each
    // pass.
    if (_limitedTick == 0 || owned)
        _limitedTimeCheck.Stop();
    else if (!_limitedTimeCheck.IsRunning())
        _limitedTimeCheck = StartTask(LimitedTimeCheckProc());

    engine::Transform* btn = _detailBtn ? &_detailBtn->transform() : nullptr;
    skin_look::Attention(*this, btn, false, _btnAnimation);
    DataManager* data = DataManager::Live();
    if (engine::UILabel* content = _detailContent.Get()) {
        content->SetText(data ? data->GetCardDesc(deck->sid) : std::string());
        content->gameObject().SetActive(true);
    }
    Show(_detailUnlock ? &_detailUnlock->gameObject() : nullptr, false);
    // Ownership overrides the unlock condition, so an owned deck is never drawn as locked.
    const bool unlocked = owned || deck->IsUnLock();
    const shop_rules::SkinButton state =
        shop_rules::DetailButton(deck->costkind, owned, item && item->currentCardDeck == deck->sid, unlocked);
    auto transformOf = [](engine::GameObject* o) { return o ? &o->transform() : nullptr; };
    const skin_look::ButtonParts parts{_detailBtn.Get(),        transformOf(_detailOwn.Get()),
                                       _detailOwnLabel.Get(),   transformOf(_detailNoOwn.Get()),
                                       _detailNoOwnLabel.Get(), transformOf(_detailLock.Get())};
    skin_look::DrawButton(parts, state, deck->cost, "detail_bt1", "detail_bt2");
    // The animation was stopped above and restarts only if the new state and cost call for it, so
    // it does not carry over from the previous deck.
    skin_look::Attention(*this, btn, skin_look::WantsAttention(state, deck->cost), _btnAnimation);
    // A locked deck shows its unlock condition in place of the description; for the other states
    // the description set above stays.
    if (state != shop_rules::SkinButton::LOCK) return;
    Show(_detailContent ? &_detailContent->gameObject() : nullptr, false);
    if (engine::UILabel* unlock = _detailUnlock.Get()) {
        unlock->SetText(shop_rules::UnlockText(*deck));
        unlock->gameObject().SetActive(true);
    }
}

// Rewrites the label once a second. It ends when _limitedTick becomes zero or the handle is
// stopped, so closing the carousel has to stop it.
engine::FrameTask UIPopupShop::LimitedTimeCheckProc() {
    while (_limitedTick != 0) {
        if (engine::UILabel* label = _detailOwnLabel.Get())
            label->SetText(shop_rules::LimitCountdownText(_limitedTick - AppManager::Now()));
        co_await engine::WaitSeconds{1};
    }
}

// Fills the ability row by effect kind. For an owned coin, star or blue-star deck it shows the
// amount from GetResultCardEffect; for one not owned it shows what the deck offers. Item and
// balloon decks show their own effect either way.
void UIPopupShop::SetAbilityInfo(const ExportCardDeck& deck) {
    engine::GameObject* row = _abilityObj.Get();
    AppManager* app = AppManager::Existing();
    if (!row || !app) return;
    const ResultCoinStar bonus = app->GetResultCardEffect();
    const bool owned = app->IsOwnCard(deck.sid);
    engine::UISprite* icon = _abilitySprite.Get();
    // Turns the row back on each time, since a deck without an effect may have hidden it. Name and
    // value are written even when the icon is missing.
    auto put = [&](const std::string& name, const std::string& value, std::string_view sprite, int size) {
        row->SetActive(true);
        if (engine::UILabel* label = _abilityName.Get()) label->SetText(name);
        if (engine::UILabel* label = _abilityValue.Get()) label->SetText(value);
        if (!icon) return;
        icon->SetSpriteName(std::string(sprite));
        icon->SetDimensions(size, size);
    };
    const auto plus = [](int64_t n) { return "+" + Format::Number(n); };
    const std::string_view coinSprite = AppManager::GetCoinSprNames(COIN_SPR_KIND::RESULT);
    switch (deck.kind) {
        case CARD_EFFECT_KIND::NONE:
            // A deck without an effect still shows the current coin bonus, and the row is hidden
            // only when that bonus is zero.
            if (bonus._coin == 0) {
                row->SetActive(false);
                return;
            }
            put(app_data::GameText("abilitycoin"), plus(bonus._coin), coinSprite, 48);
            return;
        case CARD_EFFECT_KIND::COIN:
            // A deck not owned never shows less than the current bonus. With a bonus of 50, an
            // effect of 30 shows +50 and an effect of 80 shows +80; once owned, the row shows the
            // bonus itself.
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

// Steps to the neighbouring deck without wrapping: with 10 decks, a step right from index 9 gives
// 10 and is ignored. The bounds test comes before the button is blocked, because an ignored step
// starts no scroll that would unblock it.
void UIPopupShop::MoveDetail(int step) {
    const int target = _focusIndex + step;
    if (target < 0 || target >= int(userViewCardList.size())) return;
    _detailScrollComplete = false;
    // Advanced at once, so a second tap during the scroll counts from the new target.
    _focusIndex = target;
    CenterDetail(target, true);
}

void UIPopupShop::OnClickDetailButton() {
    CDetailCardDeck* card = _detailCard.Get();
    ExportCardDeck* deck = card ? card->Data() : nullptr;
    const UserItemData* item = Items();
    // Blocks clicks during a scroll, when _detailCard may still be a deck the player is leaving.
    if (!_detailScrollComplete || !deck || !item) return;
    const bool owned = item->IsCardDeckOwn(deck->sid);
    // The state is worked out again at the click with the same rule that drew the button, so the
    // action follows current ownership and equipment. A locked deck, or one already in use, falls
    // to the default and does nothing.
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

// Falls back to the last list item when no item currently shows the index, and returns null for an
// empty list, which OnFinishedSetFocus accepts.
engine::GameObject* UIPopupShop::GetCurrentItemObj(int index) {
    engine::GameObject* item = _detailGridVisible.GetItem(index);
    if (item) return item;
    auto& list = _detailGridVisible.GetList();
    return list.empty() ? nullptr : list.back().m_Item.Get();
}

// Rebuilds the centred card from its own deck, then repeats the finish step to redraw the ability
// row and button with the new ownership. It does nothing when the change came from the deck list
// with the carousel closed.
void UIPopupShop::RefreshDetailAfterChange() {
    if (!IsDetailOpen()) return;
    if (CDetailCardDeck* card = _detailCard.Get()) card->Init(card->Data());
    OnFinishedSetFocus(GetCurrentItemObj(_focusIndex));
}

// Undoes OnClickDetail and resets the cards, so the next opening starts with every deck on its
// front. The countdown and button animation are stopped here because hiding the object does not
// clear their handles.
void UIPopupShop::OnClickDetailClose() {
    // Records the seen decks before RefreshCardList redraws the list.
    SetViewNewCard();
    Show(_cardScroll.Get(), true);
    Show(_myInfo.Get(), true);
    RefreshCardList();
    DetailCardStatusInit();
    for (CListViewItem& item : _detailGridVisible.GetList())
        if (auto* card = item.m_Item ? item.m_Item->GetComponent<CDetailCardDeck>() : nullptr) card->InitPos();
    _limitedTimeCheck.Stop();
    skin_look::Attention(*this, _detailBtn ? &_detailBtn->transform() : nullptr, false, _btnAnimation);
    Show(_detailObj.Get(), false);
}

// Returns true when the key was used to close the carousel, and false when the caller should
// handle it. The tab is tested as well, because the carousel object can stay active while another
// tab is shown.
bool UIPopupShop::CloseDetailOnBack() {
    if (_shopKind != SHOP_KIND::CARD || !IsDetailOpen()) return false;
    OnClickDetailClose();
    return true;
}
