#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/saves/GameSaveData.h"
#include "data/tables/CardRecords.h"
#include "data/tables/DataRecords.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "engine/ui/input/UIInput.h"
#include "engine/ui/input/UITrigger.h"
#include "framework/core/CObject.h"

namespace engine {
class UISprite;
class UICollider;
class Animation;
struct AnimationClip;
class GameObject;
class Transform;
}  // namespace engine
namespace klondike {
struct MoveRecord;
}
class CardBasePos;
class CardManager;
class IMatchController;

// One playing card on the table: a pooled object that shows a card of the equipped deck and takes the player's
// press, drag and drop. The rules core's table says where a card lies; the card mirrors it (place, face, line,
// the card it lies on and the one lying on it) so that drawing, dragging and the animations can follow the
// links. A tableau stack is a chain of transforms: the cards lying on a card are children of its transform and
// move with it.
//
// The view (CardTableView) lays cards where the table says, at once or by the animations; the input here asks
// the card engine to apply a drop (CardManager::DropCard), a tap-to-move or a draw and never changes a pile by
// itself.
class CCard : public CObject, public engine::IPointerHandler, public engine::ITriggerHandler {
public:
    CCard();
    ~CCard() override;

    // ---- Constants ----
    static constexpr int CARD_UP_DEPTH = 500;
    static constexpr int _DEFAULTDEPTH = 1;
    static constexpr int kBaseDepth = 100;  // the bottom card of a tableau line
    static inline const engine::Vector3 _localScale{1, 1, 1};
    static inline const engine::Vector3 _childPosition{0, -35, 0};
    static inline const engine::Vector3 _childBackPosition{0, -15, 0};
    static inline const engine::Vector3 _forwardRot{0, 0, 0};
    static inline const engine::Vector3 _backRot{0, 180, 0};
    static constexpr std::string_view CARD = "Card";
    static constexpr std::string_view BOTBASE = "BotBase";
    static constexpr std::string_view UPBASE = "UpBase";
    static constexpr std::array<std::string_view, 2> _aniName{"CardShake", "ScalePop_vevevarezavuda"};
    // The name the guided match's combo target plays its highlight under.
    static constexpr std::string_view kTutorialComboAniName = "comboAni";
    // The squared world distance within which a drop candidate takes the card (0.2 units of the interface
    // camera).
    static constexpr float kDropReachSqr = 0.04f;

    // ---- CObject ----
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    using CObject::SetPosition;
    CObject* SetPosition(engine::Vector3 position, int index, int cardNum, POOL_NAME poolName) override;
    void SetSavedData(const SAVE_CARD_INFO& info);

    // ---- Skin ----
    void SetAtlas();
    std::string GetNumberSprName(int cardIndex, int cardNum) const;
    bool isTwoNumber() const;
    bool isDoubleFront() const;
    bool isAcard() const;
    bool isNoJQK() const;
    // Re-reads the deck's sprites onto the five sprites (also after an equip).
    void ApplySkin();

    // ---- Depth ----
    void SetDepth(int depth, bool calcChild);
    void FirstEventSetDepth(int depth);
    void OnAppearCardShuffleDepth();
    void OffAppearCardShuffleDepth();
    // The face shows by the depth of the back: over the face when down, under it when up.
    void ShowFace(bool faceUp);

    // ---- Links and status ----
    void SetActiveCard(bool value) { _isActiveCard = value; }
    void SetParent(CCard* card, bool setPos);
    void SetParent(CardBasePos* basePos, CARD_POSITION position, bool setPos);
    void UndoSetParent(CCard* card);
    void UndoSetParent(CardBasePos* basePos, CARD_POSITION position);
    void SetStartGameParent(CCard* card);
    void SetStartGameParent(CardBasePos* basePos);
    void SetChildCard(CCard* card) { _childCard = card; }
    void RemoveChild();
    void RemoveChild(bool isRotate);
    // The place and face of this card and of every card above it (the table has moved them already).
    void SetStatus(CARD_STATUS status, CARD_POSITION position, CARD_LINE cardLine, bool moveList, bool IsSetSelfStatus,
                   bool autoCompleteCheck, int preWasteIndex, int preParentIndex);
    // The place and face of this card alone.
    void SetStatus(CARD_STATUS status, CARD_POSITION position, bool moveList, bool checkCard, CARD_LINE cardline,
                   bool currentmagicPluse);
    void GetChildTreeAll(std::vector<CCard*>& list) const;
    std::vector<CCard*> GetChildTreeListAll() const;
    int GetCardCountInChildren(int count) const;
    int GetPreIndex() const;
    void SetClearCard();
    void InitRotation();
    // Drops every link (the view relinks all cards from the table).
    void ClearLinks();

