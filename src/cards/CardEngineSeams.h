#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cards/klondike/KlondikeTypes.h"
#include "data/tables/CardRecords.h"
#include "framework/sound/SoundClip.h"

class GameSaveData;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The four items of the bottom bar.
enum class ITEM_KIND : int { HINT = 0, UNDO = 1, SHUFFLE = 2, MAGIC = 3 };

// The eight celebration directions; the draw takes the first four.
enum class CARD_DIRECT : int {
    JUMP_DISAPPEAR = 0,
    RAIN_SHOWER = 1,
    ROT_CORNER = 2,
    BUTTERFLY = 3,
    FIREWORKS = 4,
    TRAIN_ROT = 5,
    SHOT = 6,
    SPEED = 7,
};

// What the card engine asks of the match controller (StageManager): the state, the live counters, the clock and
// the save permission. The default answers as a match controller that is always in GAMEPLAY and keeps its
// counters here, so the engine runs on its own in tests and tools.
class IMatchController {
public:
    virtual ~IMatchController() = default;
    // GAME_STATUS as its number (GAMEPLAY 4, CARD_DIRECT 6, RESULT 8, ...).
    virtual int GetGameStatus() const { return _status; }
    virtual void SetGameStatus(int status) { _status = status; }
    // The match coins mirror the table's score.
    virtual void SetGameCoin(int coin) { _coin = coin; }
    virtual int GetGameCoin() const { return _coin; }
    // A combo step; the card engine may be asked for a combo target from the fifth on.
    virtual void SetAddCombo() { ++_combo; }
    virtual void InitCombo(bool /*isGameClear*/) { _combo = 0; }
    virtual int Combo() const { return _combo; }
    virtual int ComboStar() const { return _comboStar; }
    // A combo target reached its foundation: one more combo star; and the top bar's star label once its star has
    // flown in.
    virtual void SetComboCountUp() { ++_comboStar; }
    virtual void GameComboCountUp() {}
    virtual float GameTime() const { return 0; }
    virtual void SetStartTime(float /*seconds*/) {}
    virtual void SetGameGiveUp(bool /*value*/) {}
    virtual void InitGameVariable() {}
    virtual void SetTutorialPopupFlag(bool /*value*/) {}
    // The counters of a suspended match: _coin, _gameTime, _comboRunCount, _combo, _comboStar.
    virtual void FillMatchCounters(GameSaveData& record) const;
    bool _canGameSave = false;

    static constexpr int kGAMESTART = 2;
    static constexpr int kCARDMOVING = 3;
    static constexpr int kGAMEPLAY = 4;
    static constexpr int kCARD_DIRECT = 6;
    static constexpr int kRESULT = 8;
    static constexpr int kLOBBY = 9;
    static constexpr int kMATCHGAMESTART = 11;
    static constexpr int kMATCHGAMEPLAY = 12;

private:
    int _status = kGAMEPLAY;
    int _coin = 0;
    int _combo = 0;
    int _comboStar = 0;
};

