/*
 * Runs the guided first match as one task that walks the tutorial table: each step types its words
 * into the bubble, then waits for a tap or for a card move. Init fills the move lists and starts
 * TutorialProc. ArmMove opens the move at _tutorialCardIndex, CheckTutorial marks it done, the
 * waits notice that through ArmedMoveDone, and EndMoveStep clears up and goes on to the next
 * index. The run ends in FinishTutorial after the last step or in EndBySkip on the player's wish;
 * both store the tutorial index, save, and hand the table back through TutorialEnd.
 */
#include "match/tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include "cards/CCard.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportRecords.h"
#include "data/user/UserPlayData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/CObject.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/PoolName.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/hud/BotUI.h"
#include "match/hud/TopUI.h"

namespace {

using TPK = TUTORIAL_POS_KIND;

// The eight moves of the tutorial deal: the card to move and its target.
struct Move {
    // In ArmMove the target's kind decides which of its fields count: CARD goes by name and
    // number, A and BASE by the line alone.
    TutorialCard card, target;
};
// Listed in order of play, since _tutorialCardIndex walks them from 0. The seventh entry has a
// target of kind NONE, so that move gets the finger but no ghost.
const Move kMoves[TutorialManager::kMoveCount] = {
    {{POOL_NAME::HEART, 12, TPK::NONE, 0}, {POOL_NAME::SPADE, 13, TPK::CARD, 0}},
    {{POOL_NAME::CLOVER, 11, TPK::NONE, 0}, {POOL_NAME::HEART, 12, TPK::CARD, 0}},
    {{POOL_NAME::DIAMOND, 10, TPK::NONE, 0}, {POOL_NAME::CLOVER, 11, TPK::CARD, 0}},
    {{POOL_NAME::SPADE, 13, TPK::NONE, 0}, {POOL_NAME::CLOVER, 11, TPK::BASE, 0}},
    {{POOL_NAME::DIAMOND, 1, TPK::NONE, 0}, {POOL_NAME::DIAMOND, 1, TPK::A, 0}},
    {{POOL_NAME::CLOVER, 1, TPK::NONE, 0}, {POOL_NAME::DIAMOND, 1, TPK::A, 1}},
    {{POOL_NAME::SPADE, 9, TPK::NONE, 0}, {POOL_NAME::DIAMOND, 1, TPK::NONE, 1}},
    {{POOL_NAME::SPADE, 9, TPK::NONE, 0}, {POOL_NAME::DIAMOND, 10, TPK::CARD, 0}},
};

constexpr float kKingLift = 0.05f;

// Both the item step and the skip take their count from here, so they hand out the same number:
// the remote value, or 5 without the remote manager.
int FirstItemCount() {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    return remote ? remote->_firstItemCount : 5;
}

}  // namespace

TutorialManager* TutorialManager::Existing() {
    // The known path is tried first and a search by type is the fallback, so a layer placed
    // elsewhere is still found. Null when neither finds one.
    engine::GameObject* object = engine::GameObject::Find("UI Root/CardParent/" + std::string(kObjectName));
    TutorialManager* found = object ? object->GetComponent<TutorialManager>() : nullptr;
    return found ? found : engine::FindObjectOfType<TutorialManager>();
}

std::span<const engine::HandlerEntry> TutorialManager::Handlers() const {
    // Static because the returned span only points at the table, which must outlive the call.
    static const engine::HandlerEntry handlers[] = {VT_HANDLER(TutorialManager, SkipTutorial),
                                                    VT_HANDLER(TutorialManager, ClickBubble)};
    return handlers;
}

