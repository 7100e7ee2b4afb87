// Auto-complete, the win, combos, gold cards and the match records.
#include <algorithm>
#include <cstdio>

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/saves/GameSaveData.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/backend/Input.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "framework/sound/SoundManager.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {

constexpr int kPREPLAY = 1;

}  // namespace

void CardManager::OfferAutoComplete() {
    _gameClear = true;
    _stageManager->InitCombo(false);
    _popups->AskOkCancel("autocomplete", [](bool ok) {
        CardManager* cards = CardManager::Instance();
        if (!cards) return;
        if (ok)
            cards->OkAutoComplete(false);
        else
            cards->NoAutoComplete(false);
    });
}

void CardManager::OkAutoComplete(bool) {
    _surroundings->OffWinningStreakObj(false);
    _gameClear = true;
    _isAutoCompleteYes = true;
    // Auto-complete plays the match out: no balloon gift is offered over it.
    _surroundings->StopAdsBalloon();
    _canCardClick = false;
    _gameClearProc = StartTask(GameClearProc());
}

void CardManager::NoAutoComplete(bool) {
    _surroundings->StopAdsBalloon();
    _isAutoCompleteYes = false;
    // A table resumed already won has no move left to make by hand: declining finishes it as the last move would.
    if (_table.IsWon() && _isInGame) {
        FinishByHand();
        return;
    }
    _isAutoCompleteBtnOn = true;
}

void CardManager::ClickManualAutoComplete() {
    _isAutoCompleteBtnOn = false;
    OkAutoComplete(false);
}

engine::FrameTask CardManager::GameClearProc() {
    SaveMatch();
    _stageManager->_canGameSave = false;
    while (!_table.IsWon()) {
        _isCardProcessing = true;
        if (!StepAutoComplete()) {
            StopAutoComplete();
            co_return;
        }
        if (_view->AnimatesMoves()) {
            co_await engine::WaitWhile{[this] { return _isCardProcessing; }};
            co_await engine::WaitWhile{[this] { return _isCardPushPullCount > 0; }};
        }
    }
    _isCardProcessing = false;
    SetFirebaseGameLog(true);
    _isInGame = false;
    _canCardClick = true;
    CardDirectPlay();
}

bool CardManager::StepAutoComplete() {
    const auto move = klondike::FindAutoCompleteMove(_table);
    if (!move) return false;
    const klondike::MoveRecord record = _table.Apply(*move);
    Push(record);
    AfterMove(record, false, true);
    if (!_view->AnimatesMoves()) _isCardProcessing = false;
    return true;
}

// No automatic move is left (a table the magic item rearranged can bury a needed card under a higher one): the
// run ends and the player goes on by hand, with undo and the items back.
void CardManager::StopAutoComplete() {
    _isCardProcessing = false;
    _isAutoCompleteYes = false;
    _isAutoCompleteBtnOn = false;
    _gameClear = false;
    _canCardClick = true;
    _stageManager->_canGameSave = true;
}

// The won table is stored while the match is still in play, as the auto-complete run stores its table before it
// starts: a kill in the celebration resumes this table, not an older one, and its win is paid from there once.
void CardManager::FinishByHand() {
    SetFirebaseGameLog(true);
    _isAutoCompleteBtnOn = false;
    SaveMatch();
    _stageManager->_canGameSave = false;
    _isInGame = false;
    CardDirectPlay();
}

void CardManager::CardDirectPlay() {
    // Every direction of the celebration is drawn, each as likely as the others.
    CardDirectPlay(static_cast<CARD_DIRECT>(engine::Random::Range(0, kCardDirectCount)));
}

