#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cards/CardAds.h"
#include "cards/CardAnalytics.h"
#include "cards/CardEngineSeams.h"
#include "cards/GoldCardRoll.h"
#include "cards/klondike/DealFile.h"
#include "cards/klondike/Search.h"
#include "cards/klondike/Table.h"
#include "data/app/MatchSnapshotSource.h"
#include "data/tables/CardRecords.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/SceneSingleton.h"

class GameSaveData;
class CCard;
class CardBasePos;
class CMatchCard;
namespace engine {
class Animation;
struct AnimationClip;
class GameObject;
class Transform;
class UICollider;
class UISprite;
class UILabel;
class UITexture;
class UIWidget;
}  // namespace engine

// The Klondike engine of the card table: deals, moves, the stock and waste, score, undo, retry and restore, the
// items, auto-complete, the win, combos and gold cards. The rules core's table is the one truth of where each
// card lies; the card objects (ICardTableView) mirror it and report the ends of their animations.
class CardManager : public SceneSingleton<CardManager>, public IMatchSnapshotSource {
public:
    // Constants of the table.
    static constexpr int _cardCount = 52;
    static constexpr int _appearCardCount = 24;
    static constexpr int _firstBottomCardCount = 28;
    static constexpr int _oneKindCardCount = 13;
    static constexpr int _maxOneLineCount = 20;
    static constexpr int CARD_UP_DEPTH = 500;
    // Game numbers of deals that come from no file: the tutorial's, and a fully random one.
    static constexpr int kTutorialGameNo = -1;
    static constexpr int kRandomGameNo = 0;

    // The score steps (remote "RotateOrEmpty", "UpToResult", "DownFromWaste", "AppearOneCircle",
    // "ComboComplete").
    static inline int _coin1 = 2;
    static inline int _coin2 = 5;
    static inline int _coin3 = 1;
    static inline int _coin4 = -3;
    static inline int _coin5 = 7;
    static int _ROTATEOREMPTY() { return _coin1; }
    static int _UPTORESULT() { return _coin2; }
    static int _DOWNFROMWASTE() { return _coin3; }
    static int _APPEARONECIRCLE() { return _coin4; }
    static int _COMBOCOMPLETE() { return _coin5; }
    static klondike::ScoreValues ScoreValues() { return {_coin1, _coin2, _coin3, _coin4, _coin5}; }
    // Card input accepted; the depth step between stacked cards.
    static inline bool _canCardClick = true;
    static inline int _cardAddDepth = 6;

    void Init() override {}
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // The drop-down button's tap (OnCLickDropDown).
    std::span<const engine::HandlerEntry> Handlers() const override;

    // ---- Seams (the scene side plugs in here; defaults run the engine on its own) ----
    void SetMatchController(std::shared_ptr<IMatchController> controller);
    void SetTableView(std::shared_ptr<ICardTableView> view);
    void SetTutorial(std::shared_ptr<ITutorial> tutorial);
    // The tutorial as the back key and the pause button ask it (_tutorialManager).
    const ITutorial& Tutorial() const { return *_tutorialManager; }
    ITutorial& TutorialMut() { return *_tutorialManager; }
    void SetPopups(std::shared_ptr<ICardPopups> popups);
    void SetSurroundings(std::shared_ptr<ICardMatchSurroundings> surroundings);
    IMatchController& Match() const { return *_stageManager; }

    // ---- Wiring and deals ----
    void CardManagerAwake();
    // Loads one random file per mode ("Deck/OneCard/{1..50}", "Deck/ThreeCard/{1..50}") and the tutorial deal.
    void LoadCompleteDeck();
    // The same from texts (tests and tools); the file numbers are the deals' file numbers in game numbers.
    void LoadCompleteDeckTexts(std::string_view oneText, int oneFile, std::string_view threeText, int threeFile,
                               std::string_view tutorialText);
    void GameStart(bool isRestart);
    void GameStartCallBack();
    bool CheckFullBanner();
    void UpCountFirstEvent();
    void SetClickCardIndex(int index) { _clickCardIndex = index; }
    void SaveRetryInfo();
    void ReTry();
    void RetryCallBack();
    void ReStart();
    void LoadPreSavedGame(const GameSaveData& record);
    // The restore; false when the record does not describe a table this game can reach: the stored match is
    // then deleted, nothing is dealt and the caller shows the lobby.
    bool StartSavedGame(const GameSaveData& record);
    // The table, undo stack and passes a stored match describes, checked: a reachable table whose every stored
    // move takes back in turn, and a full deal snapshot. Needs no scene.
    struct SavedTable {
        klondike::Table table;
        std::vector<klondike::MoveRecord> records;
        std::vector<int> passes;
        std::array<bool, 52> goldCardGain{};
    };
    static std::optional<SavedTable> ReadSavedTable(const GameSaveData& record, const klondike::ScoreValues& values);
    void CardManagerInit();
    void CardRemove();
    void TutorialEnd();
    void SetIsIngame(bool value) { _isInGame = value; }
    void SetCardProcessing(bool value) { _isCardProcessing = value; }
    static void SetCanCardClick(bool value) { _canCardClick = value; }
    void SetHintPlay(bool value);

