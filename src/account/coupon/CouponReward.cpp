/*
 * Turns a coupon reply into something the player holds or reads. The typed code is normalised
 * before it is sent; on a good reply Gather folds the grant list into one item and Credit hands
 * that item to the running AppManager, while a refused reply goes to FailureText instead. Nothing
 * is kept here between calls.
 */
#include "account/coupon/CouponReward.h"

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "engine/backend/Text.h"
#include "framework/core/Culture.h"
#include "services/FireBaseAnalyticsManager.h"

namespace coupon {

namespace {
constexpr int kCodeInvalid = 1005;
constexpr int kCodeAlreadyUsed = 2003;
}  // namespace

std::string NormaliseCode(std::string_view typed) {
    return engine::AsciiUpper(typed);
}

CRecieveItem Gather(const ApiCouponRewardNotify& notify) {
    CRecieveItem item;
    for (const CouponRewardItem& entry : notify.reward) {
        switch (entry.ItemType) {
            case 0:
                item.SetCoin(entry.ItemCount);
                break;
            case 1:
                item.SetStar(entry.ItemCount);
                break;
            case 2:
                item.SetUndo(entry.ItemCount);
                break;
            case 3:
                item.SetHint(entry.ItemCount);
                break;
            case 4:
                item.SetShuffle(entry.ItemCount);
                break;
            case 5:
                item.SetMagic(entry.ItemCount);
                break;
            default:
                break;
        }
    }
    return item;
}

// Without a running AppManager the grants are dropped and nothing is saved. Zero and negative
// amounts are skipped, and stars are the one grant also reported to analytics.
void Credit(const CRecieveItem& item) {
    AppManager* app = AppManager::Existing();
    if (!app) return;
    if (item._coin > 0) app->SetCoinAdd(item._coin, true);
    if (item._star > 0) {
        app->SetStarAdd(item._star, true);
        FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::coupon, item._star, 0);
    }
    if (item._hint > 0) app->SetHintItem(item._hint);
    if (item._undo > 0) app->SetUndoItem(item._undo);
    if (item._shuffle > 0) app->SetShuffleItem(item._shuffle);
    if (item._magic > 0) app->SetMagicItem(item._magic);
    app->UserInfoSave();
}

std::string FailureText(int code) {
    if (code == kCodeInvalid) return app_data::GameText("couponinvalid");
    if (code == kCodeAlreadyUsed) return app_data::GameText("couponalready");
    // The popup passes -1 for a success it cannot show; that matches neither constant, so the text
    // carries "-1".
    return Format::Text(app_data::GameText("couponfail"), {std::to_string(code)});
}

}  // namespace coupon