void CardManager::CardDirectPlay(CARD_DIRECT direct) {
    // The celebration takes the whole screen: the item row would still take taps under it, and a balloon gift
    // would open over it.
    _surroundings->HideBottomBarButtons();
    ReleaseAllComboCard();
    _surroundings->StopAdsBalloon();
    SwitchAllBackCardSpr(false, false);
    _directMusicLength = PlayCelebrationMusic();
    _stageManager->SetGameStatus(IMatchController::kCARD_DIRECT);
    _directCompleteIndex = 0;
    _directComplete = false;
    _directBgmComplete = false;
    _directWholeCompleteIndex = _cardCount;
    _currentDirect = direct;
    if (direct == CARD_DIRECT::BUTTERFLY) _directWholeCompleteIndex = _cardCount / 2;
    _waitDirectProc.Stop();
    if (!_view->StartCelebration(direct)) {
        // Nothing to watch (no card objects, or a table that is not fully on its foundations): straight on.
        _directComplete = true;
        _directBgmComplete = true;
        _view->EndCelebration();
        _stageManager->SetGameStatus(IMatchController::kRESULT);
        return;
    }
    _waitDirectProc = StartTask(WaitCompleteDirectCheck());
}

float CardManager::PlayCelebrationMusic() {
    SoundManager* sound = SoundManager::Existing();
    if (!sound) return 0;
    sound->PlayETCBGM(SoundClip::CARD_DIRECT, false, 1, 0);
    engine::AudioSource* source = sound->audioSourceETCBGM;
    return source && source->clip() ? source->clip()->length() : 0;
}

bool CardManager::TouchBeganThisFrame() {
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::Touch::Phase::Began) return true;
    return false;
}

engine::FrameTask CardManager::WaitCompleteDirectCheck() {
    co_await engine::EndOfFrame{};
    const float limit = _directMusicLength;
    float timer = 0;
    bool skipped = false;
    // The touch that finished the table may have begun in this very frame; only later ones skip.
    bool first = true;
    while (true) {
        if (_directComplete && timer >= limit) {
            _directBgmComplete = true;
            _view->EndCelebration();
            // A skip has set the result already, in the frame of its tap.
            if (!skipped && _stageManager->GetGameStatus() == IMatchController::kCARD_DIRECT)
                _stageManager->SetGameStatus(IMatchController::kRESULT);
            co_return;
        }
        timer += engine::Time::deltaTime();
        if (!skipped && !first && TouchBeganThisFrame()) {
            skipped = true;
            _view->SkipCelebration();
            _directComplete = true;
            timer = limit + 10;
            _stageManager->SetGameStatus(IMatchController::kRESULT);
        }
        first = false;
        co_await engine::NextFrame{};
    }
}

void CardManager::CheckDirectComplete() {
    // A report after a skip (the result already set) or outside a celebration counts for nothing.
    if (_stageManager->GetGameStatus() != IMatchController::kCARD_DIRECT) return;
    if (++_directCompleteIndex >= _directWholeCompleteIndex) _directComplete = true;
}

int CardManager::GetComboCompleteCard() {
    auto isTarget = [this](int card) {
        return std::find(_comboCardList.begin(), _comboCardList.end(), card) != _comboCardList.end();
    };
    if (tutorialIndex == 0 && _tutorialComboCard) {
        _tutorialComboCard = false;
        for (int line = 0; line < klondike::kLineCount; ++line) {
            const int top = _table.LineTop(line);
            if (top < 0 || isTarget(top) || !_table.IsMovable(top)) continue;
            if (_table.Face(top) == CompleteCardInfo{CardSuit::CLOVER, 1}) {
                _view->SetIsComboCard(top, true);
                _view->PlayTutorialComboAni(top);
                return top;
            }
        }
        return -1;
    }
    int best = -1;
    for (int line = 0; line < klondike::kLineCount; ++line) {
        const int top = _table.LineTop(line);
        if (top < 0 || isTarget(top) || !_table.IsMovable(top)) continue;
        if (best < 0 || _table.Face(top)._cardNum < _table.Face(best)._cardNum) best = top;
    }
    if (best < 0) return -1;
    _view->SetIsComboCard(best, true);
    _comboCardList.push_back(best);
    return best;
}

void CardManager::ReleaseComboEndCard(int index) {
    const auto it = std::find(_comboCardList.begin(), _comboCardList.end(), index);
    if (it != _comboCardList.end()) _comboCardList.erase(it);
}