    // ---- Moves ----
    static bool CheckValidCardPattern(POOL_NAME src, POOL_NAME desc);
    // A hand drop of a card (with what lies on it) onto a pile; false, and nothing changed, when the rules refuse.
    bool DropCard(int card, klondike::Pile to);
    // Tap-to-move: starts the first legal automatic move of the card; answers whether one started.
    bool CheckAutoMove(int card);
    void AutoCheckComplte() { _canAutoCheckClick = true; }
    // A tap on the stock: one card, or up to three in three-card mode.
    void AppearCardOne();
    void ClickAppearCardThree();
    void ResetAppearCard(bool isComplete);
    bool AutoCompleteCheck() const { return _table.AutoCompleteReady(); }
    void ClickUndo();
    void UndoCompleteThree();
    // A move animation of the view has ended.
    void OnMoveAnimationEnd();

    // ---- Items ----
    void ClickHint();
    void ClickShuffle();
    void ClickMagic();
    // The magic card has landed (or its flight was cut short): clicks back, the auto-complete offer when the table
    // allows it, the processing flag cleared (CardManagerMagic.cpp).
    void MagicComplete();
    // The table's "nothing to hint" or "nothing to shuffle" label: shown 1 s, faded out over 1 s of unscaled time.
    void ShowNoMoreHint(bool isHint);
    void StopNoMoreHint();
    bool IsNoMoreHintShowing() const { return _noMoreHintProc.IsRunning(); }
    int GetWasteCardIndex(int card) const;

    // ---- End of a match ----
    void OkAutoComplete(bool unused = false);
    void NoAutoComplete(bool unused = false);
    void ClickManualAutoComplete();
    void CardDirectPlay();
    // The celebration with a given direction (the draw above, and tests).
    void CardDirectPlay(CARD_DIRECT direct);
    void CheckDirectComplete();
    // The next combo target (a card index), or -1; marks it.
    int GetComboCompleteCard();
    void ReleaseComboEndCard(int index);
    // A combo made: its bonus (_coin5) on the score.
    void AddComboScore() {
        _table.AddScore(_COMBOCOMPLETE());
        ScoreToMatch();
    }
    void ReleaseAllComboCard();
    bool CheckGoldCard(int card, bool isMagic);
    virtual bool BaseCheckGoldCard(int card, bool isMagic);
    void AddGetGoldCardCount(int addCount) { getGoldCardCount += addCount; }
    void RefreshScoreData();
    void SendGameStartLoc();
    void SetFirebaseGameLog(bool isClear);
    void SendFirebaseGameLog();
    void SetFirebaseGameLogScore(int score);
    void AddFirebaseGameLogScore(int score);
    void AddFirebaseGameLogDoublePointAd();
    void Firebase_GameLong_SendComplete() { _firebaseGameData.reset(); }
    // Null keeps the analytics manager.
    void SetAnalytics(std::shared_ptr<ICardAnalytics> analytics);

    // ---- The suspended match ----
    bool IsTableAtRest() const override;
    void FillTable(GameSaveData& record) const override;
    void FillMatchCounters(GameSaveData& record) const override;

