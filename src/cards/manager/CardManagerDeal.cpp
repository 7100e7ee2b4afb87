// Wiring, deals, retry and restart.
#include <string>

#include "cards/effects/CardEffectTargets.h"
#include "cards/klondike/Shuffle.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/GameSaveData.h"
#include "data/tables/DataManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Random.h"
#include "framework/core/ResourceHelper.h"
#include "platform/Reachability.h"

namespace {

// Lets the klondike code draw from the engine's generator through its own RandomSource interface.
// The upper bound stays exclusive on the way through, so Range(0, 52) can give 0 to 51.
class EngineRandom final : public klondike::RandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override { return engine::Random::Range(minInclusive, maxExclusive); }
};

// The first hundred deals of each mode come from the preset tables.
constexpr int kPresetDeals = 100;
// Deal files are numbered from 1 to 50, so LoadCompleteDeck passes kDealFiles + 1 as the exclusive
// upper bound of its draw.
constexpr int kDealFiles = 50;

// Keeps the deals that parse and reports the rest in a single warning; bad pieces never stop the
// good ones from being used.
std::vector<klondike::NumberedDeal> LoadDeals(std::string_view text, std::string_view what) {
    auto file = klondike::ParseDealFile(text);
    // One line for the whole file, however many of its pieces are bad.
    if (file.badPieceCount > 0) {
        std::string places;
        for (int piece : file.badPieces) places += (places.empty() ? "" : ", ") + std::to_string(piece);
        // The list of places can be shorter than the count of bad pieces; the dots show that it
        // was cut.
        if (file.badPieceCount > static_cast<int>(file.badPieces.size())) places += ", ...";
        engine::Log::Warning(std::string(what) + ": " + std::to_string(file.badPieceCount) +
                             " piece(s) are not a well-formed deal and are skipped (" + places + ")");
    }
    // A member of a local is not moved implicitly on return, so without std::move the whole vector
    // would be copied.
    return std::move(file.deals);
}

}  // namespace

// Fills only these four fields; whatever else the record holds is left as the caller set it.
void IMatchController::FillMatchCounters(GameSaveData& record) const {
    record._coin = GetGameCoin();
    record._gameTime = GameTime();
    record._combo = Combo();
    record._comboStar = ComboStar();
}

void ICardPopups::PlayEFT(SoundClip clip) {
    if (ISoundVolume* sound = AppServices::Sound()) sound->PlayEFT(clip);
}

// Null is ignored and the previous controller stays, because the methods here use _stageManager
// without checking it. The next three setters keep the same rule.
void CardManager::SetMatchController(std::shared_ptr<IMatchController> c) {
    if (c) _stageManager = std::move(c);
}
void CardManager::SetTableView(std::shared_ptr<ICardTableView> v) {
    if (v) _view = std::move(v);
}
void CardManager::SetTutorial(std::shared_ptr<ITutorial> t) {
    if (t) _tutorialManager = std::move(t);
}
void CardManager::SetPopups(std::shared_ptr<ICardPopups> p) {
    if (p) _popups = std::move(p);
}

// Unlike the setters above, null here replaces the current object with a plain
// ICardMatchSurroundings, so the pointer can still be used without a check.
void CardManager::SetSurroundings(std::shared_ptr<ICardMatchSurroundings> surroundings) {
    _surroundings = surroundings ? std::move(surroundings) : std::make_shared<ICardMatchSurroundings>();
}

void CardManager::OnEnable() {
    if (engine::GameObject* drop = _dropObj.Get()) drop->SetActive(true);
    if (!_deal->owed) return;
    // Copied out before the reset below, which empties the optional.
    const bool isRetry = *_deal->owed;
    _deal->owed.reset();
    // The deal stopped half way when the table went off; it ends now, every card at rest where the table says.
    _view->OnRestored();
    // Puts the counter at the value that the wait in CardBotAppearProc ends on, as if every
    // opening flight had reported.
    _firstCardEventCount = _firstBottomCardCount;
    FinishDeal(isRetry);
}

