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
    TutorialCard card, target;
};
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

// The skip button keeps the width the bubble's layout gives it unless its caption needs more: then it grows to
// the caption and a margin on either side, up to a width that still leaves the bubble's text and arrow clear.
constexpr int kSkipMaxWidth = 200;
constexpr int kSkipCaptionMargin = 24;
constexpr int kSkipCaptionInset = 10;  // the caption's rectangle is this much narrower than the button

int FirstItemCount() {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    return remote ? remote->_firstItemCount : 5;
}

// The ghost of a suit: its hint pool (suit + 4); anything else takes the plain card pool.
POOL_NAME GhostPool(POOL_NAME suit) {
    const int value = static_cast<int>(suit);
    return value >= 2 && value <= 5 ? static_cast<POOL_NAME>(value + 4) : POOL_NAME::CARD;
}

bool IsMarkupAt(const std::string& text, std::size_t p, std::size_t& end) {
    if (text[p] != '[') return false;
    const std::size_t close = text.find(']', p);
    if (close == std::string::npos) return false;
    const std::string code = text.substr(p + 1, close - p - 1);
    const bool colour = code.size() == 6 && std::all_of(code.begin(), code.end(), ::isxdigit);
    const bool style = code == "-" || code == "b" || code == "/b" || code == "i" || code == "/i" || code == "u" ||
                       code == "/u" || code == "s" || code == "/s";
    if (!colour && !style) return false;
    end = close + 1;
    return true;
}

// The length of the UTF-8 character starting at p, so the typewriter never cuts one in half.
std::size_t CharLength(const std::string& text, std::size_t p) {
    const auto c = static_cast<unsigned char>(text[p]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, text.size() - p);
}

}  // namespace

TutorialManager* TutorialManager::Existing() {
    engine::GameObject* object = engine::GameObject::Find("UI Root/CardParent/" + std::string(kObjectName));
    TutorialManager* found = object ? object->GetComponent<TutorialManager>() : nullptr;
    return found ? found : engine::FindObjectOfType<TutorialManager>();
}

std::span<const engine::HandlerEntry> TutorialManager::Handlers() const {
    static const engine::HandlerEntry handlers[] = {VT_HANDLER(TutorialManager, SkipTutorial),
                                                    VT_HANDLER(TutorialManager, ClickBubble)};
    return handlers;
}

void TutorialManager::Awake() {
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
    if (StageManager* stage = Stage(); stage && stage->Cards()) return stage->Cards();
    return CardManager::Existing();
}

// ---------------------------------------------------------------------------------------------------------------
// The first match.

void TutorialManager::Init() {
    if (TopUI* top = TopUI::Instance()) _dotRoundPosition[3] = top->_comboMPosition() - engine::Vector3{0.03f, 0, 0};
    _isTutorialOn = true;
    _tutorialCardIndex = 0;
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
    _tutorialCount = (data ? data->MaxTutorialCategory() : 0) + 1;
    _currentTutorialCount = 0;
    _tutorialProc.Stop();
    _armProc.Stop();
    _armedMove = -1;
    _awaitingMove = false;
    _tutorialProc = StartTask(TutorialProc());
}

TutorialCard TutorialManager::CurrentMoveCard() const {
    if (_tutorialCardIndex < 0 || _tutorialCardIndex >= static_cast<int>(_tutorialCardList.size())) return {};
    return _tutorialCardList[_tutorialCardIndex];
}