    // ---- The table view: layout, skin, markers and slides (CardManagerTable.cpp) ----
    // Finds the table's children (slots, markers, background, drop-down button) under this object.
    void BindTable();
    // The drop-down button onto its place on the table's top edge.
    void KeepDropDownOnTable();
    void SwitchCardPos();
    void SwitchBgColor();
    void SwitchKSpr(bool value, bool now);
    void SwitchAllBackCardSpr(bool value, bool isNow);
    void RefreshAllBackCard(bool value);
    void SetFixedCardSpr();
    void SetDecoStar(bool value);
    void SetDecoAnchor(float height);
    void InitDropDownBtn();
    void LobbyEnterDropDown();
    void SetCanClickDropDownBtn(bool value) { _canClickDropdownBtn = value; }
    void OnCLickDropDown();
    void DownCardPos(bool isNow);
    CARD_PARENT_POS CurrentCardParentPos() const { return _currentCardParentPos; }
    void MidCardPos(bool isNow);
    void UpCardPos(bool isNow);
    void DropDownHide(bool isMatch);
    // World position of the drop-down arrow, the top edge of the mini game's board; the table's own without one.
    engine::Vector3 DropArrowPos() const;
    // A slide of the table between its lobby places runs.
    bool IsUpDownProc() const { return _upDownProc.IsRunning(); }
    void UpDownTransform(bool isUp);
    void MenuProc(bool value, float speed);
    void InitCardManagerPos();
    engine::Vector3 GetBasePos(int num) const;
    engine::Vector3 GetAPos(int num) const;
    CCard* GetTutorialCardPos(POOL_NAME pool, int cardNum) const;
    void SetTutorialPopupOn(bool value) { _isTutorialPopupOn = value; }
    void SetGameModeInfo();
    void SetEditorClearObj(bool /*value*/) {}
    // The card objects of the match by index (the view fills it; null where none).
    std::array<CCard*, 52> _wholeCardList{};
    engine::Transform* _backCardPos = nullptr;
    engine::Transform* _appearCardPos = nullptr;
    std::array<engine::Transform*, 3> _appearCardPoses{};
    std::array<engine::Transform*, 4> _upCardBasePoses{};
    std::array<engine::Transform*, 7> _cardBasePoses{};
    std::array<CardBasePos*, 4> _upBase{};
    std::array<CardBasePos*, 7> _botBase{};
    std::array<engine::UISprite*, 4> _aSpr{};
    std::array<engine::UISprite*, 7> _kSpr{};
    engine::UISprite* _refreshSpr = nullptr;
    // The dim layer the magic card flies over ("MagicBgPanel", its "Sprite"), and the no-more-hint label.
    engine::Transform* _magicBgTr = nullptr;
    engine::UISprite* _magicBg = nullptr;
    engine::UILabel* _noMoreLabel = nullptr;
    engine::TaskHandle _noMoreHintProc;
    engine::Transform* _parentTr = nullptr;
    engine::UIWidget* _widget = nullptr;
    engine::Transform* _UITopPosTr = nullptr;
    // The line the win screen's guests stand on.
    engine::Transform* _newUITopPosTr = nullptr;
    engine::Transform* _bgTr = nullptr;
    engine::UISprite* _bgSpr = nullptr;
    engine::UITexture* _bgDecoTex = nullptr;
    engine::Transform* _bgDecoTr = nullptr;
    engine::UIWidget* _bgDecoWidget = nullptr;
    engine::GameObject* _bgDecoStar = nullptr;
    engine::UISprite* _dropBgSpr = nullptr;
    engine::UISprite* _dropArrowSpr = nullptr;
    engine::UICollider* _dropArrowCol = nullptr;
    engine::Animation* _dropdownAni = nullptr;
    // The drop-down button stands beside the table, not in it, so the table's fade leaves it to raise a lowered
    // table; it keeps this place of the table's (its local position there, and its arrow's).
    engine::Ref<engine::GameObject> _dropObj;
    engine::Vector3 _dropLocalPos;
    engine::Vector3 _dropArrowLocalPos;
    engine::Animation* _resultAni = nullptr;
    CARD_PARENT_POS _currentCardParentPos = CARD_PARENT_POS::UP;
    engine::TaskHandle _upDownProc;
    engine::TaskHandle _upIngameCardPosProc;
    bool _canClickDropdownBtn = false;
    bool _isTutorialPopupOn = false;
    // Lobby and overlay hooks of the slides (the tower view's lower edge, the labels); unset ones do nothing.
    struct TableHooks {
        std::function<void(engine::Vector3 edge, bool now, float seconds)> screenViewChange;
        std::function<void(bool on)> tapToPlay;
        std::function<void(bool isMatch)> startAfterSlide;
        std::function<engine::Transform*()> cardDownPos;
    };
    TableHooks _tableHooks;