void CardManager::ReleaseAllComboCard() {
    for (auto it = _comboCardList.rbegin(); it != _comboCardList.rend(); ++it) _view->SetIsComboCard(*it, false);
    _comboCardList.clear();
    _isReleaseAllCombo = true;
}

bool CardManager::CheckGoldCard(int card, bool isMagic) {
    if (card < 0 || card >= _cardCount || !BaseCheckGoldCard(card, isMagic) || _goldCardGain[card]) return false;
    _goldCardGain[card] = true;
    const int id = _weekendEvent.CheckAppearGoldCard();
    if (id < 0) return false;
    ++getGoldCardCount;
    IsFlyingGoldCardPlay = true;
    _view->FlyingGoldCard(id, card, isMagic);
    return true;
}

bool CardManager::BaseCheckGoldCard(int, bool) {
    if (_tutorialManager->IsTutorialOn() || IsFlyingGoldCardPlay || _gameClear || !_isWeekendEventValidate)
        return false;
    _isWeekendEventValidate = ::UserWeekendEvent::CheckWeekendEventEnable();
    if (!_isWeekendEventValidate) return false;
    const int status = _stageManager->GetGameStatus();
    return status == kPREPLAY || status == IMatchController::kGAMESTART || status == IMatchController::kGAMEPLAY;
}

void CardManager::SendGameStartLoc() {
    _gamePlayKey = _analytics->GetPlayGameKey();
    Firebase_Game_Start_Log log;
    log.play_key = _gamePlayKey;
    log.user_id = _analytics->GetUserId();
    log.start_dt = FireBaseAnalyticsManager::GetDateString(_gameStartTime);
    ITowerView& tower = AppServices::Tower();
    log.era = tower.CurrentCookStoreId();
    log.stage = tower.CurrentCookMenuIndex() + 1;
    log.Deck_No = _gameNo;
    AppManager* app = AppManager::Instance();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    log.point_own = app ? app->GetTotalCoin() : 0;
    const bool three = _table.Mode() == klondike::DrawMode::Three;
    log.game_mode = three ? 3 : 1;
    log.PS = play ? (three ? play->total3CardGameCount : play->totalGameCount) : 0;
    log.hand = option && option->card_pos == CardPos::Right ? "R" : "L";
    _lastStartLog = log;
    _analytics->SendGameStartLog(log);
}

void CardManager::SetFirebaseGameLog(bool isClear) {
    Firebase_Game_Data data;
    data.play_key = _gamePlayKey;
    data.end_dt = AppManager::NowUTC();
    data.play_time = static_cast<int>(_stageManager->GameTime());
    data.game_win = isClear;
    AppManager* app = AppManager::Instance();
    data.own_point = app ? app->GetTotalCoin() : 0;
    data.item_magic = useMagicCount;
    data.item_suffle = useShuffleCount;
    data.item_hint = useHintCount;
    data.item_undo = useUndoCount;
    data.get_point = _stageManager->GetGameCoin();
    data.get_star = _stageManager->ComboStar();
    data.total_action = _moveCount;
    data.ad_gift = showBearCount;
    data.game_no = _gameNo;
    data.game_mode = PlayerMode();
    _firebaseGameData = data;
}

void CardManager::SendFirebaseGameLog() {
    if (!_firebaseGameData || tutorialIndex == 0) return;
    if (_analytics->SendGameEndLog(*_firebaseGameData)) Firebase_GameLong_SendComplete();
}

void CardManager::SetFirebaseGameLogScore(int score) {
    if (_firebaseGameData) _firebaseGameData->get_point = score;
}

void CardManager::AddFirebaseGameLogScore(int score) {
    if (_firebaseGameData) _firebaseGameData->get_point += score;
}

void CardManager::SetAnalytics(std::shared_ptr<ICardAnalytics> analytics) {
    if (analytics) _analytics = std::move(analytics);
}

void CardManager::AddFirebaseGameLogDoublePointAd() {
    if (_firebaseGameData) _firebaseGameData->ad_double = true;
}