void CardManager::OnDestroy() {
    // The drop-down button stands beside the table but goes with it.
    if (engine::GameObject* drop = _dropObj.Get()) engine::GameObject::Destroy(drop);
    FirebaseDatabaseManager::hooks.refreshScoreData = nullptr;
    // Card input is shared by every table: one gone mid-deal must not leave it blocked for the next.
    if (_deal->owed) _canCardClick = true;
    // Has to follow the test above, since it clears the owed flag which that test reads.
    ForgetOwedDeal();
}

// Advancing the serial also disarms a deal task that is still alive. If its guard started at
// serial 4 and the serial is now 5, the guard's destructor sees the mismatch and records nothing.
void CardManager::ForgetOwedDeal() {
    ++_deal->serial;
    _deal->owed.reset();
}

void CardManager::PlayEFT(SoundClip clip) const {
    _popups->PlayEFT(clip);
}

// Without an app or user options the player counts as playing one-card mode.
GameMode CardManager::PlayerMode() const {
    AppManager* app = AppManager::Instance();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    return option ? option->game_mode : GameMode::One;
}

klondike::DrawMode CardManager::TableMode() const {
    return PlayerMode() == GameMode::Three ? klondike::DrawMode::Three : klondike::DrawMode::One;
}

// The deal files are loaded on the first call only, guarded by _wired; the rest is set again on
// each call.
void CardManager::CardManagerAwake() {
    _cardAddDepth = 6;
    if (!_wired) {
        _wired = true;
        LoadCompleteDeck();
    }
    _clickCardIndex = -1;
    RefreshScoreData();
    // The table and deck of the run's first match are the equipped ones: only a later change counts as one.
    if (AppManager* app = AppManager::Instance(); const UserItemData* items = app ? app->UserItem() : nullptr) {
        _currentTableId = items->currentTable;
        _preCardDeckKind = items->currentCardDeck;
    }
    // The hook captures nothing and looks the manager up when it runs, so it holds no pointer to a
    // table that has gone. OnDestroy clears it.
    FirebaseDatabaseManager::hooks.refreshScoreData = [] {
        if (CardManager* cards = CardManager::Instance()) cards->RefreshScoreData();
    };
}

void CardManager::LoadCompleteDeck() {
    _oneCardRandomIndex = engine::Random::Range(1, kDealFiles + 1);
    _threeCardRandomIndex = engine::Random::Range(1, kDealFiles + 1);
    const auto one = ResourceHelper::LoadAssetText("Deck/OneCard/" + std::to_string(_oneCardRandomIndex));
    const auto three = ResourceHelper::LoadAssetText("Deck/ThreeCard/" + std::to_string(_threeCardRandomIndex));
    const auto tutorial = ResourceHelper::LoadAssetText("Deck/Tutorial/tutorial");
    LoadCompleteDeckTexts(one.value_or(""), _oneCardRandomIndex, three.value_or(""), _threeCardRandomIndex,
                          tutorial.value_or(""));
}

// Replaces all loaded deals with the given texts. The file numbers are stored along with them
// because ChooseAndLayDeal builds the game number of a picked deal from them.
void CardManager::LoadCompleteDeckTexts(std::string_view oneText, int oneFile, std::string_view threeText,
                                        int threeFile, std::string_view tutorialText) {
    _oneCardRandomIndex = oneFile;
    _threeCardRandomIndex = threeFile;
    _oneCompleteDeckList = LoadDeals(oneText, "Deck/OneCard/" + std::to_string(oneFile));
    _threeCompleteDeckList = LoadDeals(threeText, "Deck/ThreeCard/" + std::to_string(threeFile));
    auto tutorial = LoadDeals(tutorialText, "Deck/Tutorial/tutorial");
    _tutorialDeck.reset();
    // The last well-formed deal of the text wins. With none, _tutorialDeck stays empty and
    // ChooseAndLayDeal falls through to the ordinary deals.
    if (!tutorial.empty()) _tutorialDeck = tutorial.back().deal;
}