// What the card engine asks of the scene side of the table: the card objects (CCard) and their animations. Each
// call says what the table just did; the view plays it and reports the end through the CardManager operation
// named. The default plays nothing and ends at once, so a table without card objects is at rest after every
// call.
class ICardTableView {
public:
    virtual ~ICardTableView() = default;
    // The 52 cards were (re)laid out from the table: a deal, a retry (CardFirstEvent of the 28 tableau cards,
    // each reporting CardManager::UpCountFirstEvent) or a restore (placed at once).
    virtual bool PlaysDealAnimation() const { return false; }
    virtual void OnDealt(bool /*isRetry*/) {}
    virtual void OnRestored() {}
    // A move was applied; an animated one ends with CardManager::OnMoveAnimationEnd, a magic move with
    // CardManager::MagicComplete.
    virtual bool AnimatesMoves() const { return false; }
    virtual void OnMoveApplied(const klondike::MoveRecord& /*record*/, bool /*isAuto*/) {}
    // An undo was applied; each card undo animation ends with CardManager::UndoCompleteThree.
    virtual void OnUndoApplied(const klondike::MoveRecord& /*record*/) {}
    // The shuffle gave hidden cards new faces.
    virtual void OnShuffled() {}
    // The hint ghost from the card to its target; stopped when the hint is cleared.
    virtual void ShowHint(int /*card*/, klondike::Pile /*to*/) {}
    // A card's drawing depth for the undo records (the canonical one of a view without objects).
    virtual int CardDepth(int /*card*/) const { return 0; }
    // The per-card marks the engine reads: the gold-card chance taken, a combo target.
    virtual void SetIsComboCard(int /*card*/, bool /*value*/) {}
    // The guided match's combo target: the card plays the table's highlight clip.
    virtual void PlayTutorialComboAni(int /*card*/) {}
    virtual void FlyingGoldCard(int /*goldCardId*/, int /*card*/, bool /*isMagic*/) {}
    // The celebration over the 52 foundation cards: the win screen, then each card's animation, each reporting
    // CardManager::CheckDirectComplete once. False when it plays nothing; the engine then ends it at once.
    virtual bool StartCelebration(CARD_DIRECT /*direct*/) { return false; }
    // A tap skipped it: no further card starts, and reports still on their way are not counted.
    virtual void SkipCelebration() {}
    // It is over (played out or skipped): the win screen closes.
    virtual void EndCelebration() {}
    virtual void ReturnAllCards() {}
};

// What the card engine asks of the bars, the overlay, the streak gauge and the ad balloon around the table as it
// moves, changes its skin and ends a match. The default is a table without them: nothing to show, hide or stop.
class ICardMatchSurroundings {
public:
    virtual ~ICardMatchSurroundings() = default;
    // The bottom bar's in-game buttons and its button background hidden (BotUI::GameEndSwitchUI,
    // BotUI::SiwtchBtnBg(false)).
    virtual void HideBottomBarButtons() {}
    // The in-match ad balloon stops (AdsBalloon::Stop): no gift appears over the celebration.
    virtual void StopAdsBalloon() {}
    // The wins-in-a-row gauge shown where the table now stands, or hidden at once or by its clip
    // (UIWinningStreak::OnWinningStreakObj, OffWinningStreakObj); the gauge itself refuses to show over a lowered
    // table or for a streak below 2.
    virtual void OnWinningStreakObj() {}
    virtual void OffWinningStreakObj(bool /*now*/) {}
    // The table took a new skin: the bottom bar's buttons and the overlay's start prompt follow its colours
    // (BotUI::SwitchBtnBgColor, IngameUIController::SwitchTaptoPlayColor).
    virtual void SwitchBgColor() {}
    // The table went down under an event tower: the overlay offers the way back home
    // (IngameUIController::OnReturnToHome).
    virtual void OnReturnToHome() {}
    // The tower still has a restaurant to build (UIVellotide::IsExistNextRestaurant): an event tower's table is
    // only lowered and raised while it has; without a tower, none.
    virtual bool IsExistNextRestaurant() const { return false; }
    // The overlay's event gauge is filling and handing out its rewards (IngameUIController::_isPumpkinGraphProc):
    // under an event tower the table holds its slides until the gauge is done.
    virtual bool IsPumpkinGraphProc() const { return false; }
};

// The first-game tutorial (TutorialManager) as the card engine sees it.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual bool IsTutorialOn() const { return false; }
    // The tutorial's closing popup is up (_tutorialEndPopupOn): from then on the back key works again.
    virtual bool IsTutorialEndPopupOn() const { return false; }
    virtual void Init() {}
    // A card of that suit (POOL_NAME as its number) and rank may be pressed: while the guided match runs only the
    // card of the current move may, and only once the tutorial points at it.
    virtual bool AllowsCardPress(int /*poolName*/, int /*cardNum*/) const { return true; }
    // A move of that card completed (a drop, an automatic move, or its turn on the stock).
    virtual void OnCardMoved(int /*poolName*/, int /*cardNum*/) {}
};

