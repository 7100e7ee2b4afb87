// The player's hand on a card: press, drag, the drop candidates and the release.
#include <cmath>

#include "cards/CCard.h"
#include "cards/CardBasePos.h"
#include "cards/effects/CComboCard.h"
#include "cards/effects/Shadow.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/motion/Animation.h"
#include "engine/motion/Spring.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/input/UICollider.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"

using klondike::Pile;

namespace {

// Does nothing while no sound manager exists, so callers need no check of their own.
void PlayEFT(SoundClip clip, float volume = 1) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(clip, volume);
}

// Counts as false when the app manager or its options are absent, so the single-card rules apply
// then.
bool ThreeCardMode() {
    AppManager* app = AppManager::Instance();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    return option && option->game_mode == GameMode::Three;
}

// Leaves z out, so a card's depth never affects how near a drop target is. The result stays
// squared and is compared with kDropReachSqr: offsets of 3 and 4 give 25, not 5.
float DistanceSqr(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

// With no current touch it answers the card's own position, which makes the drag offset zero
// instead of sending the card elsewhere. If no camera serves the card's layer, the last active
// view converts the point.
engine::Vector3 CCard::PointerWorld() const {
    const engine::UITouch* touch = engine::UIInput::currentTouch();
    if (!touch) return transform().position();
    if (engine::UICamera* camera = engine::UICamera::FindCameraForLayer(gameObject().layer))
        return camera->ScreenToWorldPoint(touch->position);
    const auto views = engine::UICamera::ActiveViews();
    return views.empty() ? transform().position() : views.back().ScreenToWorld(touch->position);
}

// Asked again at press, at every drag step and at release, because a move may start playing while
// the card is held. A refusal at release leads OnPress to CancelPress.
bool CCard::InputGate() const {
    CardManager* cards = _cardManager;
    if (!cards || cards->_isCardProcessing || !CardManager::_canCardClick) return false;
    // An index of -1 means that no card is held. Otherwise only the holder itself passes, so a
    // second finger cannot lift another card.
    if (cards->_clickCardIndex != -1 && cards->_clickCardIndex != _index) return false;
    if (cards->Match().GetGameStatus() != IMatchController::kGAMEPLAY) return false;
    if (ThreeCardMode() && cards->_appearThreeCardCount > 0) return false;
    return cards->Tutorial().AllowsCardPress(static_cast<int>(_poolName), _cardNum);
}

void CCard::OnPress(bool pressed) {
    if (_collider) engine::UITriggers::SetTrigger(*_collider, pressed);
    const engine::UITouch* touch = engine::UIInput::currentTouch();
    const int touchId = touch ? touch->id : 0;
    if (!pressed && _isOnPress && touchId != _pressTouch) {
        // Another finger let go of this card: the press belongs to the first one, which keeps the trigger on.
        if (_collider) engine::UITriggers::SetTrigger(*_collider, true);
        return;
    }
    if (!InputGate()) {
        // A card held when its release is refused (a move began to play meanwhile) would stay lifted under no
        // finger: it goes back to where it was pressed at once.
        if (!pressed && _isOnPress) CancelPress();
        return;
    }
    // A second press on a card already held is ignored, so _pressTouch keeps the first finger and
    // the saved start position is not overwritten.
    if (pressed) {
        if (_isOnPress) return;
        _pressTouch = touchId;
        StartPress();
    } else if (_isOnPress) {
        FinishRelease();
    }
}

// Returning before _isOnPress is set means that the press did not take: later drags and the
// release then find nothing to do. Of the face-up cards at TOP only the waste's top one may be
// lifted, and elsewhere only an active card.
void CCard::StartPress() {
    CardManager* cards = _cardManager;
    if (_position == CARD_POSITION::TOP) {
        if (_status == CARD_STATUS::FRONT && cards->Table().WasteTop() != _index) return;
        // A face-down card here is never lifted: it gets no shadow, offset or new depth. Only the
        // press is noted, and FinishRelease turns it into a deal.
        if (_status == CARD_STATUS::BACK) {
            _isOnPress = true;
            return;
        }
    } else if (!_isActiveCard) {
        return;
    }
    PlayEFT(SoundClip::CARD_OVER);
    _isOnDrag = false;
    ForgetDropCandidates();
    // Keeps the grip point, so the card does not jump to the pointer. A card at (10, 5) pressed at
    // (8, 4) stores (2, 1), and a pointer moved to (20, 4) then puts it at (22, 5).
    _moveDelta = transform().position() - PointerWorld();
    _prePosition = transform().position();
    // Saved before the card is raised. MoveBackProc and CancelPress restore this depth, and
    // reading it after SetDepth would save the lifted one.
    _preDepth = _depth;
    SetDepth(CARD_UP_DEPTH, true);
    cards->_currentClickCardIndex = _index;
    cards->SetClickCardIndex(_index);
    cards->SetHintPlay(false);
    _isOnPress = true;
    // A shadow still held from an earlier press is switched off at once, so the card never has
    // two.
    if (auto* old = dynamic_cast<Shadow*>(_shadow.Get())) {
        _shadow = nullptr;
        old->OffNow();
    }
    _shadow = nullptr;
    if (ObjectPool* pool = ObjectPool::Instance()) {
        if (CObject* shadow = pool->GetObject(POOL_NAME::SHADOW)) {
            // Lies one step under the card's depth, which is read only after the card has been
            // raised.
            shadow->SetPosition(this, GetCardCountInChildren(-1), _depth - 1);
            shadow->ObjectOn();
            _shadow = shadow;
        }
    }
    Press();
}

// Moves from a finger other than the pressing one are ignored. When the gate closes in mid drag
// the card just stops following, and its release puts it back.
void CCard::OnDrag(engine::Vector2 /*delta*/) {
    const engine::UITouch* touch = engine::UIInput::currentTouch();
    if (touch && touch->id != _pressTouch) return;
    if (!_isOnPress || _status == CARD_STATUS::BACK || !InputGate() || !_isActiveCard) return;
    if (_position == CARD_POSITION::TOP && _cardManager->Table().WasteTop() != _index) return;
    transform().SetPosition(PointerWorld() + _moveDelta);
    // Tells a drag from a tap: FinishRelease tries the automatic move only when this is still
    // false.
    _isOnDrag = true;
}

// Only gathers possible targets while this card is held; nothing is decided until the release,
// which checks them again and takes the nearest. A target met twice is stored twice without
// effect, since an equal distance does not replace the choice.
void CCard::OnTriggerEnter2D(engine::GameObject& other) {
    CardManager* cards = _cardManager;
    if (!cards || !cards->_canAutoCheckClick || cards->_currentClickCardIndex != _index || !_isOnPress) return;
    if (other.tag == UPBASE) {
        // Only a card numbered 1 may open an empty foundation, and below only a 13 may open an
        // empty line.
        if (_cardNum != 1) return;
        auto* slot = other.GetComponent<CardBasePos>();
        _checkResultBasePos = slot && !slot->_childCard ? slot : nullptr;
        if (_checkResultBasePos) _foundationSlotCandidates.push_back(_checkResultBasePos);
    } else if (other.tag == BOTBASE) {
        if (_cardNum != 13) return;
        auto* slot = other.GetComponent<CardBasePos>();
        _checkBasePos = slot && slot->_isActive ? slot : nullptr;
        if (_checkBasePos) _lineSlotCandidates.push_back(_checkBasePos);
    } else if (other.tag == CARD) {
        if (auto* target = other.GetComponent<CCard>()) TestContact(*target);
    }
}

// Adds the touched card as a target if this card could be laid on it by the rule of the pile it
// lies in. The target must be active and face up.
void CCard::TestContact(CCard& t) {
    if (&t == this || !t._isActiveCard || t._status != CARD_STATUS::FRONT) return;
    _checkTriggerCard = &t;
    // On the tableau the target is one higher and the pattern check must agree: a 6 goes on a 7.
    // On a foundation the target is one lower with the same pool name: a 7 goes on a 6.
    const bool tableauRule = CardManager::CheckValidCardPattern(_poolName, t._poolName) && t._cardNum == _cardNum + 1;
    const bool foundationRule = t._poolName == _poolName && t._cardNum + 1 == _cardNum;
    bool accept = false;
    // A card that already has a child is covered, and one at TOP never takes another card.
    if (t._childCard || t._position == CARD_POSITION::TOP) {
        accept = false;
    } else if (_position == CARD_POSITION::RESULT) {
        accept = t._position != CARD_POSITION::RESULT && tableauRule;
    } else if (_position == CARD_POSITION::BOTTOM) {
        // A card from a line goes to a foundation only without children, since a run cannot be
        // laid there. On the tableau its own line is left out.
        if (t._position == CARD_POSITION::RESULT)
            accept = !_childCard && foundationRule;
        else
            accept = t._cardLine != _cardLine && tableauRule;
    } else {
        accept = t._position == CARD_POSITION::RESULT ? foundationRule : tableauRule;
    }
    if (accept) {
        _currentParentCard = &t;
        _parentCandidates.push_back(&t);
    }
    _checkTriggerCard = nullptr;
}

// Ends a press in one of four ways: a drop on the nearest target, an automatic move after a tap, a
// slide back to the start, or a deal when the card is face down at TOP.
void CCard::FinishRelease() {
    CardManager* cards = _cardManager;
    // The hold is given up before any outcome is tried, so each path below leaves the other cards
    // free to be pressed as far as this index goes.
    cards->SetClickCardIndex(-1);
    _isOnPress = false;
    _pressTouch = -1;

    // The drop the candidates allow: the one nearest to the card, if it is close enough. On a tie a card goes
    // before an empty line slot, which goes before an empty foundation slot.
    std::optional<Pile> to;
    engine::Transform* markAt = nullptr;
    // Starting from the limit makes one test serve both as the reach check and as the search for
    // the nearest. A target exactly at the limit is still taken while nothing has been chosen.
    float best = kDropReachSqr;
    const engine::Vector3 at = transform().position();
    auto consider = [&](engine::Transform& place, Pile pile) {
        const float d = DistanceSqr(at, place.position());
        // An equal distance keeps the earlier choice, so the order of the three loops settles
        // ties. With a reach of 100, targets at 60, 40 and 40 leave the second one chosen.
        if (d > best || (to && d == best)) return;
        best = d;
        to = pile;
        markAt = &place;
    };
    // The conditions are tested again because the target may have gained a child or turned over
    // since the contact.
    for (CCard* t : _parentCandidates)
        if (t->_isActiveCard && !t->_childCard && t->_status == CARD_STATUS::FRONT)
            consider(t->transform(), t->_position == CARD_POSITION::RESULT
                                         ? Pile::Foundation(static_cast<int>(t->_cardLine))
                                         : Pile::Line(static_cast<int>(t->_cardLine)));
    for (CardBasePos* slot : _lineSlotCandidates)
        if (slot->_isActive) consider(slot->transform(), Pile::Line(static_cast<int>(slot->_line)));
    for (CardBasePos* slot : _foundationSlotCandidates)
        if (!slot->_childCard) consider(slot->transform(), Pile::Foundation(static_cast<int>(slot->_line)));

    if (to) {
        // A refused drop is not an error: control goes on to the paths below, as if no target had
        // been near.
        const bool toFoundation = to->zone == klondike::Zone::RESULT;
        // The card engine applies, scores and records the move; the view lays the cards where the table says.
        if (cards->DropCard(_index, *to)) {
            PlayEFT(toFoundation && SoundManager::Instance() ? SoundManager::Instance()->GetNoteClip()
                                                             : SoundClip::CARD_MOVE,
                    toFoundation ? 0.7f : 1.f);
            if (_isComboCard && toFoundation) _isComboComplete = true;
            // Safe to read the last record only because DropCard has just succeeded and recorded
            // this move.
            AfterDrop(cards->MoveRecords().back(), markAt);
            return;
        }
    }

    // No drop.
    if (_status == CARD_STATUS::FRONT) {
        // An undragged face-up card is first offered to the automatic move. If that finds a place,
        // the slide back must not start.
        if (!_isOnDrag && cards->CheckAutoMove(_index)) {
            TutorialCheck();
            return;
        }
        cards->AutoCheckComplte();
        // Input stays locked until MoveBackProc ends. The task is started before NullTempCard,
        // which clears the _isOnDrag it reads first, and the false second argument leaves the
        // shadow and the press shift for the task to remove.
        if (!_movdBackProc.IsRunning()) {
            cards->SetCardProcessing(true);
            _movdBackProc = StartTask(MoveBackProc());
            NullTempCard(false, false);
            return;
        }
        NullTempCard(false, true);
        return;
    }
    if (_position == CARD_POSITION::TOP) {
        if (ThreeCardMode()) {
            // Dealing waits until no earlier group of three is still appearing. Any deal, in
            // either mode, also ends the running combo.
            if (cards->_appearThreeCardCount == 0) {
                cards->ClickAppearCardThree();
                cards->SetHintPlay(false);
                cards->Match().InitCombo(false);
            }
        } else if (cards->_canAppearCard) {
            cards->AppearCardOne();
            cards->SetHintPlay(false);
            cards->Match().InitCombo(false);
            TutorialCheck();
        }
        return;
    }
    NullTempCard(false, true);
}

// The marks have to be noted before CheckComboCard, which counts and clears them. The candidates
// are dropped here because the table has changed under them.
void CCard::AfterDrop(const klondike::MoveRecord& record, engine::Transform* markAt) {
    CardManager* cards = _cardManager;
    NoteMoveMarks(record, markAt);
    _currentParentCard = nullptr;
    _checkBasePos = _checkResultBasePos = nullptr;
    ForgetDropCandidates();
    cards->SetCardProcessing(false);
    // The combo target's own arrival on a foundation ends its wait, and laid on a tableau card it counts nothing;
    // only a King laid on an empty line counts its marks either way.
    if (!_isComboCard || klondike::code::IsLineSlot(record.to)) CheckComboCard();
    TutorialCheck();
    NullTempCard(false, true);
}

// Turns a move already applied into up to three combo marks, each with the place where its badge
// shows. The table therefore gives the card's new zone, while the record still tells where it came
// from.
void CCard::NoteMoveMarks(const klondike::MoveRecord& record, engine::Transform* markAt) {
    CardManager* cards = _cardManager;
    const klondike::Table& table = cards->Table();
    const bool toFoundation = table.ZoneOf(_index) == klondike::Zone::RESULT;
    const bool lineEmptied = record.zone == klondike::Zone::BOTTOM && klondike::code::IsLineSlot(record.from);
    const bool fromWaste = record.zone == klondike::Zone::TOP;
    const bool ontoTableauCard = !toFoundation && klondike::code::IsCard(record.to);
    // The card left behind lay face down and is now uncovered, so its turning over earns a mark at
    // its own place.
    if (record.parentWasDown && klondike::code::IsCard(record.from) && cards->_wholeCardList[record.from]) {
        _rotBack2FrontCheck = true;
        _rotBack2FrontTransform = &cards->_wholeCardList[record.from]->transform();
    }
    // A card moved from one foundation to another earns nothing here.
    if (toFoundation && record.zone != klondike::Zone::RESULT) {
        _isMoveResultCheck = true;
        isMoveResultTransform = markAt;
    }
    // A line emptied counts when its card went onto a tableau card or opened a foundation; a lone card laid on a
    // foundation card earns the foundation's mark alone.
    const bool ontoEmptyFoundation = klondike::code::IsFoundationSlot(record.to);
    if ((fromWaste && !toFoundation) || (lineEmptied && (ontoTableauCard || ontoEmptyFoundation))) {
        _isUptoAnotherCardCheck = true;
        const int line = record.line;
        // When an emptied line's card opens a foundation, the badge shows at that line's base, as
        // the landing place already belongs to the foundation mark. A line outside 0 to 6 falls
        // back to the landing place.
        isUptoAnotherCardTransform =
            lineEmptied && ontoEmptyFoundation && line >= 0 && line < 7 ? cards->_cardBasePoses[line] : markAt;
    }
}

// Undoes a press without a move. The table's hold is cleared only if it is this card's, so another
// card's hold survives.
void CCard::CancelPress() {
    if (!_isOnPress) return;
    _isOnPress = false;
    _pressTouch = -1;
    if (_cardManager && _cardManager->_clickCardIndex == _index) _cardManager->SetClickCardIndex(-1);
    if (_status == CARD_STATUS::FRONT && _isOnDrag) transform().SetPosition(_prePosition);
    // Restores the depth only while it is still the lifted one; a depth set by something else in
    // the meantime is kept.
    if (_depth == CARD_UP_DEPTH) SetDepth(_preDepth, true);
    NullTempCard(true, true);
}

// The lists hold plain pointers gathered during one press, so they must not outlive it.
void CCard::ForgetDropCandidates() {
    _parentCandidates.clear();
    _lineSlotCandidates.clear();
    _foundationSlotCandidates.clear();
}

// With shadowCheck false the shadow and the press shift stay, as the slide back needs them until
// it lands. isNow chooses between removing them at once and letting them fade or slide out.
void CCard::NullTempCard(bool isNow, bool shadowCheck) {
    _currentParentCard = nullptr;
    _checkTriggerCard = nullptr;
    _checkBasePos = _checkResultBasePos = nullptr;
    ForgetDropCandidates();
    _isOnDrag = false;
    if (shadowCheck) {
        OffShadow(isNow);
        Release(isNow);
    }
}

// Slides the card to where it was pressed in about 1 / _speed seconds, then shakes it. The lock
// taken by FinishRelease is given back at the very end, after the depth is restored.
engine::FrameTask CCard::MoveBackProc() {
    const bool dragged = _isOnDrag;
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = _prePosition;
    float t = 0;
    while (t < 1) {
        t += engine::Time::smoothDeltaTime() * _speed;
        transform().SetPosition(engine::SpringStep(from, to, _spring, std::min(t, 1.f)));
        if (t < 1) co_await engine::NextFrame{};
    }
    transform().SetPosition(to);
    Shake();
    PlayEFT(SoundClip::CARD_LOCK);
    // Only a dragged card lingers before it is set down; a tapped one goes on at once.
    if (dragged) {
        float waited = 0;
        while (waited < _moveEndDelay + 0.2f) {
            co_await engine::NextFrame{};
            waited += engine::Time::deltaTime();
        }
    }
    // After a drag the shadow and shift vanish at once, the pause having passed; after a tap they
    // go gradually.
    OffShadow(dragged);
    Release(dragged);
    SetDepth(_preDepth, true);
    if (_cardManager) _cardManager->SetCardProcessing(false);
}

// A start at zero means a press from rest and uses _pressSpeed; any other start uses
// _releaseSpeed. With speed 5 and frames of 0.1 seconds, t goes 0.5, then 1.
engine::FrameTask CCard::PressProc(engine::Transform* tr, engine::Vector3 from, engine::Vector3 to) {
    float t = 0;
    const float speed = from == engine::Vector3{} ? _pressSpeed : _releaseSpeed;
    while (true) {
        t = std::min(t + engine::Time::deltaTime() * speed, 1.f);
        tr->SetLocalPosition(from + (to - from) * t);
        co_await engine::NextFrame{};
        if (t >= 1) break;
    }
    tr->SetLocalPosition(to);
}

// Shifts the whole run below this card. Both tasks are stopped first, since they move the same
// transform and would pull against each other.
void CCard::Press() {
    for (CCard* card = this; card; card = card->_childCard) {
        card->_pressProc.Stop();
        card->_releaseProc.Stop();
        if (!card->_pressTr) continue;
        const engine::Vector3 p = card->_pressTr->localPosition();
        card->_pressProc = card->StartTask(card->PressProc(card->_pressTr, p, p + engine::Vector3{-2, 2, 0}));
    }
}

void CCard::Release(bool now) {
    for (CCard* card = this; card; card = card->_childCard) {
        card->_pressProc.Stop();
        card->_releaseProc.Stop();
        if (!card->_pressTr) continue;
        // A card whose object is not active is set to its rest place directly instead of by a
        // task.
        if (now || !card->gameObject().activeInHierarchy()) {
            card->_pressTr->SetLocalPosition({});
        } else {
            const engine::Vector3 p = card->_pressTr->localPosition();
            card->_releaseProc = card->StartTask(card->PressProc(card->_pressTr, p, {}));
        }
    }
}

void CCard::Shake() {
    for (CCard* card = this; card; card = card->_childCard) {
        if (!card->_ani) continue;
        // Stopping first makes a shake already under way start again from its beginning.
        card->_ani->Stop();
        card->_ani->Play(_aniName[0]);
        if (auto* timer = dynamic_cast<CComboCard*>(card->_comboCard.Get())) timer->Shake();
    }
}

bool CCard::PlayTutorialComboAni(const engine::AnimationClip& clip) {
    if (!_ani) return false;
    engine::AnimationClip named = clip;
    // The copy gets a fixed name, by which RemoveTutorialComboAni and IsTutorialComboAniPlaying
    // find it whatever the given clip was called.
    named.name = std::string(kTutorialComboAniName);
    _ani->AddClip(std::move(named));
    return _ani->Play(kTutorialComboAniName);
}

void CCard::RemoveTutorialComboAni() {
    if (!_ani || !_ani->RemoveClip(kTutorialComboAniName)) return;
    // The scales are set back only if the clip was really there, so other scaling is not
    // disturbed.
    transform().SetLocalScale(_localScale);
    if (_cardTr) _cardTr->SetLocalScale(_localScale);
}

bool CCard::IsTutorialComboAniPlaying() const {
    return _ani && _ani->IsPlaying(kTutorialComboAniName);
}

void CCard::OffShadow(bool now) {
    CObject* shadow = _shadow.Get();
    if (!shadow) return;
    _shadow = nullptr;
    auto* cast = dynamic_cast<Shadow*>(shadow);
    if (cast && now)
        cast->OffNow();
    else
        shadow->ObjectOff();
}

// Lets go of the shadow, so that a later OffShadow finds none. With offNow false the shadow itself
// is left as it is.
void CCard::ShadowEnd(bool offNow) {
    if (offNow) {
        if (CObject* shadow = _shadow.Get()) shadow->ObjectOff();
    }
    _shadow = nullptr;
}

void CCard::TutorialCheck() {
    if (_cardManager) _cardManager->TutorialMut().OnCardMoved(static_cast<int>(_poolName), _cardNum);
}

// Counts the noted marks, one combo step for each. A move without marks, or a _resultPosCount of 2
// or more, ends the combo instead.
void CCard::CheckComboCard() {
    IMatchController& match = _cardManager->Match();
    const bool any = _isMoveResultCheck || _rotBack2FrontCheck || _isUptoAnotherCardCheck;
    if (!any || _resultPosCount >= 2) {
        match.InitCombo(false);
    } else {
        const std::pair<bool, engine::Transform*> marks[] = {{_isMoveResultCheck, isMoveResultTransform},
                                                             {_rotBack2FrontCheck, _rotBack2FrontTransform},
                                                             {_isUptoAnotherCardCheck, isUptoAnotherCardTransform}};
        for (auto [mark, at] : marks) {
            if (!mark) continue;
            match.SetAddCombo();
            // After the game is won the steps still count, but no more badges appear.
            if (_cardManager->_gameClear) continue;
            if (ObjectPool* pool = ObjectPool::Instance()) {
                if (CObject* badge = pool->GetObject(POOL_NAME::COMBOCOUNT)) {
                    badge->SetComboCount(at ? at : &transform(), match.Combo());
                    badge->ObjectOn();
                }
            }
        }
    }
    // The marks are spent here on both paths, otherwise the next move would count them again.
    _isMoveResultCheck = _rotBack2FrontCheck = _isUptoAnotherCardCheck = false;
    isMoveResultTransform = _rotBack2FrontTransform = isUptoAnotherCardTransform = nullptr;
}

// Like the two setters below, it notes one mark and counts it at once, for moves that do not pass
// through AfterDrop. The combo card itself is left out.
void CCard::SetMoveResult(engine::Transform* t) {
    if (_isComboCard) return;
    _isMoveResultCheck = true;
    isMoveResultTransform = t;
    CheckComboCard();
}

void CCard::SetRotBack2Front(engine::Transform* t) {
    if (_isComboCard) return;
    _rotBack2FrontCheck = true;
    _rotBack2FrontTransform = t;
    CheckComboCard();
}

void CCard::SetUpAnotherCard(engine::Transform* t) {
    if (_isComboCard) return;
    _isUptoAnotherCardCheck = true;
    isUptoAnotherCardTransform = t;
    CheckComboCard();
}
