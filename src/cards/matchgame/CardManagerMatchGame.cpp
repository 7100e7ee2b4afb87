// The match-card mini game of a restaurant's ribbon challenge: the board, the pair check, the results, the
// continue and the match hint.
#include <algorithm>

#include "cards/manager/CardManager.h"
#include "cards/matchgame/CMatchCard.h"
#include "cards/matchgame/MatchGameRules.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserMissionData.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"

namespace {

// Lets the rules in MatchGameRules draw from the engine's generator through the RandomSource
// interface. The upper bound is exclusive, so a range of 0 to size gives a valid index of a
// non-empty list.
class EngineRandom final : public klondike::RandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override { return engine::Random::Range(minInclusive, maxExclusive); }
};

// Waits whole frames and adds up their delta times, so the wait ends on the first frame that
// reaches the given seconds. With frames of 0.04 s, a wait of 0.1 s ends after the third, at 0.12.
// Zero seconds returns without waiting a frame.
engine::FrameTask WaitGameSeconds(float seconds) {
    for (float waited = 0; waited < seconds;) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
}

// The deal's interval between two cards, by the number of cards dealt.
float DealInterval(int cardCount) {
    // More cards are dealt faster: up to 12 cards come 0.1 s apart, 13 to 24 cards 0.05 s apart,
    // larger boards 0.02 s apart.
    return cardCount <= 12 ? 0.1f : cardCount <= 24 ? 0.05f : 0.02f;
}

constexpr float kColumnWaveSeconds = 0.3f;
constexpr float kWrongShakeSeconds = 0.5f;

}  // namespace

void CardManager::SetMatchGameScene(std::shared_ptr<IMatchGameScene> scene) {
    // A null scene is replaced by a plain IMatchGameScene, so the rest of the game can call
    // _matchScene without a null check.
    _matchScene = scene ? std::move(scene) : std::make_shared<IMatchGameScene>();
}

void CardManager::StartMatchGame() {
    _canCardClick = false;
    DropDownHide(true);
}

// Asks the scene for the board's parent first, then looks for an own child named "MatchCenter",
// and falls back to the manager's transform, so the result is never null.
engine::Transform* CardManager::MatchCenter() {
    if (engine::Transform* centre = _matchScene->CheckMatchCenter()) return centre;
    engine::Transform* own = transform().Find("MatchCenter");
    return own ? own : &transform();
}

// ---- The board ----

void CardManager::MatchCardGameStart() {
    _matchGameHintCount = 0;
    _continueIndex = 0;
    _matchResults.clear();
    _markerFadeProc.Stop();
    _markerFadeProc = StartTask(AllBackCardAlphaProc());
    // The old board goes before the new ids are drawn. This also stops tasks of the last game that
    // still point at its cards.
    ClearMatchCards();
    _wholeMatchCardCount = matchgame::kWholeCardCount;
    _halfMatchCardCount = matchgame::kHalfCardCount;
    _currentCorrectAnswer = 0;
    _finalCorrectAnswer = matchgame::kHalfCardCount;

    EngineRandom random;
    _idList = matchgame::DealIds(random);
    DataManager* data = DataManager::Instance();
    // Without table data the row count is 0, so no pictures are drawn and GetMatchMenuSprName
    // gives empty names.
    const int menuRows = data ? static_cast<int>(data->GetCookMenuListByMatchGame().size()) : 0;
    _matchCardSprIndex = matchgame::DrawPictures(menuRows, random);

    engine::Transform* centre = MatchCenter();
    _matchCardFlyingPos = centre ? centre->Find("FlyingPos") : nullptr;
    if (_matchCardFlyingPos) {
        const engine::Vector3 p = _matchCardFlyingPos->localPosition();
        _matchCardFlyingPos->SetLocalPosition({p.x, 250, 0});
    }
    _first = _second = nullptr;
    _isPairChecking = false;
    _matchDealProc.Stop();
    _matchDealProc = StartTask(SetMatchCard());
}