// Does the bookkeeping for a new match, then hands over to GameStartCallBack through the full-ad
// step. The cards are laid only in that callback, so code after a call to GameStart must not
// assume that the new table exists.
void CardManager::GameStart(bool isRestart) {
    // Every deal, restarts included: a gold card of the old deal must not land in the new one.
    CardEffects::Targets().StopGoldCardSlot();
    CountAttributionPlay();
    TakeBonusFlags();
    _weekendEvent.Reset();
    IsFlyingGoldCardPlay = false;
    AppManager* app = AppManager::Instance();
    ::UserWeekendEvent* weekend = app ? app->UserWeekendEvent() : nullptr;
    const WeekendEventData* event = weekend ? weekend->GetCurrentWeekendEventData() : nullptr;
    _isWeekendEventValidate = event && event->IsValidEvent() && ::UserWeekendEvent::CheckWeekendEventEnable();
    getGoldCardCount = 0;
    const UserItemData* items = app ? app->UserItem() : nullptr;
    // A changed table counts for the daily mission once: the id is remembered below, and a restart
    // skips the check altogether.
    if (!isRestart && items && items->currentTable != _currentTableId) {
        UserDailyMissionData* daily = app->UserDailyMission();
        if (daily && daily->UpdateDailyMission4(1, 0, 0, 0)) app->UserInfoSave();
        _currentTableId = items->currentTable;
    }
    if (CountDealMissions()) app->UserInfoSave();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    if (play && play->tutorialIndex == 0) _tutorialComboCard = true;
    // Saving stays off from here until FinishDeal, so a half-dealt table is not stored as a match
    // in play.
    _stageManager->_canGameSave = false;
    DeleteSavedMatch();
    _preShuffleFirstCard.reset();
    _isRestart = isRestart;
    _isRetry = false;
    _comboCardList.clear();
    StartFullAdShow([this] { GameStartCallBack(); });
}

// Counts a game only while the network is reachable, so offline games do not bring the banner
// nearer. The counter is not reset here.
bool CardManager::CheckFullBanner() {
    if (!platform::Reachability::Current().IsNetworkReachable()) return false;
    ++_checkGameCountForFullBanner;
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Instance();
    const std::array<int, 3> thresholds = remote ? remote->_gameCountFullBanner : std::array<int, 3>{5, 4, 3};
    DataManager* data = DataManager::Instance();
    const int unlocked = data ? data->GetCookStoreUnlockMaxID() : 1;
    // The first two restaurants have their own pace; every other answer (none open, or a later one) the last.
    const int threshold = thresholds[unlocked == 1 ? 0 : unlocked == 2 ? 1 : 2];
    // With the fallback thresholds, an unlocked id of 1 needs 5 counted games, 2 needs 4, and any
    // other value needs 3.
    return _checkGameCountForFullBanner >= threshold;
}

void CardManager::ResetMatchState() {
    // A deal still landing (a retry during the deal) ends here, so that only the new one reaches play.
    ForgetOwedDeal();
    // Whether the stopped task is destroyed here or later, its Owed guard finds an outdated serial
    // and leaves no debt behind.
    _dealProc.Stop();
    _isAutoCompleteYes = false;
    _isAutoCompleteBtnOn = false;
    _currentClickCardIndex = 0;
    _moveCount = 0;
    _clickShuffleCount = 0;
    _isCardPushPullCount = 0;
    useHintCount = useUndoCount = useShuffleCount = useMagicCount = showBearCount = 0;
    _isInGame = true;
    _isCardShuffle = true;
    // This and _isCardShuffle stay set until FinishDeal clears them at the end of the deal.
    _isCardProcessing = true;
    _clickCardIndex = -1;
    _isHIntPlay = false;
    _stageManager->InitGameVariable();
    _stageManager->SetGameCoin(0);
    _isReleaseAllCombo = false;
    _canAppearCard = true;
    _canAutoCheckClick = true;
    _gameClear = false;
    _appearThreeCardCount = 0;
    _canUndoCount = 0;
    _isMagicProc = false;
    _view->ReturnAllCards();
    _records.clear();
    _isMoveOneMoreCard.assign(1, 0);
    _goldCardGain.fill(false);
}