void TutorialManager::Awake() {
    // A child that is not found leaves its pointer null, which is why the methods below test a
    // part before they use it.
    _popupTr = BindChild("Popup");
    _popup = _popupTr ? &_popupTr->gameObject() : nullptr;
    _bubbleTr = BindChild("Popup/Bubble");
    _bubbleAni = Bind<engine::Animation>("Popup/Bubble");
    _message = Bind<engine::UILabel>("Popup/Bubble/Label");
    engine::Transform* next = BindChild("Popup/Bubble/Next");
    _nextObj = next ? &next->gameObject() : nullptr;
    engine::Transform* skip = BindChild("Popup/Bubble/Skip");
    _skipObj = skip ? &skip->gameObject() : nullptr;
    _skipWidget = Bind<engine::UIWidget>("Popup/Bubble/Skip");
    _fingerTr = BindChild("Popup/Finger");
    _fingerSpr = Bind<engine::UISprite>("Popup/Finger/FingerSpr");
    _fingerAni = Bind<engine::Animation>("Popup/Finger/FingerSpr");
    _fingerCircle = Bind<engine::UISprite>("Popup/Finger/Sprite");
    _fingerCircleAni = Bind<engine::Animation>("Popup/Finger/Sprite");
    _dotRoundTr = BindChild("Popup/DotRoundPanel/Dot");
    _dotRoundSpr = Bind<engine::UISprite>("Popup/DotRoundPanel/Dot");
    _dotRoundAni = Bind<engine::Animation>("Popup/DotRoundPanel/Dot");
    _chefAnimator = Bind<engine::Animator>("Popup/Character/Root");
    engine::Transform* chef = BindChild("Popup/Character");
    _chef = chef ? &chef->gameObject() : nullptr;
    _bg = Bind<engine::UISprite>("Popup/BG");
    _skipLabel = Bind<engine::UILabel>("Popup/Bubble/Skip/Label");

    // The parts start hidden one by one, so when Init shows the popup again only those a step
    // turns on appear.
    if (_nextObj) _nextObj->SetActive(false);
    if (_skipObj) _skipObj->SetActive(false);
    if (_fingerSpr) _fingerSpr->gameObject().SetActive(false);
    if (_fingerCircle) _fingerCircle->gameObject().SetActive(false);
    if (_dotRoundSpr) _dotRoundSpr->gameObject().SetActive(false);
    SetTalking(false);
    _stageManager = engine::FindObjectOfType<StageManager>();
    if (_popup) _popup->SetActive(false);
}

// The tutorial's object may awake before the match controller's: the controller is looked for again until found.
StageManager* TutorialManager::Stage() const {
    if (!_stageManager) _stageManager = engine::FindObjectOfType<StageManager>();
    return _stageManager.Get();
}

CardManager* TutorialManager::Cards() const {
    // The match's own card manager comes first; the global one serves while the stage is not found
    // or has none. The result can still be null.
    if (StageManager* stage = Stage(); stage && stage->Cards()) return stage->Cards();
    return CardManager::Existing();
}

// ---------------------------------------------------------------------------------------------------------------
// The first match.

void TutorialManager::Init() {
    // The fourth highlight place follows the top bar, so it is read afresh at each start.
    if (TopUI* top = TopUI::Instance()) _dotRoundPosition[3] = top->_comboMPosition() - engine::Vector3{0.03f, 0, 0};
    _isTutorialOn = true;
    _tutorialCardIndex = 0;
    // The three lists are filled side by side, so one index gives a move's card, its target and
    // its done mark. Clearing them first lets Init run again.
    _tutorialCardList.clear();
    _tutorialDescCardList.clear();
    _tutorialCardCheck.clear();
    for (const Move& m : kMoves) {
        _tutorialCardList.push_back(m.card);
        _tutorialDescCardList.push_back(m.target);
        _tutorialCardCheck.push_back(false);
    }
    if (_popup) _popup->SetActive(true);
    const DataManager* data = DataManager::Existing();
    // The table gives the highest category, counted from 0: a maximum of 4 makes 5 categories.
    // Without the data the count is 1, that category has no steps, and TutorialProc goes straight
    // to FinishTutorial.
    _tutorialCount = (data ? data->MaxTutorialCategory() : 0) + 1;
    _currentTutorialCount = 0;
    // Tasks of an earlier run are stopped first, or two of them would drive the same bubble and
    // the same move.
    _tutorialProc.Stop();
    _armProc.Stop();
    _armedMove = -1;
    _awaitingMove = false;
    _tutorialProc = StartTask(TutorialProc());
}

