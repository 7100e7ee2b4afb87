// Moves, the stock and waste, and undo.
#include <algorithm>

#include "cards/CardMoveInfo.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/user/UserMissionData.h"
#include "engine/system/PlayerPrefs.h"

using klondike::Move;
using klondike::MoveKind;
using klondike::MoveRecord;

// Colours go by the numeric suit value: 3 and 5 are red, 2 and 4 are black. The answer is true
// only for opposite colours, so src 3 fits desc 2 or 4 but not 5, and src 2 fits 3 or 5. A value
// outside 2 to 5 on either side answers false.
bool CardManager::CheckValidCardPattern(POOL_NAME src, POOL_NAME desc) {
    const int s = static_cast<int>(src);
    const int d = static_cast<int>(desc);
    if (s < 2 || s > 5) return false;
    const bool srcRed = s == 3 || s == 5;
    return srcRed ? (d == 2 || d == 4) : (d == 5 || d == 3);
}

std::array<int, 7> CardManager::CardLineCount() const {
    std::array<int, 7> counts{};
    for (int line = 0; line < klondike::kLineCount; ++line) counts[line] = _table.LineSize(line);
    return counts;
}

// Oldest record first. ReadSavedTable takes the moves back from the end of this list, so the order
// has to stay that of play.
std::vector<MOVE_INFO> CardManager::MoveInfoStack() const {
    std::vector<MOVE_INFO> infos;
    for (const MoveRecord& r : _records) card_move_info::Append(r, _table.Mode(), infos);
    return infos;
}

// Call it after the table has applied the move, since it reads PassOut() from the new state. A
// recycle does not come through here: ResetAppearCard opens a new pass entry, while this method
// rewrites the current one.
void CardManager::Push(const MoveRecord& record) {
    _records.push_back(record);
    // Every card a draw turns is a move of its own: a three-card draw counts its three.
    const int moves = record.kind == MoveKind::Draw ? std::max<int>(1, record.drawCount) : 1;
    if (!_isAutoCompleteYes) _moveCount += moves;
    // The last entry belongs to the running pass and follows the table. The list must hold at
    // least one entry, or back() has nothing to refer to.
    _isMoveOneMoreCard.back() = _table.PassOut();
    _isHIntPlay = false;
}

void CardManager::ScoreToMatch() {
    _stageManager->SetGameCoin(_table.Score());
}

// Runs after Apply and Push. record.zone is where the card came from and ZoneOf where it lies now,
// so the two together tell an arrival on a foundation from a card taken off one, which breaks the
// combo.
void CardManager::AfterMove(const MoveRecord& record, bool autoCompleteCheck, bool isAuto) {
    ScoreToMatch();
    const bool toFoundation = _table.ZoneOf(record.card) == klondike::Zone::RESULT;
    if (record.kind != MoveKind::Draw && record.kind != MoveKind::Recycle) {
        if (toFoundation && record.zone != klondike::Zone::RESULT) CheckGoldCard(record.card, _isMagicProc);
        if (record.zone == klondike::Zone::RESULT && !toFoundation) _stageManager->InitCombo(false);
    }
    // Raised before the view hears of the move, so that an end reported through OnMoveAnimationEnd
    // is not overwritten afterwards. Without animation the flag is left alone.
    if (_view->AnimatesMoves()) _isCardProcessing = true;
    _view->OnMoveApplied(record, isAuto);
    if (_gameClear && !_isAutoCompleteYes && _table.IsWon()) {
        FinishByHand();
    } else if (!_gameClear && autoCompleteCheck && AutoCompleteCheck()) {
        OfferAutoComplete();
    }
}

void CardManager::OnMoveAnimationEnd() {
    _isCardProcessing = false;
    _canAutoCheckClick = true;
}

// The table is asked before it is changed: a refused drop returns false with no record pushed and
// nothing for the view to undo.
bool CardManager::DropCard(int card, klondike::Pile to) {
    if (_isCardProcessing || !_canCardClick || _stageManager->GetGameStatus() != IMatchController::kGAMEPLAY)
        return false;
    const Move move{MoveKind::ToPile, static_cast<std::int8_t>(card), to};
    if (!_table.IsLegal(move)) return false;
    const MoveRecord record = _table.Apply(move);
    Push(record);
    AfterMove(record, true, false);
    return true;
}

// _canAutoCheckClick shuts out a second tap until the first is settled. It opens again here when
// no target is found or the view does not animate, and otherwise in OnMoveAnimationEnd.
bool CardManager::CheckAutoMove(int card) {
    if (!_canAutoCheckClick) return false;
    _canAutoCheckClick = false;
    const auto move = klondike::TapTarget(_table, card);
    if (!move) {
        _canAutoCheckClick = true;
        return false;
    }
    const MoveRecord record = _table.Apply(*move);
    Push(record);
    AfterMove(record, true, true);
    if (!_view->AnimatesMoves()) _canAutoCheckClick = true;
    return true;
}