void CardManager::GameStartCallBack() {
    ResetMatchState();
    // Cleared here and not in ResetMatchState, because a retry also runs that method and must keep
    // the snapshot for further retries.
    _reTryCardInfo.clear();
    ChooseAndLayDeal();
    SaveRetryInfo();
    // Set before the task starts, since SendGameStartLoc puts this time in the start log.
    _gameStartTime = AppManager::NowUTC();
    AppManager* app = AppManager::Instance();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    // Index 0 means the tutorial, so missing user data is read as 1, an ordinary match.
    tutorialIndex = play ? play->tutorialIndex : 1;
    _dealProc = StartTask(CardBotAppearProc(false));
}

// Tries the sources in order: the tutorial deal, the next preset row, a random deal from the
// loaded file, and last a generated one. Preset rows are tried only when the mode's file list is
// not empty.
void CardManager::ChooseAndLayDeal() {
    AppManager* app = AppManager::Instance();
    UserPlayData* play = app ? app->UserPlay() : nullptr;
    DataManager* data = DataManager::Instance();
    EngineRandom random;
    // A new player's first match is the tutorial's deal, whatever the mode option says.
    if (play && play->tutorialIndex == 0 && _tutorialDeck) {
        // Changes the option itself, so that later readers of PlayerMode, such as a retry, agree
        // with the one-card table laid here.
        if (UserOptionData* option = app->UserOption()) option->game_mode = GameMode::One;
        _gameNo = kTutorialGameNo;
        LayDeal(*_tutorialDeck, klondike::DrawMode::One);
        return;
    }
    const bool three = PlayerMode() == GameMode::Three;
    auto& deals = three ? _threeCompleteDeckList : _oneCompleteDeckList;
    // The reference must bind to something even without user data, but the fallback is never used
    // as a counter: the preset test checks play first.
    int& counter =
        three ? (play ? play->newbie_three : _threeCardGameNumber) : (play ? play->newbie_one : _oneCardGameNumber);
    int& fileIndex = three ? _currentThreeCardRandomIndex : _currentOneCardRandomIndex;
    int& number = three ? _threeCardGameNumber : _oneCardGameNumber;
    const klondike::DrawMode mode = three ? klondike::DrawMode::Three : klondike::DrawMode::One;
    if (!deals.empty()) {
        if (play && data && counter < kPresetDeals) {
            // The preset tables may be shorter than a hundred rows; past their end the files take over.
            const ExportKlondike* row =
                three ? data->GetKlondike_ThreeInfo(counter) : data->GetKlondike_OneInfo(counter);
            const CompleteCardDeckList* deal = three ? data->GetDeck_Three() : data->GetDeck_One();
            if (row && deal) {
                // The game number packs file and deal together: 120345 splits into file 12 and
                // deal 345, and is joined again below as 345 + 12 * 10000.
                fileIndex = row->GameNo / 10000;
                number = row->GameNo % 10000;
                // Advanced and saved before the deal is laid, so the next start moves on to the
                // following row.
                ++counter;
                app->UserInfoSave();
                _gameNo = number + fileIndex * 10000;
                LayDeal(*deal, mode);
                return;
            }
        }
        const int position = engine::Random::Range(0, static_cast<int>(deals.size()));
        // Taken by value, because the erase below would leave a reference pointing at another deal
        // or past the end.
        const klondike::NumberedDeal picked = deals[static_cast<std::size_t>(position)];
        // A picked deal does not come up again until the list is reloaded. Once the list is empty,
        // new matches fall through to the generated deal.
        deals.erase(deals.begin() + position);
        number = picked.number;
        fileIndex = three ? _threeCardRandomIndex : _oneCardRandomIndex;
        // Deal 12 of file 7 becomes 70012, the same packing as in the preset rows.
        _gameNo = number + fileIndex * 10000;
        LayDeal(picked.deal, mode);
        return;
    }
    _gameNo = kRandomGameNo;
    LayDeal(klondike::RandomDeal(random), mode);
}