    // ---- Properties ----
    bool IsGoldCardGin() const { return _isGoldCardGain; }
    void SetGoldCardGain(bool value) { _isGoldCardGain = value; }
    int ParentDepth() const;
    bool isParent() const { return _parentCard || _cardBasePos || _cardResultPos; }
    bool IsRed() const { return _poolName == POOL_NAME::DIAMOND || _poolName == POOL_NAME::HEART; }
    CCard* ParentCard() const { return _parentCard; }
    CCard* ChildCard() const { return _childCard; }
    CardBasePos* BasePos() const { return _cardBasePos; }
    CardBasePos* ResultPos() const { return _cardResultPos; }
    engine::Transform* PressTr() const { return _pressTr; }
    engine::Transform* CardTr() const { return _cardTr; }
    bool IsOnPress() const { return _isOnPress; }
    bool IsOnDrag() const { return _isOnDrag; }
    bool IsMovingBack() const { return _movdBackProc.IsRunning(); }

    // ---- Input (CCardInput.cpp) ----
    void OnPress(bool pressed) override;
    void OnDrag(engine::Vector2 delta) override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
    void Press();
    void Release(bool now);
    void Shake();
    // The highlight of the guided match's combo target: a clip added to the card's picture and played, and taken
    // away again with the card back at its own scale. True when the card plays it.
    bool PlayTutorialComboAni(const engine::AnimationClip& clip);
    void RemoveTutorialComboAni();
    bool IsTutorialComboAniPlaying() const;
    engine::FrameTask MoveBackProc();
    void NullTempCard(bool isNow, bool shadowCheck);
    void OffShadow(bool now);
    void ShadowEnd(bool offNow);
    void TutorialCheck();
    void CheckComboCard();
    // The combo marks a move of this card earns (a foundation reached, a card turned up, a waste card laid on the
    // tableau or a line emptied), each with where its badge shows (null: on the card); counted by CheckComboCard.
    void NoteMoveMarks(const klondike::MoveRecord& record, engine::Transform* markAt);
    void SetMoveResult(engine::Transform* t);
    void SetRotBack2Front(engine::Transform* t);
    void SetUpAnotherCard(engine::Transform* t);
    // Ends a press that lost its touch (a second touch, the match leaving play): back to where it was, at once.
    void CancelPress();

    // Animations (CCardAnimation.cpp, CCardUndo.cpp)
    // The animation helper declares the deal, flip, draw, automatic-move, combo-wait, undo and scripted-move
    // operations here. Contract with the view: an animation that ends a card's move leaves the card exactly where
    // CardTableView::PlaceCard puts it, and reports the end to CardManager (OnMoveAnimationEnd,
    // UpCountFirstEvent, UndoCompleteThree) as CardEngineSeams.h names.
    // The table has been laid where the rules put it before an animation starts: the card already hangs under its
    // final parent, so every flight runs in that parent's space from where the card was seen to its resting place.
    // The flip turns the inner "Card" object, so the cards lying on a turning card stay flat.
    struct Flight {
        engine::Vector3 end;             // the resting local position under the card's parent
        int landDepth = 1;               // the depth at the landing (the card and every card on it)
        bool depthChain = true;          // the depths of the cards lying on it follow
        float speed = 10;                // progress per second of the clock
        float spring = 4;                // spring strength
        bool smoothTime = true;          // the smoothed frame time (flights) or the plain one (automatic moves)
        int flyDepth = -1;               // the depth while flying, -1 to keep it
        int halfDepth = -1;              // the depth from half way on, -1 for none
        int flip = 0;                    // +1 turns the card face up on the way, -1 face down
        int delayFrames = 0;             // frames to wait before leaving
        float endDelay = 0;              // a pause of plain frame time after the landing, before the report
        int endFrames = 0;               // frames to wait after the landing, before the report
        engine::TaskHandle waitFor;      // a flip that must end before the card leaves (an undo onto a turned card)
        std::function<void()> onLanded;  // the engine's bookkeeping at the landing
        std::function<void()> onEnd;     // what the card engine is owed; sent exactly once (see AnimationEnd)
    };
    engine::TaskHandle StartFlight(Flight flight);
    engine::FrameTask FlightProc(Flight flight);
    // The flip: the inner card turns to 85 degrees and back in half_duration each way; at the turning point the
    // back goes over or under the face. A card switched off half way rests flat with the face its status says.
    engine::TaskHandle Flip(bool toFront);
    engine::FrameTask FlipProc(bool toFront);
    // The table was laid anew (deal, retry, restore): what earlier animations still owe is void.
    static void NewTableGeneration() { ++_tableGeneration; }
    static inline uint64_t _tableGeneration = 0;
    engine::TaskHandle _flightProc;
    engine::TaskHandle _flipProc;
    engine::TaskHandle _rotateProc;