    // ---- Read-only views of the table ----
    const klondike::Table& Table() const { return _table; }
    std::vector<MOVE_INFO> MoveInfoStack() const;
    const std::vector<klondike::MoveRecord>& MoveRecords() const { return _records; }
    const std::vector<RETRY_INFO>& RetryCardInfo() const { return _reTryCardInfo; }
    const std::vector<int>& IsMoveOneMoreCard() const { return _isMoveOneMoreCard; }
    std::array<int, 7> CardLineCount() const;
    int ComboCardCount() const { return static_cast<int>(_comboCardList.size()); }
    const std::optional<Firebase_Game_Data>& PendingGameLog() const { return _firebaseGameData; }
    const std::optional<Firebase_Game_Start_Log>& LastStartLog() const { return _lastStartLog; }
    std::size_t OneDealsLeft() const { return _oneCompleteDeckList.size(); }
    std::size_t ThreeDealsLeft() const { return _threeCompleteDeckList.size(); }

    // ---- Fields read and set by the match flow and the card objects ----
    bool _isInGame = false;
    bool _isCardProcessing = false;
    bool _isCardShuffle = false;
    bool _canAppearCard = true;
    bool _canAutoCheckClick = true;
    bool _gameClear = false;
    bool _isAutoCompleteYes = false;
    bool _isAutoCompleteBtnOn = false;
    int _appearThreeCardCount = 0;
    int _canUndoCount = 0;
    int _isCardPushPullCount = 0;
    int _autoCompleteCount = 0;
    int _moveCount = 0;
    int _clickShuffleCount = 0;
    int _clickCardIndex = -1;
    int _currentClickCardIndex = 0;
    bool _isHIntPlay = false;
    bool _isRestart = false;
    bool _isRetry = false;
    bool _isReleaseAllCombo = false;
    bool _isMagicProc = false;
    int useHintCount = 0;
    int useUndoCount = 0;
    int useShuffleCount = 0;
    int useMagicCount = 0;
    int showBearCount = 0;
    int64_t _gameStartTime = 0;
    int tutorialIndex = 0;
    int _firstCardEventCount = 0;
    int _checkGameCountForFullBanner = 0;
    int _currentTableId = 0;
    int _preCardDeckKind = 0;
    bool _isCoinDoubleBonus = false;
    bool _isResManagerBonous = false;
    bool _isLuckyBonus = false;
    int _luckyBonusCount = 0;
    LUCKY_CARD_ITEM _luckyBonusKind = LUCKY_CARD_ITEM::None;
    bool _isWeekendEventValidate = false;
    bool IsFlyingGoldCardPlay = false;
    int getGoldCardCount = 0;
    bool _tutorialComboCard = false;
    // The pulse the guided match's combo target plays ("TutorialComboAni" of the table); null without one.
    std::shared_ptr<const engine::AnimationClip> _tutorialComboAni;
    int _oneCardRandomIndex = 0;
    int _threeCardRandomIndex = 0;
    int _currentOneCardRandomIndex = 0;
    int _currentThreeCardRandomIndex = 0;
    int _oneCardGameNumber = 0;
    int _threeCardGameNumber = 0;
    int _gameNo = 0;
    std::string _gamePlayKey;
    std::optional<CompleteCardInfo> _preShuffleFirstCard;
    bool _directComplete = false;
    bool _directBgmComplete = false;
    int _directCompleteIndex = 0;
    int _directWholeCompleteIndex = 0;
    CARD_DIRECT _currentDirect = CARD_DIRECT::JUMP_DISAPPEAR;
    float _directMusicLength = 0;
    static constexpr int kCardDirectCount = 8;