void TutorialManager::CheckTutorial() {
    if (_tutorialCardIndex < 0 || _tutorialCardIndex >= static_cast<int>(_tutorialCardCheck.size())) return;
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
            const ExportTutorial step = info ? *info : ExportTutorial{};
            const bool moveStep = step.playable == 1;
            if (moveStep && moveMadeEarly) {
                moveMadeEarly = false;
                EndStep(c, i);
                co_await engine::NextFrame{};
                continue;
            }
            const ExportTutorial* next = i + 1 < steps ? data->GetTutorialInfo(c, i + 1) : nullptr;
            const bool leadsToMove = !moveStep && next && next->playable == 1;
            _isSkip = false;
            _isBubbleClick = _canBubbleClick = false;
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
            if (step.round >= 0 && step.round < 4 && !ArmedMoveDone()) ShowHighlight(step.round);

            if (moveStep) {
                ArmMove();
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
                    _canBubbleClick = true;
                    _isBubbleClick = false;
                    while (!_isBubbleClick && !(leadsToMove && ArmedMoveDone())) co_await engine::NextFrame{};
                    _canBubbleClick = false;
                }
                if (step.item == 1)
                    if (BotUI* bar = BotUI::Instance()) bar->AllItemAni(false);
                if (_nextObj) _nextObj->SetActive(false);
                if (_skipObj) _skipObj->SetActive(false);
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
    if (m < 0 || m >= static_cast<int>(_tutorialCardList.size())) return true;
    const CCard* card = cards->GetTutorialCardPos(_tutorialCardList[m]._poolName, _tutorialCardList[m]._cardNum);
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
    _armedMove = -1;
    _awaitingMove = false;
    if (_skipObj) _skipObj->SetActive(false);
    const bool ghostWasOn = isHintCardOn;
    isHintCardOn = false;
    _playHintCardProc.Stop();
    _playHintCardProc = {};
    if (ghostWasOn)
        if (CObject* ghost = _hintCard.Get()) ghost->ObjectOff();
    _hintCard = nullptr;
    _canClickTutorialCard = false;
    StopPointer();
    _tutorialCardIndex += 1;
}

void TutorialManager::EndStep(int category, int step) {
    StageManager* stage = Stage();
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
    if ((bar = BotUI::Instance())) bar->SetLerpHint(0);
    co_await engine::NextFrame{};
    if ((bar = BotUI::Instance())) bar->SetLerpUndo(0);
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
        app->SetTutorialIndex();
        app->UserInfoSave();
    }
    _isTutorialOn = false;
    if (CardManager* cards = Cards()) cards->TutorialEnd();
    _tutorialProc = {};
}

// ---------------------------------------------------------------------------------------------------------------
// The bubble, the skip and the typewriter.

void TutorialManager::ClickBubble() {
    _isSkip = true;
    if (_canBubbleClick) _isBubbleClick = true;
}

void TutorialManager::SkipTutorial() {
    if (_tutorialEndPopupOn) return;
    UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::OkCancel);
    if (!box) return;
    _tutorialEndPopupOn = true;
    if (DataManager* data = DataManager::Existing()) {
        box->SetPopupTitle(data->GetGameText("notice"));
        box->SetPopupText(data->GetGameText("tutorialend"));
    }
    engine::Ref<TutorialManager> self(this);
    box->onPopupMessage = [self](UIPopupBase* popup) {
        const bool ok = popup->popupParam.msg == UIPopupMsg::Ok;
        UIPopupBase::Pop(popup);
        TutorialManager* t = self.Get();
        if (!t) return;
        t->_tutorialEndPopupOn = false;
        if (ok) t->EndBySkip();
    };
}

void TutorialManager::EndBySkip() {
    if (!_tutorialProc.IsRunning()) return;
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
        bar->AllItemAni(false);
    }
    if (app) app->UserInfoSave();
    if (_skipObj) _skipObj->SetActive(false);
    if (_nextObj) _nextObj->SetActive(false);
    _isTutorialOn = false;
    _canClickTutorialCard = false;
    _armProc.Stop();
    _armedMove = -1;
    _awaitingMove = false;
    if (CardManager* cards = Cards()) cards->TutorialEnd();
}

engine::FrameTask TutorialManager::TextAnimation(std::string text) {
    std::size_t p = 0;
    const std::size_t length = text.size();
    // A move made while the words still type needs them no more: they show whole at once.
    while (p < length && !_isSkip && !ArmedMoveDone()) {
        std::size_t end = 0;
        while (p < length && IsMarkupAt(text, p, end)) p = end;
        if (_message) _message->SetText(text.substr(0, p));
        if (p < length) p += CharLength(text, p);
        co_await engine::NextFrame{};
    }
    if (_message) _message->SetText(text);
    SetTalking(false);
}

engine::FrameTask TutorialManager::TextAnimationProc(std::string text) {
    SetTalking(true);
    if (_bubbleAni) _bubbleAni->Play();
    co_await TextAnimation(std::move(text));
}

std::string TutorialManager::BubbleText() const {
    return _message ? _message->text() : std::string();
}

void TutorialManager::SetTalking(bool talking) {
    if (_chefAnimator) _chefAnimator->SetBool(_chefAniParam, talking);
}