    // Deal flight of a tableau card from the stock; reports CardManager::UpCountFirstEvent.
    engine::TaskHandle CardFirstEvent(engine::Vector3 end, int landDepth);
    // A face-down card that became free turns up; movable when the flip wait (1 / _rotSpeed s) ends.
    void RotateForward();
    engine::FrameTask RotateForwardProc();
    void AutoCompleteRotateForward();
    // One-card draw flight to waste slot 0; ends the draw (_canAppearCard, the processing flag).
    void CardAppearProc(bool isComplete, engine::Vector3 end, int landDepth);
    // Three-card draw flight of one card; the card for waste slot 0 (isTop) ends the draw.
    void CardAppearThree(engine::Vector3 end, int landDepth, bool isTop, float speed);
    // Back to the stock face down (recycle); the last card ends the recycle. A switched-off card is put there.
    void ResetCardAppear(int depth, bool isComplete, bool isLast, engine::Vector3 end);
    // A waste card shifts to another waste slot; counted in CardManager::_isCardPushPullCount while it runs.
    void MoveToAppearPoses(engine::Vector3 position, int index, std::function<void()> onComplete = {});
    // Automatic moves (tap-to-move, auto-complete): to an empty foundation slot, onto a card, a King to an empty
    // tableau slot. Each reports CardManager::OnMoveAnimationEnd.
    void MoveToResult(engine::Vector3 end, int landDepth, bool isComplete);
    void MoveToCard(engine::Vector3 end, int landDepth, bool isComplete, bool ontoFoundation);
    void MoveToBottom(engine::Vector3 end, bool isComplete);
    // The automatic move's flight; at its end the card looks for a combo unless it was the combo's target as it left.
    void FlyAutoMove(engine::Vector3 end, int landDepth, bool isComplete, bool wasComboTarget);
    // Combo target and wait.
    void SetIsComboCard(bool value);
    void StartComboWaitProc();
    engine::FrameTask GetComboProc();
    void SetIsComboCardComplete() { _isComboComplete = true; }
    // Gives the combo timer back to its pool, when one lies on the card.
    void OffComboTimer();
    void AutoComplete(engine::Vector3 end, int depth);

    // Undo animations (CCardUndo.cpp): the card flies back to where the table now puts it; each ends with
    // CardManager::UndoCompleteThree. `end` and `landDepth` are the resting place; waitFor is the flip of a
    // parent turned face down again.
    void UndoCard(UNDO_KIND kind, const klondike::MoveRecord& info, engine::Vector3 end, int landDepth,
                  engine::TaskHandle waitFor);
    // Scripted moves of the magic item (CCardMagic.cpp).
    // A card left behind slides to its resting place: onto the card it lies on (the offset of that card's face)
    // or onto its tableau slot.
    void MoveCard(std::function<void(CCard*)> onComplete);
    void MoveCardUndo(std::function<void(CCard*)> onComplete, engine::Vector3 localPos);
    void ScaleUp(float duration, bool restoreScale);
    void ScaleRestore();
    engine::Tween TransLocalMoveBase(engine::Vector3 move, float duration, std::function<void(CCard*)> onComplete,
                                     bool isScale);
    void TransLocalMove(engine::Vector3 move, float duration, std::function<void(CCard*)> onComplete, bool isScale,
                        bool isTrail);
    engine::Tween BaseTransMove(engine::Vector3 move, float duration, std::function<void(CCard*)> onComplete,
                                bool isScale);
    void TransMove(engine::Vector3 move, float duration, std::function<void(CCard*)> onComplete, bool isScale,
                   bool isTrail);
    // The flight over the dimmed table to the screen's centre, the pop there, and back under the card's parent.
    // onComplete is called once the card is back (not when the flight is cut short).
    void FlyingCard(std::function<void()> onComplete);
    engine::FrameTask FlyingCardProc(std::function<void()> onComplete);
    void SetCardFrontTween(CARD_STATUS is_front, float duration, float delay, std::function<void()> onComplete);
    void SetFrontTween(CARD_STATUS is_front, float duration, float delay, std::function<void()> onComplete) {
        SetCardFrontTween(is_front, duration, delay, std::move(onComplete));
    }
    engine::FrameTask FrontTweenProc(CARD_STATUS is_front, std::function<void()> onComplete);
    engine::TaskHandle _flyingCardProc;

