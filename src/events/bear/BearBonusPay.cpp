/*
 * Settles the bear's item in one of two ways: for blue stars, after checking that the player can
 * pay, or for a watched video. Both read the amount through ItemCount and hand it to Grant, inside
 * a batch that also holds the user info save. The analytics calls follow once the batch has ended,
 * so they report what has already been applied.
 */
#include "events/bear/BearBonusPay.h"

#include <algorithm>

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/system/PlayerPrefs.h"
#include "services/AnalyticsRecords.h"
#include "services/AppsFlyerManager.h"
#include "services/FireBaseAnalyticsManager.h"

namespace bear {

namespace {

constexpr int kDefaultCost = 5;
constexpr int kMostCost = 500;

// A kind outside the four matches no case and grants nothing.
void Grant(AppManager& app, ITEM_KIND kind, int count) {
    switch (kind) {
        case ITEM_KIND::HINT:
            app.SetHintItem(count);
            break;
        case ITEM_KIND::UNDO:
            app.SetUndoItem(count);
            break;
        case ITEM_KIND::SHUFFLE:
            app.SetShuffleItem(count);
            break;
        case ITEM_KIND::MAGIC:
            app.SetMagicItem(count);
            break;
    }
}

}  // namespace

// The bundle may hold several items, but only the field of the given kind counts. A field of 1200
// gives 999 and one of -3 gives 0.
int ItemCount(ITEM_KIND kind, const CRecieveItem& item) {
    int count = 0;
    switch (kind) {
        case ITEM_KIND::HINT:
            count = item._hint;
            break;
        case ITEM_KIND::UNDO:
            count = item._undo;
            break;
        case ITEM_KIND::SHUFFLE:
            count = item._shuffle;
            break;
        case ITEM_KIND::MAGIC:
            count = item._magic;
            break;
    }
    return std::clamp(count, 0, kMostItems);
}

// Without the remote object the price is 5; a remote 0 also gives 5, while 900 is cut to 500.
int BlueStarCost() {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    const int cost = remote ? remote->_blueStarCost : kDefaultCost;
    if (cost < 1) return kDefaultCost;
    return std::min(cost, kMostCost);
}

bool PayWithBlueStars(AppManager& app, ITEM_KIND kind, const CRecieveItem& item, int price) {
    const int count = ItemCount(kind, item);
    const UserItemData* items = app.UserItem();
    // Everything is checked before the first change, so a refusal needs no undoing. Holding
    // exactly the price is enough.
    if (count <= 0 || price < 1 || !items || items->_blueStar < price) return false;
    {
        // The price and the item must stay in this one scope; splitting them could save one
        // without the other.
        engine::PlayerPrefs::Batch together;
        app.SetBlueStarAdd(-price, false);
        if (UserOptionData* option = app.UserOption()) option->AddBearStar();
        Grant(app, kind, count);
        app.UserInfoSave();
    }
    FireBaseAnalyticsManager::SendSpendVirtualCurrencyBlueStar(price, VIRTUALCURRENCY_SPEND_DESCRIPTION::ads_bear);
    FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::bear, 0, -price);
    return true;
}

void RewardVideo(AppManager& app, ITEM_KIND kind, const CRecieveItem& item) {
    // The video is counted outside the batch, and only while a CardManager exists; the grant does
    // not depend on it.
    if (CardManager* cards = CardManager::Existing()) ++cards->showBearCount;
    {
        engine::PlayerPrefs::Batch together;
        Grant(app, kind, ItemCount(kind, item));
        app.UserInfoSave();
    }
    if (AppsFlyerManager* flyer = AppsFlyerManager::Existing()) flyer->SendEvent(APPSFLYER_EVENT::ADS_BEAR);
}

}  // namespace bear