void TutorialManager::PlaceSkip(float leftFromRight, float rightFromRight) {
    if (!_skipObj) return;
    _skipObj->SetActive(true);
    const float right = _bubbleTr && _bubbleTr->gameObject().GetComponent<engine::UIWidget>()
                            ? float(_bubbleTr->gameObject().GetComponent<engine::UIWidget>()->width()) / 2
                            : 0;
    // The right edge stays where the layout puts it; a longer caption widens the button to the left.
    leftFromRight = rightFromRight - float(SkipWidth(int(rightFromRight - leftFromRight)));
    if (_skipWidget) _skipWidget->SetWidth(int(rightFromRight - leftFromRight));
    engine::Vector3 at = _skipObj->transform().localPosition();
    at.x = right + (leftFromRight + rightFromRight) / 2;
    _skipObj->transform().SetLocalPosition(at);
}

int TutorialManager::SkipWidth(int laidOut) {
    if (!_skipLabel) return laidOut;
    // In the language chosen now: the player may have switched it since the tutorial's layer was made.
    if (const DataManager* data = DataManager::Existing()) _skipLabel->SetText(data->GetGameText("tutorial_skip"));
    // Measured in the widest rectangle: a caption that fits there prints at its full size, so its printed width
    // is the width it needs.
    _skipLabel->SetWidth(kSkipMaxWidth - kSkipCaptionInset);
    const int caption = int(std::ceil(_skipLabel->printedSize().x));
    const int width = std::clamp(caption + kSkipCaptionMargin, laidOut, std::max(laidOut, kSkipMaxWidth));
    _skipLabel->SetWidth(width - kSkipCaptionInset);
    return width;
}

bool TutorialManager::LayerShown() const {
    return _popup && _popup->activeSelf();
}

bool TutorialManager::SkipShown() const {
    return _skipObj && _skipObj->activeInHierarchy();
}

bool TutorialManager::FingerShown() const {
    return (_fingerSpr && _fingerSpr->gameObject().activeInHierarchy()) ||
           (_fingerCircle && _fingerCircle->gameObject().activeInHierarchy());
}

engine::Vector3 TutorialManager::PointerPosition() const {
    return _fingerTr ? _fingerTr->position() : engine::Vector3{};
}

bool TutorialManager::GhostSliding() const {
    const CObject* ghost = _hintCard.Get();
    return isHintCardOn && ghost && ghost->gameObject().activeSelf();
}

bool TutorialManager::HighlightShown() const {
    return _dotRoundSpr && _dotRoundSpr->gameObject().activeInHierarchy();
}

engine::Vector3 TutorialManager::HighlightPosition() const {
    return _dotRoundTr ? _dotRoundTr->position() : engine::Vector3{};
}

// ---------------------------------------------------------------------------------------------------------------
// Pointer, ghost and highlight.

void TutorialManager::ShowHighlight(int round) {
    if (!_dotRoundTr || !_dotRoundSpr) return;
    const engine::Vector2 size = _dotRoundDimension[round];
    _dotRoundSpr->SetDimensions(int(size.x), int(size.y));
    if (round == 3)
        _dotRoundTr->SetPosition(_dotRoundPosition[3]);
    else
        _dotRoundTr->SetLocalPosition(_dotRoundPosition[round]);
    KeepHighlightOnScreen(round);
    _dotRoundSpr->gameObject().SetActive(true);
    if (_dotRoundAni) _dotRoundAni->Play();
}

// The boxes are laid out for a wider table than this one: the lines' box reaches past both sides of the screen,
// the stock's box lies right of the stock and past the edge, the combo gauge's box touches the top. The stock's box
// is put on the stock, and every box is moved in, and narrowed only when it is wider than the screen, so that the
// player sees all four sides of it.
void TutorialManager::KeepHighlightOnScreen(int round) {
    const engine::UIRoot* root = engine::UIRoot::First();
    if (!root || !_dotRoundTr || !_dotRoundSpr) return;
    if (round == 1)
        if (const CardManager* cards = Cards(); cards && cards->_backCardPos)
            _dotRoundTr->SetPosition(cards->_backCardPos->position());
    const engine::Transform& rootTr = root->transform();
    engine::Vector3 local = rootTr.InverseTransformPoint(_dotRoundTr->position());
    const auto fit = [](float centre, float size, float half) {
        size = std::min(size, 2 * half);
        return std::pair{std::clamp(centre - size / 2, -half, half - size) + size / 2, size};
    };
    const auto [x, width] = fit(local.x, float(_dotRoundSpr->width()), engine::UIRoot::kDesignWidth / 2.f);
    const auto [y, height] = fit(local.y, float(_dotRoundSpr->height()), root->activeHeight() / 2.f);
    _dotRoundSpr->SetDimensions(int(width), int(height));
    local.x = x;
    local.y = y;
    _dotRoundTr->SetPosition(rootTr.TransformPoint(local));
}

