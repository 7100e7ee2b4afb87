/*
 * Runs the two-reel popup from its first layout to the deck shop that follows it. OnAwake binds
 * the widgets and picks a button layout; the spin and retry buttons lead to PlaySpinProc, which
 * draws both results, has them paid and recorded, then starts the reels. The reels report back
 * through onFinish, and the bonus reel's report brings the buttons back. Both reels must be
 * initialised before UIRefreshButton, which reads their ItemCount. While either reel plays, no
 * button or key closes the popup or starts another spin.
 */
#include "events/lucky/UIPopupLuckyCards.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "events/lucky/LuckyCardsFlow.h"
#include "events/lucky/UILuckyCardSpin.h"
#include "events/lucky/UILuckyValueSpin.h"
#include "events/lucky/UIPopupItemValue.h"
#include "framework/core/Culture.h"
#include "match/PopupOpeners.h"
#include "match/hud/TopUI.h"
#include "match/lobby/IngameUIController.h"
#include "services/AppsFlyerManager.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {

std::string GameText(std::string_view key) {
    DataManager* data = DataManager::Existing();
    // Without a data manager the key itself serves as the text, so labels are not left blank.
    return data ? data->GetGameText(key) : std::string(key);
}

UserLuckyCardData* Record() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserLuckyCard() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void Place(const engine::Ref<engine::GameObject>& object, float x) {
    // y and z are set to 0, so a placed button lies on its parent's centre line whatever the
    // prefab had.
    if (engine::GameObject* o = object.Get()) o->transform().SetLocalPosition({x, 0, 0});
}

void Write(const engine::Ref<engine::UILabel>& label, std::string text) {
    if (engine::UILabel* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupLuckyCards::PopupHandlers() const {
    // The table is static because the caller receives a span into it, which would dangle if the
    // array ended with this call.
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupLuckyCards, OnClickBtnOK),
        VT_HANDLER(UIPopupLuckyCards, OnClickBtnSpin),
        VT_HANDLER(UIPopupLuckyCards, OnClickBtnRetry),
        VT_HANDLER(UIPopupLuckyCards, OnClickBtnClose),
    };
    return table;
}

void UIPopupLuckyCards::OnAwake() {
    if (_initialised) return;
    _initialised = true;
    // This comes before Init and the first layout so that both read the record as
    // BringBackFinishTime leaves it; a true answer is saved at once.
    if (UserLuckyCardData* record = Record(); record && record->BringBackFinishTime())
        if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
    Init();
    UIRefreshButton(true);
}

void UIPopupLuckyCards::Init() {
    auto object = [this](std::string_view path) {
        // A child that is not found gives an empty Ref, which Show, Place and SetButtionEnable
        // pass over.
        engine::Transform* t = BindChild(path);
        return engine::Ref<engine::GameObject>(t ? &t->gameObject() : nullptr);
    };
    _title = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("ui_bg/ui_title"));
    _btnOk = object("btn_group/btn_ok");
    _okLabel = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("btn_group/btn_ok/Label"));
    _btnSpin = object("btn_group/btn_spin");
    _btnRetry = object("btn_group/btn_retry");
    _retryPrice = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("btn_group/btn_retry/ui_count"));
    _closeObj = object("btn_close");
    _fxObj = object("ui_spin_card/FxObj");
    _cardReel = engine::Ref<UILuckyCardSpin>(Bind<UILuckyCardSpin>("ui_spin_card"));
    _valueReel = engine::Ref<UILuckyValueSpin>(Bind<UILuckyValueSpin>("ui_spin_value"));
    Write(_title, "\u2605" + GameText("luckycards") + "\u2605");
    Write(_retryPrice, Format::Number(lucky::LuckyRetryCost()));

    const UserLuckyCardData* record = Record();
    if (UILuckyCardSpin* reel = _cardReel.Get()) {
        // The reels are filled here because UIRefreshButton, called right after Init, takes an
        // ItemCount of 0 to mean that no spin is possible.
        reel->Init();
        reel->onFinish = [this](UILuckySpin&) { OnSpinCardFinish(); };
    }
    if (UILuckyValueSpin* reel = _valueReel.Get()) {
        reel->Init();
        reel->onFinish = [this](UILuckySpin&) { OnSpinValueFinish(); };
    }
    const bool running = record && record->IsLuckyCardApplying();
    Show(_fxObj, running);
    _guests.Set(*this, "Guest");
}