// The table takes the score values in force now; RefreshScoreData passes later changes on to it.
void CardManager::LayDeal(const CompleteCardDeckList& deal, klondike::DrawMode mode) {
    _table = klondike::Table::Deal(deal, mode, ScoreValues());
    _stageManager->SetGameCoin(0);
}

void CardManager::SaveRetryInfo() {
    // The snapshot is taken before the deal flights: a tableau card is still parked on the stock at the depth of a
    // freshly placed card, which its flight then stacks onto its line.
    constexpr int kParkedDepth = 1;
    _reTryCardInfo.clear();
    // One entry per card, in index order; RetryCallBack refuses a snapshot of any other size.
    for (int card = 0; card < _cardCount; ++card) {
        const bool stock = _table.ZoneOf(card) == klondike::Zone::TOP;
        RETRY_INFO info;
        info._poolName = static_cast<POOL_NAME>(_table.Face(card)._poolName);
        info._index = card;
        info._cardNum = _table.Face(card)._cardNum;
        info._status = _table.IsFaceUp(card) ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
        info._position = stock ? CARD_POSITION::TOP : CARD_POSITION::BOTTOM;
        info._cardLine = stock ? CARD_LINE::NONE : static_cast<CARD_LINE>(_table.PileOf(card));
        // Stock depth grows in steps of 6 from the bottom: height 0 gives 6, height 2 gives 18.
        info._depth = stock ? 6 * (_table.HeightOf(card) + 1) : kParkedDepth;
        const int below = _table.CardBelow(card);
        info._parent = stock ? 0 : below;
        // The lowest card of a line names its pile here, while a card resting on another gets -1
        // and names that card in _parent. Stock cards have 0 in both.
        info._parentBase = stock ? 0 : (below < 0 ? _table.PileOf(card) : -1);
        _reTryCardInfo.push_back(info);
    }
}

engine::FrameTask CardManager::CardBotAppearProc(bool isRetry) {
    // A task ends when its object goes off: a deal cut short that way is owed, and the table finishes it when it is
    // shown again (OnEnable). A deal laid anew meanwhile drops it.
    struct Owed {
        // Shared ownership keeps the state alive for the destructor even if the manager is
        // destroyed before the task's frame.
        std::shared_ptr<DealState> deal;
        uint64_t serial;
        bool isRetry;
        bool done = false;
        ~Owed() {
            // Reached with done still false only when the task was cut short. The serial test
            // keeps an old deal from marking a newer one as owed.
            if (!done && deal->serial == serial) deal->owed = isRetry;
        }
    } owed{_deal, _deal->serial, isRetry};
    SendGameStartLoc();
    // Must be zeroed before OnDealt: a report that arrived during that call would otherwise be
    // wiped, and the wait below would fall short of its target.
    _firstCardEventCount = 0;
    _canCardClick = false;
    _view->OnDealt(isRetry);
    if (_view->PlaysDealAnimation())
        co_await engine::WaitUntil{[this] { return _firstCardEventCount >= _firstBottomCardCount; }};
    // Set before FinishDeal, so that the guard does not ask OnEnable to finish the same deal a
    // second time.
    owed.done = true;
    FinishDeal(isRetry);
}

void CardManager::UpCountFirstEvent() {
    ++_firstCardEventCount;
}

// The common end of every deal, reached from the task or, for an interrupted deal, from OnEnable.
// It lifts the input and saving blocks and sets the play status last, when the rest is ready.
void CardManager::FinishDeal(bool isRetry) {
    _stageManager->SetStartTime(0);
    _canCardClick = true;
    _isCardShuffle = false;
    _stageManager->SetGameGiveUp(false);
    _stageManager->_canGameSave = true;
    if (AppManager* app = AppManager::Instance()) {
        app->SetTotalGameCount();
        app->UserInfoSave();
    }
    // A deal replacing a match (retry, new game) follows the gauge's hiding when that match was left.
    if (isRetry || _isRestart) _surroundings->OnWinningStreakObj();
    _isCardProcessing = false;
    if (isRetry) {
        // Drops the copy that RetryCallBack saved before the cards were dealt out.
        DeleteSavedMatch();
    } else if (tutorialIndex == 0) {
        // Takes back the permission given above: a tutorial match is not saved until TutorialEnd
        // turns saving on.
        _stageManager->_canGameSave = false;
        _tutorialManager->Init();
        _stageManager->SetTutorialPopupFlag(true);
    }
    _stageManager->SetGameStatus(IMatchController::kGAMEPLAY);
}