void TutorialManager::ShowHighlightAt(engine::Vector3 world, engine::Vector2 size) {
    if (!_dotRoundTr || !_dotRoundSpr) return;
    _dotRoundSpr->SetDimensions(int(size.x), int(size.y));
    _dotRoundTr->SetPosition(world);
    _dotRoundSpr->gameObject().SetActive(true);
    if (_dotRoundAni) _dotRoundAni->Play();
}

void TutorialManager::HideHighlight() {
    if (_dotRoundAni) _dotRoundAni->Stop();
    if (_dotRoundSpr) _dotRoundSpr->gameObject().SetActive(false);
}

void TutorialManager::StopPointer() {
    for (auto [sprite, ani] : {std::pair{_fingerSpr, _fingerAni}, std::pair{_fingerCircle, _fingerCircleAni}}) {
        if (ani) ani->Stop();
        if (sprite) sprite->gameObject().SetActive(false);
    }
}

void TutorialManager::StopGhost() {
    isHintCardOn = false;
    _playHintCardProc.Stop();
    _playHintCardProc = {};
    if (CObject* ghost = _hintCard.Get()) ghost->ObjectOff();
    _hintCard = nullptr;
}

void TutorialManager::SetFingerAnimation(bool enable, engine::Vector3 position) {
    if (_fingerCircleAni) _fingerCircleAni->Stop();
    if (_fingerCircle) _fingerCircle->gameObject().SetActive(false);
    if (_fingerSpr) _fingerSpr->gameObject().SetActive(enable);
    if (enable) {
        if (_fingerTr) _fingerTr->SetPosition(position + engine::Vector3{0.05f, -0.03f, 0});
        if (_fingerAni) _fingerAni->Play();
    } else if (_fingerAni) {
        _fingerAni->Stop();
    }
}

void TutorialManager::SetCircleAnimation(bool enable, engine::Vector3 position) {
    if (_fingerAni) _fingerAni->Stop();
    if (_fingerSpr) _fingerSpr->gameObject().SetActive(false);
    if (_fingerCircle) _fingerCircle->gameObject().SetActive(enable);
    if (enable) {
        if (_fingerTr) _fingerTr->SetPosition(position);
        if (_fingerCircleAni) _fingerCircleAni->Play();
    } else if (_fingerCircleAni) {
        _fingerCircleAni->Stop();
    }
}

bool TutorialManager::MoveCardHeld() const {
    const CCard* card = _startCard.Get();
    return card && (card->IsOnPress() || card->IsOnDrag());
}

// The ghost shows the way only while the player's hand is off the card: a ghost sliding under a card being
// dragged is in the way, so it goes at the press and comes back a second after the card is let go.
engine::FrameTask TutorialManager::PlayHintCard() {
    while (isHintCardOn) {
        while (isHintCardOn && MoveCardHeld()) co_await engine::NextFrame{};
        if (!isHintCardOn) co_return;
        CCard* start = _startCard.Get();
        ObjectPool* pool = ObjectPool::Instance();
        CObject* ghost = start && pool ? pool->GetObject(GhostPool(start->_poolName)) : nullptr;
        if (!ghost) co_return;
        ghost->InitHintCard(start, _startPos, _endPos, 500);
        _hintCard = ghost;
        while (isHintCardOn && _hintCard && _hintCard->gameObject().activeSelf()) {
            if (MoveCardHeld()) {
                _hintCard->ObjectOff();
                break;
            }
            co_await engine::NextFrame{};
        }
        for (float waited = 0; waited < 1 && isHintCardOn;) {
            co_await engine::NextFrame{};
            if (MoveCardHeld())
                waited = 0;
            else
                waited += engine::Time::deltaTime();
        }
    }
}
