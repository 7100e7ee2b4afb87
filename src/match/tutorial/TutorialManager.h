#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataRecords.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

class CardManager;
class CCard;
class CObject;
class StageManager;
class UIPopupBase;
namespace engine {
class Animation;
class Animator;
class GameObject;
class Transform;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

// What the ribbon tour needs of the tower, which lives above this room: the first restaurant's ribbon plate and
// the camera move onto it. The tower registers it; without it the tour has nothing to point at and ends at once.
class ITutorialRibbonTower {
public:
    virtual ~ITutorialRibbonTower() = default;
    // The tour is due: the first restaurant stands and its ribbon plate is open. Level: its ribbon level.
    virtual bool RibbonPlateOpen() const { return false; }
    virtual int RibbonLevel() const { return 0; }
    // The plate's object and its touch box, null when there is none.
    virtual engine::Transform* RibbonPlate() { return nullptr; }
    virtual void SetPlateTouch(bool /*on*/) {}
    // The plate's own camera drag, off while it is lifted out of the tower: a drag on it must not scroll the
    // tower from under it.
    virtual void SetCameraDrag(bool /*on*/) {}
    virtual void ZoomInOnFirstStore(float /*seconds*/) {}
    // Where a tower point shows on the interface layer (the interface camera's world point of its screen point).
    virtual engine::Vector3 TowerToInterface(engine::Vector3 world) const { return world; }
};

// The three guided tutorials: the first match on the tutorial deal, the backup tour and the ribbon tour. One
// component on "TutorialManager" beside the card table; its layer "Popup" holds the dimmer, the chef, the bubble,
// the pointer and the highlight box.
class TutorialManager : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "TutorialManager";
    static constexpr std::string_view kTemplate = "Prefab/TutorialManager";
    static constexpr int kMoveCount = 8;

    static TutorialManager* Existing();

    void Awake() override;
    std::span<const engine::HandlerEntry> Handlers() const override;

    // The first match.
    void Init();
    TutorialCard CurrentMoveCard() const;
    void CheckTutorial();
    void SkipTutorial();
    void ClickBubble();

    // The tours the lobby queue runs and awaits.
    engine::FrameTask TutorialBackupProc();
    engine::FrameTask TutorialRibbonProc();

    bool _isTutorialOn = false;
    bool _canClickTutorialCard = false;
    bool _tutorialEndPopupOn = false;

    // Read by tests and the screenshots: the step task runs, the current move, the layer and the bubble's text.
    bool StepRunning() const;
    int CurrentMoveIndex() const { return _tutorialCardIndex; }
    bool LayerShown() const;
    bool BubbleTappable() const { return _canBubbleClick; }
    // A move step shows its words whole and waits for its move (a talk step may have opened the move before).
    bool AwaitsMoveStep() const { return _awaitingMove; }
    // The demo card slides now.
    bool GhostSliding() const;
    bool SkipShown() const;
    std::string BubbleText() const;
    bool FingerShown() const;
    engine::Vector3 PointerPosition() const;
    bool GhostOn() const { return isHintCardOn; }
    bool HighlightShown() const;
    const engine::UISprite* Highlight() const { return _dotRoundSpr; }
    engine::Vector3 HighlightPosition() const;
    engine::Transform* Layer() const { return _popupTr; }

    // The tours' targets in the settings and sign-in popups; the account room names them. Null: that part of the
    // tour is passed over.
    using PopupPart = std::function<engine::Transform*(UIPopupBase&)>;
    static void SetBackupTargets(PopupPart dataSave, PopupPart autoSync);
    static void SetRibbonTower(std::shared_ptr<ITutorialRibbonTower> tower);
    static ITutorialRibbonTower& RibbonTower();

    static constexpr engine::Vector2 _dotRoundDimension[4] = {{694, 604}, {108, 150}, {422, 150}, {276, 64}};
    engine::Vector3 _dotRoundPosition[4] = {{-3, -205, 0}, {299, 158, 0}, {-148, 158, 0}, {151, 616, 0}};

private:
    engine::FrameTask TutorialProc();
    engine::FrameTask TextAnimation(std::string text);
    engine::FrameTask TextAnimationProc(std::string text);
    engine::FrameTask PlayHintCard();
    engine::FrameTask GrantStartingItems();
    engine::FrameTask WaitBubbleTap();
    engine::FrameTask TalkGroup(std::vector<std::string> texts, bool tapAfterLast,
                                std::function<void(std::size_t)> afterText);
    engine::FrameTask WaitOneShotClick(engine::Transform* button);
    void ArmMove();
    bool TableSettled() const;
    engine::FrameTask ArmWhenSettled();
    bool ArmedMoveDone() const;
    bool MoveCardHeld() const;
    void EndMoveStep();
    void EndStep(int category, int step);
    void FinishTutorial();
    void EndBySkip();
    void StopGhost();
    void ShowHighlight(int round);
    void KeepHighlightOnScreen(int round);
    void ShowHighlightAt(engine::Vector3 world, engine::Vector2 size);
    void HideHighlight();
    void PlaceSkip(float leftFromRight, float rightFromRight);
    // The skip button's width for the one the layout gives it: wider when its caption needs it.
    int SkipWidth(int laidOut);
    void SetTalking(bool talking);
    void SetFingerAnimation(bool enable, engine::Vector3 position);
    void SetCircleAnimation(bool enable, engine::Vector3 position);
    void StopPointer();
    void TourLayer(bool on, engine::Vector3 at);
    CardManager* Cards() const;
    StageManager* Stage() const;

    // Bound at awaking.
    engine::GameObject* _popup = nullptr;
    engine::Transform* _popupTr = nullptr;
    engine::Transform* _bubbleTr = nullptr;
    engine::Animation* _bubbleAni = nullptr;
    engine::UILabel* _message = nullptr;
    engine::GameObject* _nextObj = nullptr;
    engine::GameObject* _skipObj = nullptr;
    engine::UIWidget* _skipWidget = nullptr;
    engine::UILabel* _skipLabel = nullptr;
    engine::Transform* _fingerTr = nullptr;
    engine::UISprite* _fingerSpr = nullptr;
    engine::Animation* _fingerAni = nullptr;
    engine::UISprite* _fingerCircle = nullptr;
    engine::Animation* _fingerCircleAni = nullptr;
    engine::Transform* _dotRoundTr = nullptr;
    engine::UISprite* _dotRoundSpr = nullptr;
    engine::Animation* _dotRoundAni = nullptr;
    engine::Animator* _chefAnimator = nullptr;
    // The chef's talking flag of its animation controller.
    static constexpr std::string_view _chefAniParam = "talking";
    engine::GameObject* _chef = nullptr;
    engine::UISprite* _bg = nullptr;
    mutable engine::Ref<StageManager> _stageManager;

    std::vector<TutorialCard> _tutorialCardList, _tutorialDescCardList;
    std::vector<bool> _tutorialCardCheck;
    int _tutorialCardIndex = 0;
    int _tutorialCount = 0, _currentTutorialCount = 0;
    bool _isBubbleClick = false, _canBubbleClick = false, _isSkip = false;

    engine::Ref<CCard> _startCard, _endCard;
    engine::Ref<CObject> _hintCard;
    engine::Vector3 _startPos, _endPos;
    bool isHintCardOn = false;
    int _armedMove = -1;  // the move open to the player, -1 for none
    bool _awaitingMove = false;
    engine::TaskHandle _playHintCardProc;
    engine::TaskHandle _tutorialProc;
    engine::TaskHandle _armProc;
    int _layerDepth = 0;
    bool _tourAddedPanel = false;
};