void UIPopupLuckyCards::SetButtionEnable(const engine::Ref<engine::GameObject>& button, bool enable) {
    engine::GameObject* b = button.Get();
    if (!b) return;
    // Colour and collider change together, so a grey button takes no taps. A part the button lacks
    // is skipped.
    if (auto* sprite = b->GetComponent<engine::UISprite>())
        sprite->SetColor(enable ? ButtonColorEnable : ButtonColorDisable);
    if (auto* box = b->GetComponent<engine::UICollider>()) box->SetEnabled(enable);
}

void UIPopupLuckyCards::UIRefreshButton(bool is_start) {
    const UserLuckyCardData* record = Record();
    IngameUIController* overlay = IngameUIController::Find();
    // A reel with no entry cannot spin: only the OK button is offered then.
    const UILuckySpin* card = _cardReel.Get();
    const UILuckySpin* value = _valueReel.Get();
    const bool canSpin = card && value && card->ItemCount > 0 && value->ItemCount > 0;
    // The free spin is tested first, so it wins over a charged retry. The close button is shown
    // again because OnClickBtnSpin hides it.
    if (record && record->IsLuckySpinFree() && canSpin) {
        Show(_closeObj, true);
        Show(_btnSpin, true);
        Place(_btnSpin, 0);
        SetButtionEnable(_btnSpin, true);
        Show(_btnOk, false);
        Show(_btnRetry, false);
        SetGuestStatus(CookGuest::AnimationState::Greeting);
        Write(_okLabel, GameText("ok"));
    } else if (is_start || !record || !record->IsLuckySpinCharge() || !canSpin) {
        // OK stands alone on opening, even if the record would allow a retry: is_start is true
        // from OnAwake and false after a finished spin, so the retry is offered only straight
        // after a result.
        Show(_btnSpin, false);
        Show(_btnRetry, false);
        Show(_btnOk, true);
        Place(_btnOk, 0);
        SetButtionEnable(_btnOk, true);
        SetGuestStatus(CookGuest::AnimationState::Idle);
        const bool running = record && record->IsLuckyCardApplying();
        Write(_okLabel, running && overlay ? overlay->GetLuckyTimeString() : GameText("ok"));
        if (overlay && running) {
            // The callback may outlast the popup, so it holds a Ref and does nothing once the
            // popup has gone. Otherwise EndLuckyTime turns the time on the button back into the
            // plain OK text.
            engine::Ref<UIPopupLuckyCards> self(this);
            overlay->SetLuckyPopupLabel(_okLabel.Get(), [self] {
                if (UIPopupLuckyCards* p = self.Get()) p->EndLuckyTime();
            });
        }
    } else {
        Show(_btnSpin, false);
        Show(_btnOk, true);
        Show(_btnRetry, true);
        // The pair sits 140 to either side of the centre, which is why the layouts with a single
        // button place it at 0 again.
        Place(_btnOk, -140);
        Place(_btnRetry, 140);
        SetButtionEnable(_btnOk, true);
        SetButtionEnable(_btnRetry, true);
        SetGuestStatus(CookGuest::AnimationState::Jump);
        Write(_okLabel, GameText("ok"));
    }
    if (overlay) {
        overlay->StopLuckyTimeProc();
        overlay->SetLuckyLabel();
    }
}

void UIPopupLuckyCards::EndLuckyTime() {
    Write(_okLabel, GameText("ok"));
}

bool UIPopupLuckyCards::IsSpinPlaying() const {
    const UILuckySpin* card = _cardReel.Get();
    const UILuckySpin* value = _valueReel.Get();
    return (card && card->IsPlaying()) || (value && value->IsPlaying());
}

void UIPopupLuckyCards::OnClickBtnSpin() {
    PlaySoundBtnClick();
    // A refused spin returns before anything on screen changes: the button stays usable, and
    // _isPlaySpin is not set, so closing will not open the shop on its account.
    if (!PlaySpinProc(false)) return;
    _isPlaySpin = true;
    Show(_closeObj, false);
    SetButtionEnable(_btnSpin, false);
    SetGuestStatus(CookGuest::AnimationState::Idle);
    SendAttribution(APPSFLYER_EVENT::LUCKY_SPIN_PLAY);
}

