/*
 * Offers one carried item by two routes: a tap either pays blue stars at once or starts a rewarded
 * video whose callback pays later. Init stores the kind and amount, binds the children and fixes
 * the price, and the taps rely on all of these. Both routes grant the item first and then call
 * Earn, which marks it earned and sends Ok with 1. The earned and video-running flags gate both
 * buttons, so one route cannot begin while the other is under way.
 */
#include "events/bear/UIPopupBearBonus.h"

#include <string>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "events/bear/BearBonusPay.h"
#include "events/bear/BearIcons.h"
#include "framework/core/Culture.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/lobby/popups/RewardedVideo.h"
#include "services/AdsManager.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

namespace {

int BlueStars() {
    const UserItemData* items = Items();
    return items ? items->_blueStar : 0;
}

constexpr int kItemSize = 80;

}  // namespace

std::span<const engine::HandlerEntry> UIPopupBearBonus::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupBearBonus, OnClickBlueStar),
        VT_HANDLER(UIPopupBearBonus, OnClickAds),
        VT_HANDLER(UIPopupBearBonus, OnClickClose),
    };
    return table;
}

void UIPopupBearBonus::BindChildren() {
    // A set _transform marks the children as bound, so a second Init skips the lookups.
    if (_transform) return;
    _transform = &transform();
    const auto object = [this](std::string_view path) {
        engine::Transform* t = BindChild(path);
        return engine::Ref<engine::GameObject>(t ? &t->gameObject() : nullptr);
    };
    _btnStar = object("btn_group/btn_star");
    _btnAds = object("btn_group/btn_ads");
    _btnClose = object("btn_close");
    _ownStar = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("btn_group/myInfo/value"));
    _starPrice = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("btn_group/btn_star/ui_count"));
    _adslabel = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("btn_group/btn_ads/Label"));
    _count = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("ui_bg/Item/Count"));
    _item = engine::Ref<engine::UISprite>(Bind<engine::UISprite>("ui_bg/Item"));
}

void UIPopupBearBonus::Init(ITEM_KIND kind, CRecieveItem item) {
    _kind = kind;
    _reward = item;
    if (UserOptionData* option = Options()) option->InitBearStar();
    BindChildren();
    // The price is kept here so that the label, the shortage check and the payment all use one
    // number.
    _blueStar = bear::BlueStarCost();
    RefreshOwnStar();
    if (engine::UILabel* label = _adslabel.Get()) label->SetText(app_data::TextOrKey("rewardads"));
    if (engine::UILabel* label = _starPrice.Get()) label->SetText(Format::Number(_blueStar));
    if (engine::UISprite* icon = _item.Get()) {
        icon->SetSpriteName(std::string(bear::IconOf(kind)));
        icon->SetDimensions(kItemSize, kItemSize);
    }
    if (engine::UILabel* label = _count.Get()) label->SetText("X " + Format::Number(bear::ItemCount(kind, item)));
    // Nothing to earn: no price is asked and no video offered for it.
    Show(_btnStar.Get(), Offers());
    Show(_btnAds.Get(), Offers());
}

bool UIPopupBearBonus::Offers() const {
    return bear::ItemCount(_kind, _reward) > 0;
}

void UIPopupBearBonus::RefreshOwnStar() {
    if (engine::UILabel* label = _ownStar.Get()) label->SetText(Format::Number(BlueStars()));
}

bool UIPopupBearBonus::Takes() const {
    return IsCanTouch() && !_earned && !_videoRunning;
}

// Called only after the item has been granted. The flag goes up before the message, so that if the
// popup cannot close yet, further taps are refused and the close button still reports the item.
void UIPopupBearBonus::Earn() {
    _earned = true;
    OnMessageParam(UIPopupMsg::Ok, 1);
}

void UIPopupBearBonus::OnClickBlueStar() {
    if (!Takes() || !Offers()) return;
    AppManager* app = AppManager::Existing();
    if (!app) return;
    PlaySoundBtnClick();
    const int own = BlueStars();
    // With 3 stars against a price of 5 the player is told that 2 are missing, and nothing is
    // taken. The Ref lets the later callback do nothing if this popup has gone by then.
    if (own < _blueStar) {
        engine::Ref<UIPopupBearBonus> self(this);
        PopupOpeners::OpenTooFewStars(true, _blueStar - own, true, [self] {
            if (UIPopupBearBonus* p = self.Get()) p->RefreshOwnStar();
        });
        return;
    }
    // A refused payment leaves the popup open and unearned, so the player can tap again.
    if (!bear::PayWithBlueStars(*app, _kind, _reward, _blueStar)) return;
    if (StageManager* stage = Stage()) stage->Neighbours().topBar->InitBlueStar();
    RefreshOwnStar();
    Earn();
}

void UIPopupBearBonus::OnClickAds() {
    if (!Takes() || !Offers()) return;
    PlaySoundBtnClick();
    if (!RewardedVideoReady(NOADS_CALL_FROM::BEAR_BONUS)) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<UIPopupBearBonus> self(this);
    // Copied now, because the callback may run after this popup is gone and must still know what
    // to pay.
    const ITEM_KIND kind = _kind;
    const CRecieveItem item = _reward;
    // Set before the call: a callback that ran inside ShowAds would clear it, and setting it
    // afterwards would leave the buttons blocked.
    _videoRunning = true;
    const bool started = ads->ShowAds([self, kind, item](bool rewarded) {
        UIPopupBearBonus* p = self.Get();
        if (p) p->_videoRunning = false;
        if (!rewarded) return;
        // The video was watched: its item is paid even when the popup has gone meanwhile.
        if (AppManager* app = AppManager::Existing()) bear::RewardVideo(*app, kind, item);
        if (p && !p->_earned) p->Earn();
    });
    // With no video started there is no callback to rely on, so the flag is cleared here;
    // otherwise Takes would refuse later taps.
    if (!started) _videoRunning = false;
}

void UIPopupBearBonus::OnClickClose() {
    // Uses the touch check rather than Takes, so an earned item or a running video does not block
    // closing.
    if (!IsCanTouch()) return;
    PlaySoundBtnClick();
    // Earned while the popup could not close (a video ending during a tween): it still reports the item.
    if (_earned) {
        OnMessageParam(UIPopupMsg::Ok, 1);
        return;
    }
    OnMessageParam(UIPopupMsg::Cancel, 0);
}

bool UIPopupBearBonus::OnKeyBack() {
    OnClickClose();
    return true;
}