void CardManager::AppearCardOne() {
    if (_table.Mode() != klondike::DrawMode::One || !_canAppearCard || _isCardProcessing || !_table.CanDraw()) return;
    const MoveRecord record = _table.Apply({MoveKind::Draw});
    Push(record);
    _stageManager->InitCombo(false);
    if (_view->AnimatesMoves()) _isCardProcessing = true;
    _view->OnMoveApplied(record, false);
}

void CardManager::ClickAppearCardThree() {
    if (_table.Mode() != klondike::DrawMode::Three || _appearThreeCardCount > 0 || _isCardProcessing ||
        !_table.CanDraw())
        return;
    const MoveRecord record = _table.Apply({MoveKind::Draw});
    Push(record);
    _stageManager->InitCombo(false);
    if (_view->AnimatesMoves()) {
        // Counts the cards this draw turned. Until it is back at zero no further three-card draw
        // starts and IsTableAtRest refuses the table.
        _appearThreeCardCount = record.drawCount;
        _isCardProcessing = true;
    }
    _view->OnMoveApplied(record, false);
}

// With isComplete set the call passes the processing check, which is why the early exit below has
// to clear that flag itself: no animation would follow to do it.
void CardManager::ResetAppearCard(bool isComplete) {
    if (_isCardProcessing && !isComplete) return;
    if (_table.StockListSize() == 0 || !_table.CanRecycle()) {
        _isCardProcessing = false;
        return;
    }
    _isHIntPlay = false;
    const MoveRecord record = _table.Apply({MoveKind::Recycle});
    _records.push_back(record);
    if (!_isAutoCompleteYes) ++_moveCount;
    // A recycle opens a pass of its own. A list of {4} becomes {4, 0}, and a draw that leaves
    // PassOut() at 3 makes it {4, 3}. Taking the recycle back drops the last entry again.
    _isMoveOneMoreCard.push_back(0);
    PlayEFT(SoundClip::RESET_CARD);
    ScoreToMatch();
    _stageManager->InitCombo(false);
    if (_view->AnimatesMoves()) _isCardProcessing = true;
    _view->OnMoveApplied(record, false);
}

void CardManager::ClickUndo() {
    // A held card is between two piles as far as the player sees it: nothing is taken back under it.
    if (_tutorialManager->IsTutorialOn() || _isCardProcessing || _clickCardIndex != -1) return;
    if (_gameClear) {
        PlayEFT(SoundClip::NO_HINT);
        return;
    }
    AppManager* app = AppManager::Instance();
    UserItemData* items = app ? app->UserItem() : nullptr;
    // Checked before the record stack, so a player without undo items gets the shop question even
    // when there is no move to take back.
    if (!items || items->undo < 1) {
        _popups->AskOkCancel("noundoitem", [popups = _popups](bool ok) {
            if (ok) popups->OpenShopItems();
        });
        return;
    }
    if (_stageManager->GetGameStatus() != IMatchController::kGAMEPLAY || _records.empty() || _canUndoCount != 0) return;
    // The table the undo leaves is stored with the spend: one that cannot be stored yet is waited for.
    if (_stageManager->_canGameSave && !IsTableAtRest()) return;
    const MoveRecord record = _records.back();
    // The table goes first and the item is spent only after it has agreed.
    if (!_table.Undo(record)) {
        // A record that no longer fits the table takes nothing back and costs nothing; the stack is dropped.
        _records.clear();
        return;
    }
    PlayEFT(SoundClip::ITEM_USE);
    _records.pop_back();
    _isHIntPlay = false;
    if (record.kind == MoveKind::Recycle) {
        // The first pass entry always stays, because the line after this block writes to back().
        if (_isMoveOneMoreCard.size() > 1) _isMoveOneMoreCard.pop_back();
        PlayEFT(SoundClip::RESET_CARD);
    }
    _isMoveOneMoreCard.back() = _table.PassOut();
    ScoreToMatch();
    _stageManager->InitCombo(false);
    {
        // The spend and the table the undo leaves go into one commit: a kill while the cards slide back, or
        // after, resumes the move taken back with the item spent once. Stored before the slide starts: the table
        // is at rest only until then.
        engine::PlayerPrefs::Batch together;
        ++useUndoCount;
        app->SetUndoItem(-1);
        CountItemMission(ITEM_KIND::UNDO);
        if (UserMainMissionData* mission = app->UserMission()) mission->UpdateCount(10, 1);
        app->UserInfoSave();
        if (_stageManager->_canGameSave) SaveMatch();
    }
    _view->OnUndoApplied(record);
}

// Called once for each card that has slid back. The table opens for input when the count reaches
// zero, and a call with the count already at zero opens it too.
void CardManager::UndoCompleteThree() {
    if (_canUndoCount > 0) --_canUndoCount;
    if (_canUndoCount == 0) _isCardProcessing = false;
}

// The result is a position in the whole stock list, not a distance from the top of the waste as in
// WasteCard. A card that is not in the list gives -1.
int CardManager::GetWasteCardIndex(int card) const {
    for (int p = 0; p < _table.StockListSize(); ++p) {
        if (_table.StockListCard(p) == card) return p;
    }
    return -1;
}