    // ---- Start-of-match records, the interstitial and the developer entry points ----
    void SetAds(std::shared_ptr<ICardAds> ads);
    // Before every deal and retry: an interstitial when one is due, then the callback (at once when none is due).
    engine::FrameTask FullAdShow(std::function<void()> callback);
    // A stored undo record pushed onto the stack (a move counts unless auto-complete runs). Refused, with the stack
    // unchanged, unless it reads as this engine's record and the table takes it back, and then the older records.
    bool SetMoveInfo(const MOVE_INFO& info);
    bool SetMoveInfo(int index, int preIndex, int resultIndex, int depth, bool parentIsBack, int gameKindThreePreIndex,
                     int coin, CARD_STATUS status, CARD_POSITION position, CARD_LINE lineIndex, int preResultCount);
    void PurchaseUndo(int /*value*/) {}
    void PurchaseHint(bool /*value*/) {}
    void CheatComplete();
    void SetClearCard();
    bool CardCompletePossible() const;
    // The first card (lines bottom up, then the stock list) of that rank and the other colour than the suit; of
    // that rank and suit; of at least that rank and not in _changeIndex. -1 when none.
    int GetChangeCard_OneMinus(int cardNum, POOL_NAME poolName) const;
    int GetChangeCard_UpNumbe(int cardNum, POOL_NAME poolName) const;
    int GetChangeCard_UpNumber(int cardNum) const;
    void PullWasteCard(int wasteCardIndex);
    std::vector<int> _changeIndex;

    // ---- The match-card mini game (matchgame/CardManagerMatchGame.cpp) ----
    void SetMatchGameScene(std::shared_ptr<IMatchGameScene> scene);
    void SetMatchGameStoreData(const ExportCookStore& storeData) { _matchGameStoreData = storeData; }
    const std::optional<ExportCookStore>& MatchGameStoreData() const { return _matchGameStoreData; }
    void StartMatchGame();
    void MatchCardGameStart();
    void CheckFlyingCount() { ++_checkFlyingCount; }
    void CheckShowCount() { ++_checkShowCount; }
    void SetMatchHintCount() { ++_matchHintCount; }
    // A tap on a face-down card: records it as the first or second card of the pair and answers true, or refuses
    // it (two pending, their check running, the first card again).
    bool TapMatchCard(CMatchCard* card);
    // A tapped card has turned face up.
    void CheckCard(CMatchCard* card);
    bool IsGameOver() const { return true; }
    void CheckGameClear();
    void OpenResultPopup(MATCH_POPUP_KIND kind);
    void WinningCardWave(MATCH_POPUP_KIND kind);
    void ClearMatchCards();
    void ClickMatchHint();
    void RetryMatchGame();
    // "shop{0:00}_menu{1}" of a pair id's dish; empty when the id has none.
    std::string GetMatchMenuSprName(int index) const;
    void ClickEditorMatchHint();
    void CheckMatchCardHint();
    std::vector<CMatchCard*> _matchCardList;
    std::vector<std::array<CMatchCard*, 4>> _clearMatchCardList;
    std::vector<int> _idList;
    std::vector<int> _matchCardSprIndex;
    int _wholeMatchCardCount = 24;
    int _halfMatchCardCount = 12;
    int _currentCorrectAnswer = 0;
    int _finalCorrectAnswer = 12;
    CMatchCard* _first = nullptr;
    CMatchCard* _second = nullptr;
    // The pair check of _first and _second runs.
    bool _isPairChecking = false;
    bool _isMatchGameStart = false;
    int _checkFlyingCount = 0;
    int _checkShowCount = 0;
    int _matchHintCount = 0;
    int _matchGameHintCount = 0;
    std::vector<CMatchCard*> _matchHintList;
    engine::TaskHandle _waitMatchHintProc;
    engine::TaskHandle _winningCardWaveProc;
    engine::TaskHandle _matchDealProc;
    engine::TaskHandle _wrongCardProc;
    int _continueIndex = 0;
    engine::Transform* _matchCardFlyingPos = nullptr;
    CMatchCard* _hintOne = nullptr;
    CMatchCard* _hintTwo = nullptr;
    // Results opened in this game (a test reads how the game ended).
    std::vector<MATCH_POPUP_KIND> _matchResults;

private:
    engine::FrameTask SetMatchCard();
    engine::FrameTask WrongCard();
    engine::FrameTask CardWaveProc(MATCH_POPUP_KIND kind);
    engine::FrameTask WaitMatchHintProc(int count);
    engine::FrameTask RetryMatchProc();
    void OnMatchResultReply(MATCH_POPUP_KIND kind, int msg, int param);
    void CloseMatchGame(bool isClear);
    engine::Transform* MatchCenter();
    void SpendMatchHint();
    bool PairPending() const { return _first && _second; }
    std::shared_ptr<IMatchGameScene> _matchScene = std::make_shared<IMatchGameScene>();
    std::optional<ExportCookStore> _matchGameStoreData;