TutorialCard TutorialManager::CurrentMoveCard() const {
    // After the eighth move the index is 8, past the end, and the answer is an empty card.
    if (_tutorialCardIndex < 0 || _tutorialCardIndex >= static_cast<int>(_tutorialCardList.size())) return {};
    return _tutorialCardList[_tutorialCardIndex];
}

void TutorialManager::CheckTutorial() {
    if (_tutorialCardIndex < 0 || _tutorialCardIndex >= static_cast<int>(_tutorialCardCheck.size())) return;
    // Marks the move at the current index whether or not it is open yet; ArmedMoveDone reports it
    // only once the move is armed.
    _tutorialCardCheck[_tutorialCardIndex] = true;
}

bool TutorialManager::StepRunning() const {
    return _tutorialProc.IsRunning();
}

// A move is open to the player once its step's words are out, and already from the start of the talk step that
// comes just before it (the chef says what to move, the player moves it). A move made on the talk step ends that
// step, and its own step, having nothing left to ask, passes without a word.
engine::FrameTask TutorialManager::TutorialProc() {
    DataManager* data = DataManager::Existing();
    bool moveMadeEarly = false;
    for (int c = 0; c < _tutorialCount; ++c) {
        _currentTutorialCount = c;
        const int steps = data ? data->GetTutorialCategoryIdCount(c) : 0;
        for (int i = 0; i < steps; ++i) {
            const ExportTutorial* info = data->GetTutorialInfo(c, i);
            // A row that is missing from the table runs as a default step and is not skipped.
            const ExportTutorial step = info ? *info : ExportTutorial{};
            const bool moveStep = step.playable == 1;
            // The move was already made on the talk step before, where EndMoveStep has advanced
            // the index. Running this step would ask for the following move too early, so it only
            // does its EndStep.
            if (moveStep && moveMadeEarly) {
                moveMadeEarly = false;
                EndStep(c, i);
                co_await engine::NextFrame{};
                continue;
            }
            // Looks ahead inside the category only: the last step of a category never counts as
            // leading to a move.
            const ExportTutorial* next = i + 1 < steps ? data->GetTutorialInfo(c, i + 1) : nullptr;
            const bool leadsToMove = !moveStep && next && next->playable == 1;
            _isSkip = false;
            _isBubbleClick = _canBubbleClick = false;
            // A talk step before a move opens that move while its words still type, as soon as the
            // table rests. Other steps lock the cards, except a move step whose move is already
            // open: locking there would shut it under the player's hand.
            if (leadsToMove) {
                _armProc.Stop();
                _armProc = StartTask(ArmWhenSettled());
            } else if (CardManager* cards = Cards(); cards && !(moveStep && _armedMove == _tutorialCardIndex))
                cards->SetCardProcessing(true);
            const std::string text = data->GetTutorialDesc(c, i);
            if (_message) _message->SetText("");
            SetTalking(true);
            if (_bubbleAni) _bubbleAni->Play();
            co_await TextAnimation(text);
            // Only rounds 0 to 3 have a highlight place; any other value means none. A move
            // already made needs no highlight either.
            if (step.round >= 0 && step.round < 4 && !ArmedMoveDone()) ShowHighlight(step.round);

            if (moveStep) {
                // If the talk step was tapped away before the table settled, this ends that wait
                // and opens the move at once.
                ArmMove();
                // Both values count from the bubble's right edge: the button is 106 wide and ends
                // 17 inside it. On a talk step it keeps that width but ends 139 inside, to the
                // left of the Next arrow.
                PlaceSkip(-123, -17);
                _awaitingMove = true;
                while (!ArmedMoveDone()) co_await engine::NextFrame{};
                EndMoveStep();
            } else {
                if (!ArmedMoveDone()) co_await engine::NextFrame{};
                if (step.item == 1) co_await GrantStartingItems();
                if (!(leadsToMove && ArmedMoveDone())) {
                    if (_nextObj) _nextObj->SetActive(true);
                    PlaceSkip(-245, -139);
                    // Only now can a tap leave the step. A tap during the typing merely completes
                    // the words, so a single tap never does both.
                    _canBubbleClick = true;
                    _isBubbleClick = false;
                    while (!_isBubbleClick && !(leadsToMove && ArmedMoveDone())) co_await engine::NextFrame{};
                    _canBubbleClick = false;
                }
                if (step.item == 1)
                    if (BotUI* bar = BotUI::Instance()) bar->AllItemAni(false);
                if (_nextObj) _nextObj->SetActive(false);
                if (_skipObj) _skipObj->SetActive(false);
                // The player moved instead of tapping. The move is closed here and its own step,
                // next in the table, is told to pass; after a plain tap the open move simply
                // carries over to that step.
                if (leadsToMove && ArmedMoveDone()) {
                    EndMoveStep();
                    moveMadeEarly = true;
                }
            }
            EndStep(c, i);
            co_await engine::NextFrame{};
        }
    }
    FinishTutorial();
}

