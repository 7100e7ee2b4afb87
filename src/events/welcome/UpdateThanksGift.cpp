/*
 * Grant notes the star totals, then writes the update index and the whole gift inside one
 * preferences batch, and logs the currencies once that batch's scope has closed.
 */
#include "events/welcome/UpdateThanksGift.h"

#include "data/app/AppManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/system/PlayerPrefs.h"
#include "services/AnalyticsRecords.h"
#include "services/FireBaseAnalyticsManager.h"

namespace update_thanks {

Before Grant(AppManager& app) {
    Before before;
    // Without an item record both totals stay 0.
    if (const UserItemData* items = app.UserItem()) {
        before.stars = items->star;
        before.blueStars = items->_blueStar;
    }
    {
        // The braces set the batch's lifetime: the mark, the gift and the save must all stay
        // inside them to be written together.
        engine::PlayerPrefs::Batch together;
        if (UserOptionData* option = app.UserOption())
            option->SetCurrentUpdateIndex(AppManager::_currentAppUpdateIndex);
        app.SetStarAdd(reward1Count, false);
        app.SetBlueStarAdd(reward2Count, false);
        app.SetHintItem(reward3Count);
        app.SetUndoItem(reward3Count);
        app.SetShuffleItem(reward3Count);
        app.SetMagicItem(reward3Count);
        app.UserInfoSave();
    }
    FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::update, reward1Count, reward2Count);
    return before;
}

}  // namespace update_thanks