    // ---- Fields (the game's names; the view and the animations read and set them) ----
    POOL_NAME _poolName = POOL_NAME::SPADE;
    engine::Color _numSprStartColor{1, 1, 1, 1};
    engine::Vector3 _moveDelta;
    engine::UISprite* _numberSpr = nullptr;
    engine::UISprite* _numberSpr2 = nullptr;
    engine::UISprite* _cardSpr = nullptr;
    engine::UISprite* _frontSpr = nullptr;
    engine::UISprite* _backSpr = nullptr;
    engine::UICollider* _collider = nullptr;
    CARD_STATUS _status = CARD_STATUS::BACK;
    CARD_POSITION _position = CARD_POSITION::RESULT;
    CARD_LINE _cardLine = CARD_LINE::NONE;
    CCard* _parentCard = nullptr;
    CCard* _childCard = nullptr;
    CardBasePos* _cardBasePos = nullptr;
    CardBasePos* _cardResultPos = nullptr;
    int _index = 0;
    int _depth = 1;
    int _cardNum = -1;
    CCard* _currentParentCard = nullptr;
    CCard* _checkTriggerCard = nullptr;
    CardBasePos* _checkBasePos = nullptr;
    CardBasePos* _checkResultBasePos = nullptr;
    engine::Transform* _cardTr = nullptr;
    bool _isGoldCardGain = false;
    engine::Vector3 _prePosition;
    int _preDepth = 1;
    std::string _sb;
    bool _isActiveCard = false;
    bool _isOnDrag = false;
    float _speed = 4;
    float _spring = 4;
    float _rotSpeed = 15;
    float _startSpeed = 8;
    float _startSpring = 4;
    engine::TaskHandle _movdBackProc;
    engine::Transform* _pressTr = nullptr;
    engine::GameObject* _cardSprObject = nullptr;
    engine::Animation* _ani = nullptr;
    float _smoothDeltaTime = 0;
    bool _isOnPress = false;
    engine::Vector3 _start;
    engine::Vector3 _end;
    engine::Ref<CObject> _shadow;
    // The combo timer lying on the card while it is the combo target, and the star it sent when it made it.
    engine::Ref<CObject> _comboCard;
    engine::Ref<CObject> _comboStar;
    bool _isComboCard = false;
    bool _rotBack2FrontCheck = false;
    engine::Transform* _rotBack2FrontTransform = nullptr;
    bool _isMoveResultCheck = false;
    engine::Transform* isMoveResultTransform = nullptr;
    bool _isUptoAnotherCardCheck = false;
    engine::Transform* isUptoAnotherCardTransform = nullptr;
    engine::TaskHandle _getComboProc;
    int _currentCardId = 0;
    int _currentCardNumIndex = 0;
    engine::Vector3 _numberPos;
    engine::Vector3 _underNumberPos;
    engine::Vector3 _numberTenPos;
    engine::Vector3 _underNumberTenPos;
    Dimension _numberDimension;
    bool _isTwoNumber = false;
    bool _isDoubleFront = false;
    bool _isNoJQK = false;
    bool _isAcard = false;
    int _resultPosCount = 0;
    engine::TaskHandle _pressProc;
    engine::TaskHandle _releaseProc;
    float _pressSpeed = 15;
    float _releaseSpeed = 15;
    float _moveEndDelay = 0.08f;
    engine::Vector3 _shuffleStart;
    bool _isShuffleMoveComplete = false;
    bool _isComboComplete = false;
    float half_duration = 0.05f;

    static CardManager* _cardManager;

private:
    void BindTree();
    void SetSpriteDepths(int depth, bool backOnTop);
    // The player's equipped deck: its art, its rank sprites and their layout.
    void TakeEquippedDeck();
    void ApplyRankLayout();
    void SetNumberSprite();
    bool InputGate() const;
    void StartPress();
    void FinishRelease();
    void TestContact(CCard& target);
    void AfterDrop(const klondike::MoveRecord& record, engine::Transform* markAt);
    engine::FrameTask PressProc(engine::Transform* tr, engine::Vector3 from, engine::Vector3 to);
    engine::Vector3 PointerWorld() const;
    void ForgetDropCandidates();
    int _pressTouch = -1;
    // Every contact accepted during this drag. Several slots or cards can be entered in one frame, and a card
    // passes over others on its way: the release takes the one nearest to where the card is let go, not the one
    // reported last.
    std::vector<CCard*> _parentCandidates;
    std::vector<CardBasePos*> _lineSlotCandidates;
    std::vector<CardBasePos*> _foundationSlotCandidates;
};