// The match being left is saved and reported before the ad step, while its state is still intact;
// RetryCallBack then replaces it.
void CardManager::ReTry() {
    TakeBonusFlags();
    SaveMatch();
    CountAttributionPlay();
    SendRetryAttribution();
    StartFullAdShow([this] { RetryCallBack(); });
}

void CardManager::RetryCallBack() {
    // A snapshot that is not one whole deck (none taken yet, or a broken one) cannot be dealt again: the match in
    // play goes on as it was, still a match that is saved.
    if (_reTryCardInfo.size() != static_cast<std::size_t>(_cardCount)) return;
    CompleteCardDeckList deal;
    // The two arrays catch a repeated card index and a repeated face. With exactly _cardCount
    // entries, passing both means each card appears once.
    std::array<bool, _cardCount> seen{};
    std::array<bool, _cardCount> faceSeen{};
    for (const RETRY_INFO& info : _reTryCardInfo) {
        const int suit = static_cast<int>(info._poolName);
        // The range tests come before the lookup in seen, and nothing of the current match has
        // changed yet, so each early return leaves it as it was.
        if (info._index < 0 || info._index >= _cardCount || seen[info._index]) return;
        if (suit < 2 || suit > 5 || info._cardNum < 1 || info._cardNum > 13) return;
        // Numbers the faces from 0 to 51: suit 4 with card 13 gives 2 * 13 + 12 = 38.
        const int face = (suit - 2) * 13 + info._cardNum - 1;
        if (faceSeen[face]) return;
        seen[info._index] = faceSeen[face] = true;
        deal._dataList[info._index] = {static_cast<CardSuit>(info._poolName), info._cardNum};
    }
    _isRetry = true;
    _stageManager->_canGameSave = false;
    _preShuffleFirstCard.reset();
    _comboCardList.clear();
    CountDealMissions();
    if (AppManager* app = AppManager::Instance()) app->UserInfoSave();
    ResetMatchState();
    // The snapshot holds no draw mode, so the player's present option decides it.
    LayDeal(deal, TableMode());
    _gameStartTime = AppManager::NowUTC();
    AppManager* app = AppManager::Instance();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    tutorialIndex = play ? play->tutorialIndex : 1;
    SaveMatch();
    _dealProc = StartTask(CardBotAppearProc(true));
}

// Reports the new game before GameStart resets the match that is being left.
void CardManager::ReStart() {
    SendNewGameAttribution();
    GameStart(true);
}

void CardManager::CardManagerInit() {
    ForgetOwedDeal();
    _view->ReturnAllCards();
    _stageManager->_canGameSave = false;
    DeleteSavedMatch();
    _isHIntPlay = false;
}

// Clears only the shown cards and any owed deal; _table and the saved match stay.
void CardManager::CardRemove() {
    ForgetOwedDeal();
    _view->ReturnAllCards();
}

void CardManager::TutorialEnd() {
    _stageManager->_canGameSave = true;
    _stageManager->SetTutorialPopupFlag(false);
}

void CardManager::SetHintPlay(bool value) {
    _isHIntPlay = value;
}

// Takes the remote values once they have been fetched, else the built-in ones, and passes them to
// the table in either case, so a match in play picks up the change.
void CardManager::RefreshScoreData() {
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Instance();
    if (remote && remote->_successGetFirebaseData) {
        _coin1 = remote->_coin1;
        _coin2 = remote->_coin2;
        _coin3 = remote->_coin3;
        _coin4 = remote->_coin4;
        _coin5 = remote->_coin5;
    } else {
        _coin1 = 2, _coin2 = 5, _coin3 = 1, _coin4 = -3, _coin5 = 7;
    }
    _table.SetValues(ScoreValues());
}
