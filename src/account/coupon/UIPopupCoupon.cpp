/*
 * Takes a coupon code from the input field, sends it and settles the reply. OnClickOk checks the
 * connection, the code and the user record, then starts one request at a time, guarded by
 * _redeeming. Its callback credits the grants through the coupon rules before it touches the
 * popup, which may be gone by then, and then opens the gift popup or a failure notice.
 */
#include "account/coupon/UIPopupCoupon.h"

#include "account/coupon/CouponReward.h"
#include "account/server/NetworkManager.h"
#include "account/sync/UIPopupDatasync.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "engine/objects/Transform.h"
#include "engine/ui/input/UITextInput.h"
#include "engine/ui/text/UILabel.h"
#include "match/PopupOpeners.h"
#include "match/hud/BotUI.h"

namespace {
void ShowProgress(bool on) {
    if (AppManager* app = AppManager::Existing()) app->SetShowProgress(on);
}

// The bars show the items the coupon brought once its gift popup closes.
void RefreshBars() {
    if (BotUI* bar = BotUI::Instance()) {
        bar->SetHint();
        bar->SetUndo();
        bar->SetShuffle();
        bar->SetMagic();
    }
}
}  // namespace

std::span<const engine::HandlerEntry> UIPopupCoupon::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupCoupon, OnInputChange),
        VT_HANDLER(UIPopupCoupon, OnClickOk),
        VT_HANDLER(UIPopupCoupon, OnClickClose),
    };
    return table;
}

void UIPopupCoupon::OnAwake() {
    appManager = AppManager::Existing();
    transCache = &transform();
    _couponLabel = Bind<engine::UILabel>("Coupon/value");
    _couponInput = Bind<engine::UITextInput>("Coupon/value");
    if (engine::UITextInput* input = _couponInput.Get()) input->Select();
}

std::string UIPopupCoupon::Code() const {
    const engine::UITextInput* input = _couponInput.Get();
    return input ? input->value() : std::string();
}

// Normalising twice changes nothing, so it does no harm that the same text passes here on each
// edit and once more in OnClickOk: "ab1" becomes "AB1" and stays so.
void UIPopupCoupon::SetCode(std::string_view typed) {
    if (engine::UITextInput* input = _couponInput.Get()) input->SetValue(coupon::NormaliseCode(typed));
}

void UIPopupCoupon::OnInputChange() {
    SetCode(Code());
}

void UIPopupCoupon::OnClickOk() {
    PlaySoundBtnClick();
    // A second tap while a request is running must not send the code again; both ends of the
    // callback clear the flag.
    if (_redeeming) return;
    if (!AppManager::IsNetworkConnected()) {
        sync_boxes::Ok("notice", "checkinternet");
        return;
    }
    const std::string code = coupon::NormaliseCode(Code());
    AppManager* app = appManager.Get();
    // An empty code gets the same notice as one the server calls invalid, without a request being
    // sent.
    if (code.empty() || !app || !app->UserInfo()) {
        sync_boxes::Ok("notice", "couponinvalid");
        return;
    }
    _redeeming = true;
    ShowProgress(true);
    ApiCouponRewardRequest request;
    request.uid = app->UserInfo()->uid;
    request.cpno = code;
    // The callback holds a Ref, not the raw pointer, since the popup can be destroyed before the
    // reply comes; Get() then returns null.
    engine::Ref<UIPopupCoupon> self(this);
    NetworkManager::Instance()->ApiCouponReward(
        std::move(request), [self](const ApiResult& result, const std::optional<ApiCouponRewardNotify>& notify) {
            ShowProgress(false);
            // A success must list what it grants: an empty or missing list is a reply that cannot be shown.
            if (result.success && notify && !notify->reward.empty()) {
                // The server has spent the coupon: its grants are the player's now, shown or not.
                const CRecieveItem item = coupon::Gather(*notify);
                coupon::Credit(item);
                UIPopupCoupon* popup = self.Get();
                if (!popup) return;
                popup->_redeeming = false;
                popup->coupon_notify = notify;
                // With the field emptied, another tap on OK stops at the empty-code check instead
                // of sending the spent code again.
                popup->SetCode("");
                if (UIPopupBase* gift = PopupOpeners::Missions().OpenGift(item)) {
                    gift->SetIsKeyBackUsed(false);
                    gift->onPopupMessage = [](UIPopupBase* p) {
                        UIPopupBase::Pop(p);
                        RefreshBars();
                    };
                }
                return;
            }
            UIPopupCoupon* popup = self.Get();
            if (!popup) return;
            // Cleared on failure too, or the OK button would stay dead until the popup is opened
            // anew.
            popup->_redeeming = false;
            // A success without a readable grant list granted nothing that can be shown.
            sync_boxes::OkText("notice", coupon::FailureText(result.success ? -1 : result.code));
        });
}

void UIPopupCoupon::OnClickClose() {
    PlaySoundBtnClick();
    OnPopupCancel();
}

void UIPopupCoupon::OnCloseComplete() {
    sync_boxes::OpenOnlyRemoved("ui_popup_config");
}
