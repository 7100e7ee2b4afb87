#include "events/bear/UIPopupBearBonus.h"

#include <string>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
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

std::string GameText(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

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

void UIPopupBearBonus::Init(ITEM_KIND kind, CRecieveItem item) {
    _kind = kind;
    _item = item;
    if (UserOptionData* option = Options()) option->InitBearStar();
    _blueStar = bear::BlueStarCost();
    RefreshOwnStar();
    SetText(&transform(), "btn_group/btn_ads/Label", GameText("rewardads"));
    SetText(&transform(), "btn_group/btn_star/ui_count", Format::Number(_blueStar));
    if (engine::UISprite* icon = Sprite(&transform(), "ui_bg/Item")) {
        icon->SetSpriteName(std::string(bear::IconOf(kind)));
        icon->SetDimensions(kItemSize, kItemSize);
    }
    SetText(&transform(), "ui_bg/Item/Count", "X " + Format::Number(bear::ItemCount(kind, item)));
    // Nothing to earn: no price is asked and no video offered for it.
    Show(Child(&transform(), "btn_group/btn_star"), Offers());
    Show(Child(&transform(), "btn_group/btn_ads"), Offers());
}

bool UIPopupBearBonus::Offers() const {
    return bear::ItemCount(_kind, _item) > 0;
}

void UIPopupBearBonus::RefreshOwnStar() {
    SetText(&transform(), "btn_group/myInfo/value", Format::Number(BlueStars()));
}

bool UIPopupBearBonus::Takes() const {
    return IsCanTouch() && !_earned && !_videoRunning;
}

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
    if (own < _blueStar) {
        engine::Ref<UIPopupBearBonus> self(this);
        PopupOpeners::OpenTooFewStars(true, _blueStar - own, true, [self] {
            if (UIPopupBearBonus* p = self.Get()) p->RefreshOwnStar();
        });
        return;
    }
    if (!bear::PayWithBlueStars(*app, _kind, _item, _blueStar)) return;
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
    const ITEM_KIND kind = _kind;
    const CRecieveItem item = _item;
    _videoRunning = true;
    const bool started = ads->ShowAds([self, kind, item](bool rewarded) {
        UIPopupBearBonus* p = self.Get();
        if (p) p->_videoRunning = false;
        if (!rewarded) return;
        // The video was watched: its item is paid even when the popup has gone meanwhile.
        if (AppManager* app = AppManager::Existing()) bear::RewardVideo(*app, kind, item);
        if (p && !p->_earned) p->Earn();
    });
    if (!started) _videoRunning = false;
}

void UIPopupBearBonus::OnClickClose() {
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