engine::FrameTask TutorialManager::WaitBubbleTap() {
    // The caller must have set _canBubbleClick, because ClickBubble raises this flag only then.
    _isBubbleClick = false;
    while (!_isBubbleClick) co_await engine::NextFrame{};
}

// The table first comes to rest: the last move's cards land and the card they uncovered turns over. A card
// offered while the table still moves would refuse the player's press, which reads as the prompt ignoring them.
bool TutorialManager::TableSettled() const {
    const CardManager* cards = Cards();
    if (!cards || !CardManager::_canCardClick || !cards->_canAutoCheckClick || cards->_clickCardIndex != -1)
        return false;
    const int m = _tutorialCardIndex;
    // With no move left there is no card to wait for, so the table counts as settled.
    if (m < 0 || m >= static_cast<int>(_tutorialCardList.size())) return true;
    const CCard* card = cards->GetTutorialCardPos(_tutorialCardList[m]._poolName, _tutorialCardList[m]._cardNum);
    // A card that cannot be found also counts as settled, otherwise ArmWhenSettled would wait for
    // it without end.
    return !card || card->_isActiveCard || card->_position == CARD_POSITION::TOP;
}

engine::FrameTask TutorialManager::ArmWhenSettled() {
    while (!TableSettled()) co_await engine::NextFrame{};
    ArmMove();
}

bool TutorialManager::ArmedMoveDone() const {
    return _armedMove >= 0 && _armedMove < static_cast<int>(_tutorialCardCheck.size()) &&
           _tutorialCardCheck[_armedMove];
}

// Opens the current move to the player once: its card may be pressed, the finger points at it and the ghost
// shows the way. A talk step that opened it leaves it open for the move's own step.
void TutorialManager::ArmMove() {
    _armProc.Stop();
    CardManager* cards = Cards();
    // Comes before the early returns, so the cards are unlocked even when the move is already open
    // or none is left.
    if (cards) cards->SetCardProcessing(false);
    const int m = _tutorialCardIndex;
    if (m == _armedMove) return;
    if (!cards || m < 0 || m >= static_cast<int>(_tutorialCardList.size())) return;
    _armedMove = m;
    const TutorialCard& card = _tutorialCardList[m];
    const TutorialCard& target = _tutorialDescCardList[m];
    CCard* start = cards->GetTutorialCardPos(card._poolName, card._cardNum);
    _startCard = start;
    _startPos = start ? start->transform().position() : engine::Vector3{};
    isHintCardOn = false;
    _endCard = nullptr;
    // Every kind but NONE gives an end position and turns the ghost on. CARD takes the place where
    // the target card lies at this moment, so the table should be at rest by now.
    switch (target._posKind) {
        case TPK::A:
            _endPos = cards->GetAPos(target._lineNum);
            isHintCardOn = true;
            break;
        case TPK::BASE:
            _endPos = cards->GetBasePos(target._lineNum);
            isHintCardOn = true;
            break;
        case TPK::CARD: {
            CCard* end = cards->GetTutorialCardPos(target._poolName, target._cardNum);
            _endCard = end;
            _endPos = end ? end->transform().position() : engine::Vector3{};
            isHintCardOn = true;
            break;
        }
        case TPK::NONE:
            break;
    }
    if (isHintCardOn) {
        _playHintCardProc.Stop();
        _playHintCardProc = StartTask(PlayHintCard());
    }
    // The finger sits on the card itself, and 0.05 higher for a card numbered 13, as in the first
    // entry's target once it is moved in the fourth.
    const engine::Vector3 at = _startPos + engine::Vector3{0, card._cardNum == 13 ? kKingLift : 0, 0};
    if (_fingerTr) _fingerTr->SetPosition(at);
    for (auto [sprite, ani] : {std::pair{_fingerSpr, _fingerAni}, std::pair{_fingerCircle, _fingerCircleAni}}) {
        if (sprite) sprite->gameObject().SetActive(true);
        if (ani) ani->Play();
    }
    _canClickTutorialCard = true;
}