// Deals column by column, waits until the dealt cards have landed, shows their faces, and opens
// the board for taps once the shows are reported. The counters are zeroed before the first card is
// dealt, because the waits below compare them with the number of cards.
engine::FrameTask CardManager::SetMatchCard() {
    _checkFlyingCount = _checkShowCount = _matchHintCount = 0;
    const float interval = DealInterval(_wholeMatchCardCount);
    _clearMatchCardList.clear();
    engine::Transform* centre = MatchCenter();
    // One back is drawn for the whole deal, so it tells nothing about the pairs. The draw starts
    // at 1 and leaves out kCardDeckKindCount itself.
    const int deck = engine::Random::Range(1, kCardDeckKindCount);
    ObjectPool* pool = ObjectPool::Instance();
    int index = 0;
    for (int c = 0; c < matchgame::kColumnCount; ++c) {
        std::array<CMatchCard*, 4> column{};
        for (int r = 0; r < matchgame::kRowCount; ++r) {
            auto* card = pool ? pool->GetObject<CMatchCard>(POOL_NAME::MATCHCARD) : nullptr;
            if (card) {
                _matchCardList.push_back(card);
                // Columns lie 110 apart and rows 170 apart, going down. Column 1, row 2 gets x =
                // 110 - 270 = -160, y = 250 - 340 = -90 and the id at 4 * 1 + 2 = 6. The stride of
                // 4 matches the size of the column array.
                card->InitEventCard(centre, {110.f * c - 270, 250.f - 170 * r, 0}, _idList[4 * c + r], 102, 138, index,
                                    deck);
            }
            // A card the pool could not give is kept as null, so the column keeps its row order;
            // CardWaveProc skips such gaps.
            column[r] = card;
            ++index;
            co_await WaitGameSeconds(interval);
        }
        _clearMatchCardList.push_back(column);
    }
    // The waits count the cards really dealt, not the planned number, so a missing card cannot
    // hold the deal up forever.
    const int dealt = static_cast<int>(_matchCardList.size());
    co_await engine::WaitUntil{[this, dealt] { return _checkFlyingCount >= dealt; }};
    co_await WaitGameSeconds(0.5f);
    for (CMatchCard* card : _matchCardList) card->ShowCard();
    co_await engine::WaitUntil{[this, dealt] { return _checkShowCount >= dealt; }};
    _isMatchGameStart = true;
    _canCardClick = true;
}

// ---- The pair check ----

bool CardManager::TapMatchCard(CMatchCard* card) {
    // Both flags are needed: _isMatchGameStart covers the time from the end of the show to the
    // result's reply, while _canCardClick also closes the board for a hint or a wrong pair.
    if (!card || !_isMatchGameStart || !_canCardClick) return false;
    // The rule works on a local copy with -1 for an empty slot. What it writes there is dropped,
    // and the matching member is set in the switch below.
    matchgame::TapState state{_first ? _first->_index : -1, _second ? _second->_index : -1, _isPairChecking};
    switch (matchgame::Tap(state, card->_index)) {
        case matchgame::TapResult::FIRST:
            _first = card;
            return true;
        case matchgame::TapResult::SECOND:
            _second = card;
            return true;
        default:
            return false;
    }
}

// The check starts once, when both recorded cards lie face up, whichever of them finishes turning last.
void CardManager::CheckCard(CMatchCard* card) {
    if (!card || !PairPending() || _isPairChecking) return;
    for (const CMatchCard* c : {_first, _second})
        if (c->_status != CARD_STATUS::FRONT) return;
    // Raised before the task starts, because WrongCard lowers it again; raised afterwards, it
    // could undo that and block later taps.
    _isPairChecking = true;
    _wrongCardProc = StartTask(WrongCard());
}

// Settles both outcomes of a pair. Equal ids finish without a wait, so play goes on at once;
// different ids shake, turn back and may end the game.
engine::FrameTask CardManager::WrongCard() {
    _waitMatchHintProc.Stop();
    CheckMatchCardHint();
    // Kept in locals because the members are cleared on a match, while the wrong branch still
    // needs both cards after its waits.
    CMatchCard* first = _first;
    CMatchCard* second = _second;
    if (first->_id == second->_id) {
        first->CorrectCard();
        second->CorrectCard();
        _first = _second = nullptr;
        _isPairChecking = false;
        PlayEFT(SoundClip::EVENTSUCCESS);
        CheckGameClear();
        co_return;
    }
    // This task does not switch the clicks on again; RetryMatchProc and CloseMatchGame do. _first
    // and _second also stay set until both cards are down, so Tap refuses a third card.
    _canCardClick = false;
    first->PlayAni();
    second->PlayAni();
    PlayEFT(SoundClip::HINTEVENT);
    co_await WaitGameSeconds(kWrongShakeSeconds);
    first->ReturnCard();
    second->ReturnCard();
    // The result comes once both lie face down again, so a continue's show starts from rest.
    co_await engine::WaitWhile{[first, second] { return first->IsTurning() || second->IsTurning(); }};
    _first = _second = nullptr;
    _isPairChecking = false;
    if (IsGameOver()) OpenResultPopup(MATCH_POPUP_KIND::FAIL);
}

void CardManager::CheckGameClear() {
    // Capped at the final count, so an extra call cannot push the number past the point where the
    // next line sees the board as cleared.
    _currentCorrectAnswer = std::min(_currentCorrectAnswer + 1, _finalCorrectAnswer);
    if (_currentCorrectAnswer == _finalCorrectAnswer) WinningCardWave(MATCH_POPUP_KIND::CLEAR);
}

// ---- Results ----