// The message box, the shop and the sound effects of the card engine. The default opens nothing (an offer then
// waits for OkAutoComplete / NoAutoComplete) and plays through the sound service.
class ICardPopups {
public:
    virtual ~ICardPopups() = default;
    // The OK/Cancel box titled "notice" with the text key; the reply calls back (true for OK).
    virtual void AskOkCancel(std::string_view /*textKey*/, std::function<void(bool ok)> /*onReply*/) {}
    // The shop's item tab, opened from the game.
    virtual void OpenShopItems() {}
    virtual void PlayEFT(SoundClip clip);
    // The Ok box titled "notice" with the text key, {0} filled with arg; the reply calls back. Default: nothing opens.
    virtual void ShowNotice(std::string_view /*textKey*/, std::string /*arg*/, std::function<void()> /*onReply*/) {}
};

// The scene around the match-card mini game: its centre marker, the result popup and the bars and tower it
// refreshes. The default is a scene without those views: the table's own centre, and a result popup that the player
// closes at once (CLEAR answers Custom 0, FAIL Custom 1), so the game always comes back to the lobby.
class IMatchGameScene {
public:
    virtual ~IMatchGameScene() = default;
    // The board's centre (IngameUIController::CheckMatchCenter); null: the table's own "MatchCenter".
    virtual engine::Transform* CheckMatchCenter() { return nullptr; }
    // "ui_popup_matchresult" in the form of the kind, its back key off; the reply (UIPopupMsg as its number, and
    // the parameter) calls back once.
    virtual void OpenMatchResult(MATCH_POPUP_KIND kind, bool /*continueBtn*/,
                                 std::function<void(int msg, int param)> onReply) {
        if (onReply) onReply(2, kind == MATCH_POPUP_KIND::CLEAR ? 0 : 1);
    }
    virtual void SwitchMatchItemIcon(bool /*on*/) {}
    virtual void MenuPurchaseProcConfigBtnSwitch(bool /*on*/) {}
    virtual void GameEndSwitchUI() {}
    virtual void RefreshRibbon(bool /*animate*/) {}
    virtual void SetMatchHint() {}
    virtual void MatchHintIconAlpha(bool /*on*/) {}
};

// A guest figure of the tower lent to a screen of the card table as decoration (the win screen's guests): it stays
// parked in the guest state None and only its animation is driven. States are the guest's AnimationState numbers
// (Idle 0, Jump 2, Run 4, Dance 6).
class IGuestFigure {
public:
    virtual ~IGuestFigure() = default;
    virtual engine::GameObject& Object() = 0;
    virtual void SetGuestStateNone() = 0;
    virtual void SetAniState(int state) = 0;
    virtual void SetAniPlay(int state, float normalizedTime) = 0;
    virtual void SetSpeed(float speed) = 0;
    // The figure's drawing order among its neighbours, then where its lowest sprite lands in the screen's panel:
    // the table leaves its figures only a narrow band of depths between its cloth and its curtain.
    virtual void SetOrderDepth(int order, int spriteDepth) = 0;
};

// Makes the tower's guest figures for the screens of the card table. The tower registers one at start-up; a card
// table on its own has none, and its screens keep their own stand-ins.
class IGuestFigureFactory {
public:
    virtual ~IGuestFigureFactory() = default;
    // The figure of the guest template `res` as a child of parent, drawn on parent's layer and taking no taps; null
    // when there is no such template. It lives and dies with parent.
    virtual IGuestFigure* MakeGuestFigure(const std::string& res, engine::Transform& parent) = 0;
};

namespace GuestFigures {
IGuestFigureFactory* Factory();
// Null takes the tower's figures away again.
void SetFactory(std::shared_ptr<IGuestFigureFactory> factory);
}  // namespace GuestFigures
