/*
 * Sells the doubling of a result's coins for blue stars or a rewarded video. Init binds the
 * widgets and fixes the price in _blueStar, which the label, the affordability check and the
 * payment then share. Both ways of earning end in Doubled, which runs the owner's onDoubled before
 * it sends the popup's reply. Closing goes through PopupClose and leaves the reply untouched.
 */
#include "match/lobby/popups/UIPopupResultDoublecoin.h"

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/ui/UISprite.h"
#include "framework/core/Culture.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/lobby/popups/RewardedVideo.h"
#include "services/AdsManager.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {

// Without the data tables the key itself is shown, so a label is never left without a text.
std::string Text(std::string_view key) {
    const DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

int OwnBlueStars() {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    return item ? item->_blueStar : 0;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupResultDoublecoin::PopupHandlers() const {
    static const engine::HandlerEntry handlers[] = {
        VT_HANDLER(UIPopupResultDoublecoin, OnClickBlueStar),
        VT_HANDLER(UIPopupResultDoublecoin, OnClickAds),
        VT_HANDLER(UIPopupResultDoublecoin, OnClickClose),
    };
    return handlers;
}

// This Bind hides the base template of the same name, hence the qualified UIPopupBase::Bind calls.
// The _bound flag lets Init run again without a second lookup of the children.
void UIPopupResultDoublecoin::Bind() {
    if (_bound) return;
    _bound = true;
    BindChild("ui_bg");
    _myBlueStar = UIPopupBase::Bind<engine::UILabel>("btn_group/myInfo/value");
    BindChild("btn_group/btn_star");
    _price = UIPopupBase::Bind<engine::UILabel>("btn_group/btn_star/ui_count");
    BindChild("btn_group/btn_ads");
    _adsCaption = UIPopupBase::Bind<engine::UILabel>("btn_group/btn_ads/Label");
    BindChild("btn_close");
    _amount = UIPopupBase::Bind<engine::UILabel>("ui_bg/ori/Label");
    _amountSprite = UIPopupBase::Bind<engine::UISprite>("ui_bg/ori");
}

void UIPopupResultDoublecoin::Init(int ori) {
    Bind();
    RefreshBlueStar();
    if (_adsCaption) _adsCaption->SetText(Text("rewardads"));
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    // Read once per Init, so a remote value that changes while the popup is open cannot make the
    // charge differ from the price on the button.
    _blueStar = remote ? remote->_blueStarCost : 5;
    if (_price) _price->SetText(Format::Number(_blueStar));
    if (_amount) _amount->SetText("+ " + Format::Number(ori));
    AppManager* app = AppManager::Existing();
    StageManager* stage = app ? app->GetStageManager() : nullptr;
    const int theme = app ? app->ThemeID() : 0;
    // Stays empty when no case below applies, and the sprite already set on the widget is then
    // kept. The two theme numbers win over the tower check, which is reached only with a stage.
    std::string sprite;
    if (theme == 2000) {
        sprite = "bell";
    } else if (theme == 1000) {
        sprite = "candy";
    } else if (stage && stage->Neighbours().tower->IsExistNextRestaurant()) {
        sprite = "coins";
    }
    if (_amountSprite && !sprite.empty()) {
        _amountSprite->SetSpriteName(sprite);
        _amountSprite->MakePixelPerfect();
    }
}

void UIPopupResultDoublecoin::RefreshBlueStar() {
    if (_myBlueStar) _myBlueStar->SetText(Format::Number(OwnBlueStars()));
}

void UIPopupResultDoublecoin::Doubled() {
    if (onDoubled) onDoubled();
    popupParam.param = kDoubled;
    OnMessageParam(UIPopupMsg::Custom, kDoubled);
}

void UIPopupResultDoublecoin::OnClickBlueStar() {
    if (!IsCanTouch()) return;
    const int own = OwnBlueStars();
    // Having exactly the price is enough. With 3 stars and a price of 5 the lack popup opens for 2
    // and nothing is taken.
    if (own < _blueStar) {
        ShowPopupStarLack(_blueStar - own);
        return;
    }
    AppManager* app = AppManager::Existing();
    if (!app) return;
    // The payment and the doubling it buys in one commit.
    engine::PlayerPrefs::Batch batch;
    app->SetBlueStarAdd(-_blueStar, true);
    app->UserInfoSave();
    FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::double_coin, 0, -_blueStar);
    FireBaseAnalyticsManager::SendSpendVirtualCurrencyBlueStar(_blueStar,
                                                               VIRTUALCURRENCY_SPEND_DESCRIPTION::result_double);
    // Still inside the batch, which lasts until this function returns, so whatever onDoubled
    // stores joins the payment's commit.
    Doubled();
}

void UIPopupResultDoublecoin::OnClickAds() {
    if (!IsCanTouch()) return;
    if (!RewardedVideoReady(NOADS_CALL_FROM::RESULT_DOUBLE)) return;
    // The video's answer may arrive after the popup is gone, so the callback keeps a Ref and
    // fetches the pointer again instead of capturing this.
    engine::Ref<UIPopupResultDoublecoin> self(this);
    AdsManager::Instance()->ShowAds([self](bool rewarded) {
        UIPopupResultDoublecoin* p = self.Get();
        // An unrewarded video changes nothing here: no log, no reply, and the popup stays as it
        // was.
        if (!rewarded || !p) return;
        if (CardManager* cards = CardManager::Existing()) cards->AddFirebaseGameLogDoublePointAd();
        AppServices::SendAttributionEvent(APPSFLYER_EVENT::ADS_DOUBLECOIN);
        p->Doubled();
    });
}

void UIPopupResultDoublecoin::OnClickClose() {
    if (IsCanTouch()) PopupClose();
}

bool UIPopupResultDoublecoin::OnKeyBack() {
    OnClickClose();
    return true;
}

void UIPopupResultDoublecoin::ShowPopupStarLack(int lack) {
    engine::Ref<UIPopupResultDoublecoin> self(this);
    // The callback rereads the own count, so the label can follow stars gained in the other popup.
    PopupOpeners::OpenTooFewStars(true, lack, true, [self] {
        if (UIPopupResultDoublecoin* d = self.Get()) d->RefreshBlueStar();
    });
}