void CardManager::OpenResultPopup(MATCH_POPUP_KIND kind) {
    _winningCardWaveProc.Stop();
    _winningCardWaveProc = StartTask(CardWaveProc(kind));
}

void CardManager::WinningCardWave(MATCH_POPUP_KIND kind) {
    OpenResultPopup(kind);
}

// Ends a round. A cleared board first waves one column after another, 0.3 s apart; a failed one
// goes straight to the result. The scene's answer comes back through OnMatchResultReply.
engine::FrameTask CardManager::CardWaveProc(MATCH_POPUP_KIND kind) {
    for (CMatchCard* card : _matchCardList) card->CorrectOff();
    if (kind == MATCH_POPUP_KIND::CLEAR) {
        if (SoundManager* sound = SoundManager::Existing())
            sound->PlayETCBgmFadeSwitch(SoundClip::NEW_RESTAURANT, true, 1);
        // Walks a copy, because the member list may be cleared or rebuilt while the task waits
        // between columns.
        const auto columns = _clearMatchCardList;
        for (const auto& column : columns) {
            for (CMatchCard* card : column)
                if (card) card->WaveAni();
            co_await WaitGameSeconds(kColumnWaveSeconds);
        }
    }
    AppManager* app = AppManager::Instance();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    // Decided before the index goes up, so the first result of a game asks with 0 and the second
    // with 1.
    const bool continueBtn = matchgame::ContinueButton(option && option->hasAdsSkip, _continueIndex);
    ++_continueIndex;
    _matchResults.push_back(kind);
    // The reply comes at a later time, so the callback asks the Ref again and does nothing if the
    // manager is gone.
    engine::Ref<CardManager> self(this);
    _matchScene->OpenMatchResult(kind, continueBtn, [self, kind](int msg, int param) {
        if (CardManager* cards = self.Get()) cards->OnMatchResultReply(kind, msg, param);
    });
}

void CardManager::OnMatchResultReply(MATCH_POPUP_KIND kind, int msg, int param) {
    // Taps are refused from the reply on; after a continue, RetryMatchProc allows them again once
    // the cards have been shown.
    _isMatchGameStart = false;
    const auto result = kind == MATCH_POPUP_KIND::CLEAR ? matchgame::ResultKind::CLEAR : matchgame::ResultKind::FAIL;
    switch (matchgame::DecideReply(result, msg, param)) {
        case matchgame::ReplyAction::CONTINUE:
            _stageManager->SetGameStatus(IMatchController::kMATCHGAMEPLAY);
            RetryMatchGame();
            break;
        case matchgame::ReplyAction::CLOSE_CLEAR:
            CloseMatchGame(true);
            break;
        case matchgame::ReplyAction::CLOSE_FAIL:
            CloseMatchGame(false);
            break;
    }
}

void CardManager::CloseMatchGame(bool isClear) {
    SwitchAllBackCardSpr(true, false);
    _stageManager->SetGameStatus(IMatchController::kLOBBY);
    _matchScene->SwitchMatchItemIcon(false);
    _matchScene->MenuPurchaseProcConfigBtnSwitch(true);
    _matchScene->GameEndSwitchUI();
    if (isClear) _matchScene->RefreshRibbon(true);
    ClearMatchCards();
    // A wrong pair switched the clicks off; the lobby's table takes them again.
    _canCardClick = true;
}

void CardManager::ClearMatchCards() {
    // The tasks stop first, since they hold card pointers or wait for reports of cards that are
    // about to leave the board.
    _matchDealProc.Stop();
    _wrongCardProc.Stop();
    _waitMatchHintProc.Stop();
    _isMatchGameStart = false;
    _isPairChecking = false;
    _first = _second = _hintOne = _hintTwo = nullptr;
    _matchHintList.clear();
    // The list is moved out before the cards are switched off, so the loop does not depend on the
    // member, which is already empty by then.
    const std::vector<CMatchCard*> cards = std::move(_matchCardList);
    _matchCardList.clear();
    _clearMatchCardList.clear();
    for (CMatchCard* card : cards)
        if (card && card->IsAlive()) card->ObjectOff();
}

// ---- Continue ----

void CardManager::RetryMatchGame() {
    _canCardClick = false;
    _matchDealProc.Stop();
    // The continue runs in the deal's handle, so ClearMatchCards stops it as well. Ids, pictures
    // and the count of found pairs stay as they were.
    _matchDealProc = StartTask(RetryMatchProc());
}

engine::FrameTask CardManager::RetryMatchProc() {
    // Must be zeroed before the cards are shown, or the reports of the previous show would end the
    // wait at once.
    _checkShowCount = 0;
    for (CMatchCard* card : _matchCardList) {
        card->StopAni();
        card->ShowCard();
    }
    const int count = static_cast<int>(_matchCardList.size());
    co_await engine::WaitUntil{[this, count] { return _checkShowCount >= count; }};
    _isMatchGameStart = true;
    _canCardClick = true;
}