void TutorialManager::EndMoveStep() {
    _armProc.Stop();
    // Disarmed before the index advances, so ArmedMoveDone cannot report the finished move again.
    _armedMove = -1;
    _awaitingMove = false;
    if (_skipObj) _skipObj->SetActive(false);
    // Remembered before the flag is cleared, since the ghost object is switched off only if this
    // move had one.
    const bool ghostWasOn = isHintCardOn;
    isHintCardOn = false;
    _playHintCardProc.Stop();
    _playHintCardProc = {};
    if (ghostWasOn)
        if (CObject* ghost = _hintCard.Get()) ghost->ObjectOff();
    _hintCard = nullptr;
    _canClickTutorialCard = false;
    StopPointer();
    // The one place where the index advances during a run, once for each finished move.
    _tutorialCardIndex += 1;
}

void TutorialManager::EndStep(int category, int step) {
    StageManager* stage = Stage();
    // Counted from 0, this is the second step of the fifth category. The combo card loses its
    // animation and returns to normal scale here; a negative index means there is none.
    if (category == 4 && step == 1 && stage && stage->TutorialComboCard() >= 0) {
        CardManager* cards = Cards();
        const int index = stage->TutorialComboCard();
        if (cards && index < 52)
            if (CCard* card = cards->_wholeCardList[index]) {
                card->RemoveTutorialComboAni();
                card->transform().SetLocalScale({1, 1, 1});
            }
        stage->ClearTutorialComboCard();
    }
    HideHighlight();
}

engine::FrameTask TutorialManager::GrantStartingItems() {
    AppManager* app = AppManager::Existing();
    UserPlayData* play = app ? app->UserPlay() : nullptr;
    // The three items go into the record at once, with the mark that they were given, in one save: the guided
    // match runs again from its start after the app ended (its tutorial index is still 0), and it must find them
    // given, whatever the app saved of them meanwhile. The bar counts them up one per frame.
    if (app && play && !play->tutorialItemsGiven) {
        const int n = FirstItemCount();
        app->SetShuffleItem(n);
        app->SetHintItem(n);
        app->SetUndoItem(n);
        play->tutorialItemsGiven = true;
        app->UserInfoSave();
    }
    BotUI* bar = BotUI::Instance();
    if (bar) bar->SetLerpShuffle(0);
    co_await engine::NextFrame{};
    // The bar is fetched again after each wait, as it may have gone in the meantime.
    if ((bar = BotUI::Instance())) bar->SetLerpHint(0);
    co_await engine::NextFrame{};
    if ((bar = BotUI::Instance())) bar->SetLerpUndo(0);
    // Gives the counters a second before the items' animation starts; TutorialProc stops that
    // animation when the step ends.
    for (float waited = 0; waited < 1;) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    if ((bar = BotUI::Instance())) bar->AllItemAni(true);
}

