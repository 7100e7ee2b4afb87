/*
 * Pays gifts into the player's records and shows push gifts in a popup. GrantGift skips amounts of
 * 0 or less, saves, then refreshes the item counters if there is a stage. RegisterPushGiftPopup
 * pays nothing: it installs a hook that opens the popup, answers false if none opened, and passes
 * the closing message to the caller's callback.
 */
#include "match/lobby/LobbyGifts.h"

#include "data/app/AppManager.h"
#include "data/remote/FirebaseMessageManager.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"

void GrantGift(const CRecieveItem& item) {
    AppManager* app = AppManager::Existing();
    if (!app) return;
    if (item._coin > 0) app->SetCoinAdd(item._coin, true);
    if (item._star > 0) app->SetStarAdd(item._star, true);
    if (item._blueStar > 0) app->SetBlueStarAdd(item._blueStar, true);
    if (item._hint > 0) app->SetHintItem(item._hint);
    if (item._undo > 0) app->SetUndoItem(item._undo);
    if (item._shuffle > 0) app->SetShuffleItem(item._shuffle);
    if (item._magic > 0) app->SetMagicItem(item._magic);
    app->UserInfoSave();
    if (StageManager* stage = app->GetStageManager()) stage->Neighbours().bottomBar->RefreshItemCounters();
}

void RegisterPushGiftPopup() {
    FirebaseMessageManager::hooks.openGiftPopup = [](const CRecieveItem& gift,
                                                     std::function<void(int msg, int parameter)> onClose) {
        UIPopupBase* popup = PopupOpeners::Missions().OpenGift(gift);
        if (!popup) return false;
        popup->onPopupMessage = [onClose = std::move(onClose)](UIPopupBase* p) {
            // Both values are copied before Pop, after which the popup may no longer be readable.
            // The callback runs last, with the popup already popped.
            const int msg = static_cast<int>(p->popupParam.msg), parameter = p->popupParam.param;
            UIPopupBase::Pop(p);
            if (onClose) onClose(msg, parameter);
        };
        return true;
    };
}