// ---- The match hint ----

void CardManager::ClickMatchHint() {
    AppManager* app = AppManager::Instance();
    UserItemData* items = app ? app->UserItem() : nullptr;
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    const int limit = remote ? remote->_matchHintCount : 5;
    const bool moving = std::any_of(_matchCardList.begin(), _matchCardList.end(),
                                    [](const CMatchCard* c) { return c->IsTurning() || c->IsHinting(); });
    matchgame::HintAsk ask;
    ask.playing = _stageManager->GetGameStatus() == IMatchController::kMATCHGAMEPLAY;
    // A running hint wait counts as movement, so a second hint cannot start before the first has
    // been reported by its cards.
    ask.moving = moving || _isPairChecking || _waitMatchHintProc.IsRunning();
    ask.firstTurned = _first != nullptr;
    ask.clicksOn = _canCardClick && _isMatchGameStart;
    ask.pairsLeft = _finalCorrectAnswer - _currentCorrectAnswer;
    ask.hintItems = items ? items->hint : 0;
    ask.hintsAsked = _matchGameHintCount;
    ask.limit = limit;
    switch (matchgame::DecideHint(ask)) {
        case matchgame::HintDecision::IGNORE:
            return;
        case matchgame::HintDecision::NO_ITEMS:
            _popups->AskOkCancel("nohintitem", [popups = _popups](bool ok) {
                if (ok) popups->OpenShopItems();
            });
            return;
        case matchgame::HintDecision::OVER_LIMIT:
            // A refused ask is counted too, but no item is spent.
            ++_matchGameHintCount;
            _popups->ShowNotice("usehintitem", std::to_string(limit), [] {});
            return;
        case matchgame::HintDecision::SHOW:
            break;
    }
    ++_matchGameHintCount;
    if (matchgame::HintButtonDims(_matchGameHintCount, limit)) _matchScene->MatchHintIconAlpha(false);
    _matchHintList = _matchCardList;
    if (_matchHintList.size() <= 2) return;
    PlayEFT(SoundClip::EVENTWRONG);
    _canCardClick = false;
    // Reset before the cards start, so WaitMatchHintProc counts the reports of this hint alone and
    // then gives the clicks back.
    _matchHintCount = 0;
    for (CMatchCard* card : _matchHintList) card->PlayHintAni();
    _waitMatchHintProc = StartTask(WaitMatchHintProc(static_cast<int>(_matchHintList.size())));
    SpendMatchHint();
}

engine::FrameTask CardManager::WaitMatchHintProc(int count) {
    co_await engine::WaitUntil{[this, count] { return _matchHintCount >= count; }};
    _canCardClick = true;
}

// Called after the hint has started, so an ask that was ignored or refused costs nothing.
void CardManager::SpendMatchHint() {
    AppManager* app = AppManager::Instance();
    if (!app) return;
    app->SetHintItem(-1);
    CountItemMission(ITEM_KIND::HINT);
    if (UserMainMissionData* mission = app->UserMission()) mission->UpdateCount(9, 1);
    app->UserInfoSave();
    _matchScene->SetMatchHint();
}

// ---- Pictures and developer helpers ----

std::string CardManager::GetMatchMenuSprName(int index) const {
    return matchgame::MenuSprName(_matchCardSprIndex, index);
}

// Finds a random pair of hidden cards and counts it as found without going through TapMatchCard.
// It does nothing while a card is picked or a pair is being checked.
void CardManager::ClickEditorMatchHint() {
    if (_stageManager->GetGameStatus() != IMatchController::kMATCHGAMEPLAY || _isPairChecking || _first) return;
    std::vector<CMatchCard*> hidden;
    for (CMatchCard* card : _matchCardList)
        if (!card->_isCorrectCard && card->_status == CARD_STATUS::BACK && !card->IsTurning()) hidden.push_back(card);
    if (hidden.empty()) return;
    CMatchCard* one = hidden[engine::Random::Range(0, static_cast<int>(hidden.size()))];
    CMatchCard* two = nullptr;
    // An id lies on two cards, so the other card with the same id is the partner.
    for (CMatchCard* card : _matchCardList)
        if (card != one && card->_id == one->_id) two = card;
    if (!two) return;
    _hintOne = one;
    _hintTwo = two;
    one->EditorCorrectCard();
    two->EditorCorrectCard();
    CheckGameClear();
}

// Touches just the pair chosen by ClickEditorMatchHint; both pointers are null when it was not
// used in this game.
void CardManager::CheckMatchCardHint() {
    _waitMatchHintProc.Stop();
    for (CMatchCard* card : {_hintOne, _hintTwo})
        if (card) card->StopHintAni();
}
