#include "match/lobby/LobbyGifts.h"

#include "data/app/AppManager.h"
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
