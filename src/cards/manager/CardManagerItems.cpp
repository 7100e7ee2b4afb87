// The hint, shuffle and magic items.
#include "cards/klondike/Shuffle.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/user/UserMissionData.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Random.h"

namespace {

class EngineRandom final : public klondike::RandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override { return engine::Random::Range(minInclusive, maxExclusive); }
};

}  // namespace

// The shared gate of the items; false when the tap does nothing (or only sounds its refusal).
bool CardManager::ItemGate(bool isHint) const {
    if (_tutorialManager->IsTutorialOn() || _clickCardIndex != -1) return false;
    const bool playing = _stageManager->GetGameStatus() == IMatchController::kGAMEPLAY;
    if (isHint) {
        if (!playing || _canUndoCount > 0 || _isCardProcessing || _isHIntPlay) return false;
        if (_gameClear) {
            PlayEFT(SoundClip::NO_HINT);
            return false;
        }
        return true;
    }
    // The shuffle and the magic store their table with the spend: a table that cannot be stored yet (a card still
    // settling) is one they wait for.
    if (!playing || _gameClear || _isCardProcessing || (_stageManager->_canGameSave && !IsTableAtRest())) {
        PlayEFT(SoundClip::NO_HINT);
        return false;
    }
    return !_isHIntPlay;
}

// Spends one unit; with none left offers the shop's item tab and answers false.
bool CardManager::SpendItem(ITEM_KIND kind) {
    AppManager* app = AppManager::Instance();
    UserItemData* items = app ? app->UserItem() : nullptr;
    const int have = !items                       ? 0
                     : kind == ITEM_KIND::HINT    ? items->hint
                     : kind == ITEM_KIND::SHUFFLE ? items->shuffle
                                                  : items->magic;
    if (have <= 0) {
        const char* text = kind == ITEM_KIND::HINT      ? "nohintitem"
                           : kind == ITEM_KIND::SHUFFLE ? "noshuffleitem"
                                                        : "nomagicitem";
        _popups->AskOkCancel(text, [popups = _popups](bool ok) {
            if (ok) popups->OpenShopItems();
        });
        return false;
    }
    PlayEFT(SoundClip::ITEM_USE);
    UserMainMissionData* mission = app->UserMission();
    switch (kind) {
        case ITEM_KIND::HINT:
            ++useHintCount;
            app->SetHintItem(-1);
            if (mission) mission->UpdateCount(9, 1);
            break;
        case ITEM_KIND::SHUFFLE:
            ++useShuffleCount;
            app->SetShuffleItem(-1);
            if (mission) mission->UpdateCount(8, 1);
            break;
        default:
            ++useMagicCount;
            app->SetMagicItem(-1);
            if (mission) mission->UpdateCount(41, 1);
            break;
    }
    CountItemMission(kind);
    app->UserInfoSave();
    return true;
}

void CardManager::ClickHint() {
    if (!ItemGate(true)) return;
    const auto hint = klondike::FindHint(_table);
    if (!hint) {
        PlayEFT(SoundClip::NO_HINT);
        ShowNoMoreHint(true);
        return;
    }
    if (!SpendItem(ITEM_KIND::HINT)) return;
    _isHIntPlay = true;
    _view->ShowHint(hint->card, hint->to);
}

void CardManager::ClickShuffle() {
    if (!ItemGate(false)) return;
    if (_table.StockListSize() == 0) {
        PlayEFT(SoundClip::NO_HINT);
        ShowNoMoreHint(false);
        return;
    }
    // The spend and the shuffled table go into one commit: a kill during the shuffle's flights or after them
    // resumes the new table with the item spent once.
    engine::PlayerPrefs::Batch together;
    if (!SpendItem(ITEM_KIND::SHUFFLE)) return;
    ++_clickShuffleCount;
    _isHIntPlay = false;
    EngineRandom random;
    const auto outcome = klondike::Shuffle(_table, random);
    if (outcome->wasteReturned) _isMoveOneMoreCard.push_back(0);
    _preShuffleFirstCard = outcome->lastStockFace;
    // The faces under every earlier move changed: none of them can be taken back.
    _records.clear();
    // Stored before the flights start: the table is at rest only until then.
    if (_stageManager->_canGameSave) SaveMatch();
    _view->OnShuffled();
}

void CardManager::ClickMagic() {
    if (!ItemGate(false)) return;
    // The search comes first: a tap that finds no card costs nothing.
    const auto move = klondike::FindMagic(_table);
    if (!move) {
        PlayEFT(SoundClip::NO_HINT);
        return;
    }
    // The spend and the table the move leaves go into one commit: a kill during the flight resumes the card on its
    // foundation with the item spent once. The combo steps and the gold card come with the flight.
    engine::PlayerPrefs::Batch together;
    if (!SpendItem(ITEM_KIND::MAGIC)) return;
    PlayEFT(SoundClip::BUTTON_CLICK);
    const klondike::MoveRecord record = _table.Apply(*move);
    Push(record);
    ScoreToMatch();
    if (_stageManager->_canGameSave) SaveMatch();
    _isMagicProc = true;
    _canCardClick = false;
    // The auto-complete offer waits for the landing (MagicComplete).
    AfterMove(record, false, true);
    if (!_view->AnimatesMoves()) MagicComplete();
}