    GameMode PlayerMode() const;
    klondike::DrawMode TableMode() const;
    void ResetMatchState();
    void ChooseAndLayDeal();
    void LayDeal(const CompleteCardDeckList& deal, klondike::DrawMode mode);
    engine::FrameTask CardBotAppearProc(bool isRetry);
    // The deal in play: its task, and the deal that task left unfinished when the table went off mid-way (whether
    // it was a retry). Shared with the task's frame, which may be destroyed after this object.
    struct DealState {
        uint64_t serial = 0;
        std::optional<bool> owed;
    };
    std::shared_ptr<DealState> _deal = std::make_shared<DealState>();
    engine::TaskHandle _dealProc;
    void ForgetOwedDeal();
    void FinishDeal(bool isRetry);
    void AfterMove(const klondike::MoveRecord& record, bool autoCompleteCheck, bool isAuto);
    void Push(const klondike::MoveRecord& record);
    void ScoreToMatch();
    void OfferAutoComplete();
    engine::FrameTask GameClearProc();
    bool StepAutoComplete();
    void StopAutoComplete();
    void FinishByHand();
    float PlayCelebrationMusic();
    static bool TouchBeganThisFrame();
    engine::FrameTask WaitCompleteDirectCheck();
    engine::TaskHandle _waitDirectProc;
    engine::FrameTask NoMoreHintProc();
    bool ItemGate(bool isHint) const;
    bool SpendItem(ITEM_KIND kind);
    void PlayEFT(SoundClip clip) const;
    bool SaveMatch();
    void DeleteSavedMatch();
    bool Restore(const GameSaveData& record);
    void TakeBonusFlags();
    void CountAttributionPlay();
    // The daily missions of a deal; true when they changed.
    bool CountDealMissions();
    void CountItemMission(ITEM_KIND kind);
    void SendRetryAttribution();
    void SendNewGameAttribution();
    void StartFullAdShow(std::function<void()> callback);
    engine::FrameTask WastePullProc(int wasteCardIndex);

    std::shared_ptr<IMatchController> _stageManager = std::make_shared<IMatchController>();
    std::shared_ptr<ICardTableView> _view = std::make_shared<ICardTableView>();
    std::shared_ptr<ITutorial> _tutorialManager = std::make_shared<ITutorial>();
    std::shared_ptr<ICardPopups> _popups = std::make_shared<ICardPopups>();
    std::shared_ptr<ICardMatchSurroundings> _surroundings = std::make_shared<ICardMatchSurroundings>();

    klondike::Table _table;
    std::vector<klondike::MoveRecord> _records;  // the undo stack, newest last
    std::vector<int> _isMoveOneMoreCard{0};
    std::vector<RETRY_INFO> _reTryCardInfo;
    std::vector<klondike::NumberedDeal> _oneCompleteDeckList;
    std::vector<klondike::NumberedDeal> _threeCompleteDeckList;
    std::optional<CompleteCardDeckList> _tutorialDeck;
    std::vector<int> _comboCardList;
    std::array<bool, 52> _goldCardGain{};
    bool _wired = false;
    WeekendEvent _weekendEvent;
    std::optional<Firebase_Game_Data> _firebaseGameData;
    std::optional<Firebase_Game_Start_Log> _lastStartLog;
    std::shared_ptr<ICardAnalytics> _analytics = std::make_shared<ICardAnalytics>();
    engine::TaskHandle _gameClearProc;
    std::shared_ptr<ICardAds> _ads = std::make_shared<ICardAds>();
    engine::TaskHandle _fullAdShowProc;
    engine::FrameTask UpDownProc(CARD_PARENT_POS pos);
    engine::FrameTask UpIngameCardPosProc(bool isMatch);
    engine::FrameTask KsprAlphaProc(bool value);
    engine::FrameTask AllBackCardAlphaProc();
    engine::FrameTask MenuAlphaProc(bool value, float speed);
    engine::FrameTask UpDownTransformProc(bool isUp);
    // At once or in a slide; nothing while a slide runs.
    void MoveTableTo(CARD_PARENT_POS pos, bool isNow);
    void PlaceTableAt(CARD_PARENT_POS pos);
    void TableWentDown(bool now);
    void ViewEdgeFollowsSlide(engine::Vector3 localEnd);
    engine::TaskHandle _markerFadeProc;
};