void UIPopupLuckyCards::SendAttribution(APPSFLYER_EVENT event) {
    if (AppsFlyerManager* flyer = AppsFlyerManager::Existing()) flyer->SendEvent(event);
}

bool UIPopupLuckyCards::PlaySpinProc(bool retry) {
    UILuckyCardSpin* card = _cardReel.Get();
    UILuckyValueSpin* value = _valueReel.Get();
    if (!card || !value || IsSpinPlaying()) return false;
    card->StopPulse();
    value->StopPulse();
    // Each reel draws the entry it stops on; the result is recorded, and paid for, before either moves. A spin that
    // cannot be had leaves the reels on what they show.
    const int cardShown = card->SelectIndex, valueShown = value->SelectIndex;
    card->SetSpinRandomIndex();
    value->SetSpinRandomIndex();
    // The indices are passed with the very lists they were drawn from. If the reels rest on 2 and
    // 0, draw 5 and 3, and the call refuses, 2 and 0 are put back; SelectIndex then still names
    // the entries on view.
    if (!lucky::PayAndRecordLuckyCards(card->cardDesckList, value->luckyBonusList, retry,
                                       {card->SelectIndex, value->SelectIndex})) {
        card->SelectIndex = cardShown;
        value->SelectIndex = valueShown;
        return false;
    }
    // The speeds have opposite signs, so the reels run in opposite directions. By default the card
    // reel gets 3.5 seconds at once and the bonus reel 6 after a delay of 1, about 7 in all. The
    // bonus reel has to end last, because its finish handler unlocks the buttons.
    card->speedStart = SpinCardSpeed;
    value->speedStart = SpinValueSpeed;
    card->PlaySpin(SpinCardRunTime, 0);
    value->PlaySpin(SpinValueRunTime, SpinValueDelay);
    // A sound task left from an earlier spin could switch the two flags in the middle of this one.
    _soundTask.Stop();
    _soundTask = StartTask(CheckSoundPlay());
    return true;
}

engine::FrameTask UIPopupLuckyCards::CheckSoundPlay() {
    // One reel sounds at a time: the card reel until the bonus reel's delay is over, then the
    // bonus reel. Both are looked up again after the wait because they may have gone meanwhile.
    if (UILuckySpin* card = _cardReel.Get()) card->_canPlaySound = true;
    if (UILuckySpin* value = _valueReel.Get()) value->_canPlaySound = false;
    co_await engine::WaitSeconds{SpinValueDelay};
    if (UILuckySpin* card = _cardReel.Get()) card->_canPlaySound = false;
    if (UILuckySpin* value = _valueReel.Get()) value->_canPlaySound = true;
}

void UIPopupLuckyCards::OnSpinCardFinish() {
    UILuckyCardSpin* reel = _cardReel.Get();
    if (reel) reel->PlayPulse();
    AppManager* app = AppManager::Existing();
    // The index can be -1 or out of range and a list entry can be null, so all three are ruled out
    // before the deck's sid is read.
    if (!reel || !app || reel->SelectIndex < 0 || reel->SelectIndex >= int(reel->cardDesckList.size()) ||
        !reel->cardDesckList[reel->SelectIndex])
        return;
    if (!app->IsOwnCard(reel->cardDesckList[reel->SelectIndex]->sid)) SendAttribution(APPSFLYER_EVENT::LUCKY_NO_CARD);
}

void UIPopupLuckyCards::OnSpinValueFinish() {
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
    UIRefreshButton(false);
    // Jump is set after UIRefreshButton, since each of its layouts sets a guest state of its own
    // and would overwrite this one.
    SetGuestStatus(CookGuest::AnimationState::Jump);
    if (TopUI* top = TopUI::Instance()) top->PlayMenuPurchaseParticle(true, false, false);
    Show(_fxObj, true);
    if (UILuckySpin* reel = _valueReel.Get()) reel->PlayPulse();
}