void TutorialManager::FinishTutorial() {
    if (CardManager* cards = Cards()) cards->SetCardProcessing(false);
    if (_popup) _popup->SetActive(false);
    if (AppManager* app = AppManager::Existing()) {
        // The index is set before the save, so a finished tutorial is stored as finished.
        app->SetTutorialIndex();
        app->UserInfoSave();
    }
    // Cleared before TutorialEnd, so anything that call runs already finds the tutorial off.
    _isTutorialOn = false;
    if (CardManager* cards = Cards()) cards->TutorialEnd();
    _tutorialProc = {};
}

// ---------------------------------------------------------------------------------------------------------------
// The bubble's tap and the skip.

void TutorialManager::ClickBubble() {
    // TutorialProc clears this at the start of each step, so a tap shortens the words of the
    // current step only.
    _isSkip = true;
    if (_canBubbleClick) _isBubbleClick = true;
}

void TutorialManager::SkipTutorial() {
    if (_tutorialEndPopupOn) return;
    UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::OkCancel);
    if (!box) return;
    // Set only once the box exists: a failed push leaves the skip button usable, and while a box
    // is open a second press does nothing.
    _tutorialEndPopupOn = true;
    if (DataManager* data = DataManager::Existing()) {
        box->SetPopupTitle(data->GetGameText("notice"));
        box->SetPopupText(data->GetGameText("tutorialend"));
    }
    // The box may outlive the tutorial, so the callback holds a reference it can test instead of a
    // bare this.
    engine::Ref<TutorialManager> self(this);
    box->onPopupMessage = [self](UIPopupBase* popup) {
        // Read before the pop, after which the popup should not be touched.
        const bool ok = popup->popupParam.msg == UIPopupMsg::Ok;
        UIPopupBase::Pop(popup);
        TutorialManager* t = self.Get();
        if (!t) return;
        t->_tutorialEndPopupOn = false;
        if (ok) t->EndBySkip();
    };
}

void TutorialManager::EndBySkip() {
    // The tutorial keeps running behind the question, so it may have finished by the time OK is
    // pressed; then there is nothing left to end or to give.
    if (!_tutorialProc.IsRunning()) return;
    // Stopped first, so no step can bring back the finger, the highlight or the ghost while they
    // are being cleared.
    _tutorialProc.Stop();
    _tutorialProc = {};
    StopPointer();
    HideHighlight();
    StopGhost();
    if (CardManager* cards = Cards()) cards->SetCardProcessing(false);
    if (_popup) _popup->SetActive(false);
    AppManager* app = AppManager::Existing();
    UserPlayData* play = app ? app->UserPlay() : nullptr;
    // The starting items come once: a skip after the item step has handed them out (in this run or in one the
    // app did not live to finish) adds only the magic item that step does not give.
    const bool itemsGiven = play && play->tutorialItemsGiven;
    if (app) app->SetTutorialIndex();
    const int n = FirstItemCount();
    BotUI* bar = BotUI::Instance();
    // With a count of 5, a skip before the item step gives 5 of each of the three items and 5
    // magic; a skip after it leaves the three as the player has used them and sets only the magic.
    if (app && !itemsGiven) {
        app->SetShuffleItem(n);
        app->SetHintItem(n);
        app->SetUndoItem(n);
        if (play) play->tutorialItemsGiven = true;
    }
    if (app) app->SetMagicItem(n);
    if (bar) {
        bar->SetShuffle();
        bar->SetHint();
        bar->SetUndo();
        bar->SetMagic();
        // The skip may fall in the item step while its animation plays, so it is ended here.
        bar->AllItemAni(false);
    }
    // One save for the index, the items and the given mark together, so no stored state has one
    // without the others.
    if (app) app->UserInfoSave();
    if (_skipObj) _skipObj->SetActive(false);
    if (_nextObj) _nextObj->SetActive(false);
    _isTutorialOn = false;
    _canClickTutorialCard = false;
    // A talk step may still be waiting to open its move; left running, that task would arm it
    // after the tutorial is over.
    _armProc.Stop();
    _armedMove = -1;
    _awaitingMove = false;
    if (CardManager* cards = Cards()) cards->TutorialEnd();
}