void UIPopupLuckyCards::OnClickBtnRetry() {
    PlaySoundBtnClick();
    if (IsSpinPlaying()) return;
    const int cost = lucky::LuckyRetryCost();
    auto* box = dynamic_cast<UIPopupItemValue*>(UIPopupBase::Push(UIPopupItemValue::kTag));
    if (!box) return;
    box->SetPopupTitle(GameText("notice"));
    box->SetPopupText(Format::Text(GameText("luckyretry"), {Format::Number(cost)}));
    box->ItemValue(Format::Number(cost));
    // The answer may come after this popup has gone, hence the Ref. Capturing the cost keeps the
    // amount compared below equal to the one the box displayed.
    engine::Ref<UIPopupLuckyCards> self(this);
    box->onPopupMessage = [self, cost](UIPopupBase* p) {
        // The answer is read out before Pop, after which the box is not touched again.
        const bool ok = p->popupParam.msg == UIPopupMsg::Ok;
        UIPopupBase::Pop(p);
        UIPopupLuckyCards* popup = self.Get();
        if (!ok || !popup) return;
        AppManager* app = AppManager::Existing();
        const int stars = app && app->UserItem() ? app->UserItem()->star : 0;
        if (stars < cost) {
            // The shortfall is passed on: a cost of 30 with 12 stars gives 18. The retry is not
            // resumed from here, so the player has to press the button again.
            PopupOpeners::OpenTooFewStars(false, cost - stars, true);
            if (TopUI* top = TopUI::Instance()) top->StopMenuPurchaseParticle();
            return;
        }
        if (!popup->PlaySpinProc(true)) return;
        // _isPlaySpin needs no setting here, because the retry button appears only after a first
        // spin has set it. OK and retry stay grey until OnSpinValueFinish lays them out again.
        popup->SetButtionEnable(popup->_btnOk, false);
        popup->SetButtionEnable(popup->_btnRetry, false);
        popup->SetGuestStatus(CookGuest::AnimationState::Idle);
        Show(popup->_fxObj, false);
        if (TopUI* top = TopUI::Instance()) top->StopMenuPurchaseParticle();
        SendAttribution(APPSFLYER_EVENT::LUCKY_SPIN_PLAY_STAR);
        FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::lucky_spin, -cost, 0);
    };
}

void UIPopupLuckyCards::ClearLobbyLabel() {
    // Takes back the label and the callback that UIRefreshButton handed to the overlay. Both
    // closing paths do this before OnPopupCancel, so the overlay is not left writing to a popup
    // that is going away.
    if (IngameUIController* overlay = IngameUIController::Find()) overlay->SetLuckyPopupLabel(nullptr, {});
}

void UIPopupLuckyCards::OnClickBtnOK() {
    if (IsSpinPlaying() || isPopupTween) return;
    ClearLobbyLabel();
    PlaySoundBtnClick();
    OnPopupCancel();
    if (TopUI* top = TopUI::Instance()) top->StopMenuPurchaseParticle();
}

bool UIPopupLuckyCards::OnKeyBack() {
    if (IsSpinPlaying()) return true;
    const UserLuckyCardData* record = Record();
    const engine::GameObject* close = _closeObj.Get();
    // A free spin with the close button hidden holds the popup open, so the key allows no more
    // than the screen does. Each path answers true, which claims the key even when nothing closes.
    if (record && record->IsLuckySpinFree() && close && !close->activeSelf()) return true;
    ClearLobbyLabel();
    OnPopupCancel();
    return true;
}

void UIPopupLuckyCards::OnCloseComplete() {
    ShowPopupCardSetting();
}

void UIPopupLuckyCards::ShowPopupCardSetting() {
    // Without a spin in this popup no shop follows. The deck is taken from the record and not from
    // the reel, so it is the one recorded last.
    if (!_isPlaySpin) return;
    const UserLuckyCardData* record = Record();
    AppManager* app = AppManager::Existing();
    const int id = record ? record->cardID : 0;
    // The carousel is only asked for a deck it has: never for none, nor for a hidden deck the player lacks.
    if (id <= 0 || !app) return;
    // Deck 12 is in the list: if the player lacks it nothing opens, while an owned 12 goes on to
    // the shop like a deck outside the list.
    const bool hidden = std::find(std::begin(kHiddenDecks), std::end(kHiddenDecks), id) != std::end(kHiddenDecks);
    if (hidden && !app->IsOwnCard(id)) return;
    // The shop gets a handler of its own that pops it on whatever message it sends, since this
    // popup has finished closing.
    if (UIPopupBase* shop = PopupOpeners::Shop().OpenShopOnDeck(id))
        shop->onPopupMessage = [](UIPopupBase* s) { UIPopupBase::Pop(s); };
}
