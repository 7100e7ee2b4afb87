/*
 * Runs one card of the pair-matching board: it flies in, turns, shows itself for a hint and takes
 * on the look of a found card. Each movement is a frame task, and Rotate is the one turn shared by
 * taps, hints, shows and returns. The card decides little alone: a tap is first put to the
 * CardManager, and tasks report back to it when they end, so one that is cut short sends no
 * report. _isCorrectCard steers which way a show or hint turns and the size in which a turn ends.
 * Cards go back to a pool, so InitEventCard has to reset what an earlier use left behind.
 */
#include "cards/matchgame/CMatchCard.h"

#include <algorithm>
#include <string>

#include "cards/manager/CardManager.h"
#include "cards/matchgame/CardSuccessMark.h"
#include "engine/motion/Animation.h"
#include "engine/motion/Spring.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"

using engine::Vector3;

namespace {

// The rest depths of a card's sprites, face up or face down; a turning card draws 100 above the rest.
constexpr int kRestBase = 99;
constexpr int kTurnLift = 100;
// Where the cards fly in from on a board without its fly-in marker.
constexpr Vector3 kFlyInPos{0, 250, 0};

void PlaySound(SoundClip clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(clip, 1);
}

void SetColorOf(engine::UISprite* sprite, engine::Color color) {
    if (sprite) sprite->SetColor(color);
}

}  // namespace

CardManager* CMatchCard::Board() {
    return CardManager::Existing();
}

void CMatchCard::Awake() {
    CObject::Awake();
    // Turns, clips and the found size act on this child, while the fly-in moves and scales the
    // root, so the two do not overwrite each other.
    _aniTransform = BindChild("Card");
    _ani = _aniTransform ? _aniTransform->gameObject().GetComponent<engine::Animation>() : nullptr;
    _front = Bind<engine::UISprite>("Card/Front");
    _back = Bind<engine::UISprite>("Card/Back");
    _shadow = Bind<engine::UISprite>("Card/Shadow");
    _menu = Bind<engine::UISprite>("Card/Menu");
    _collider = GetComponent<engine::UICollider>();
}

// Readies a pooled card for its place on the board, face down, with id as its picture and x by y
// as its size. The card does not stand at localPos yet: that is kept in _descPos as the end of the
// fly-in.
CObject* CMatchCard::InitEventCard(engine::Transform* parent, Vector3 localPos, int id, int x, int y, int index,
                                   int cardIndex) {
    if (_back) {
        _back->SetAtlas("Cards/" + std::to_string(cardIndex));
        _back->SetSpriteName(std::to_string(cardIndex) + "_back");
    }
    _id = id;
    SetMenuSprite(id);
    _index = index;
    // Named by its place, so each card of the board can be found by path.
    gameObject().name = "MatchCard" + std::to_string(index);
    _isCorrectCard = false;
    transform().SetParent(parent, false);
    _descPos = localPos;
    // Half size at the fly-in point; FlyingProc reads both as its start and brings the card to
    // full size at _descPos.
    transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    CardManager* board = Board();
    const engine::Transform* from = board ? board->_matchCardFlyingPos : nullptr;
    transform().SetLocalPosition(from ? from->localPosition() : kFlyInPos);
    transform().SetLocalRotation(engine::Quaternion::Euler(_forwardRot));
    // An earlier use may have left this node small, turned or shifted by a clip.
    if (_aniTransform) {
        _aniTransform->SetLocalPosition({});
        _aniTransform->SetLocalRotation(engine::Quaternion::Euler(_forwardRot));
        _aniTransform->SetLocalScale(_normalScale);
    }
    // Size of the result marks relative to a card 176 wide: x of 88 gives 0.5. Both axes use x, so
    // the height does not affect it.
    _scale = {x / 176.0f, x / 176.0f, 1};
    _status = CARD_STATUS::BACK;
    SetSideDepths(false, kRestBase);
    for (engine::UISprite* s : {_front, _back, _shadow})
        if (s) s->SetDimensions(x, y);
    if (_collider) _collider->SetSize({float(x), float(y)});
    SetColorOf(_front, _original);
    SetColorOf(_back, _original);
    if (_shadow) _shadow->gameObject().SetActive(false);
    // Has to come last, because it starts the fly-in from the position and scale set above.
    ObjectOn();
    return this;
}

void CMatchCard::SetMenuSprite(int id) {
    if (!_menu) return;
    CardManager* board = Board();
    const std::string name = board ? board->GetMatchMenuSprName(id) : std::string();
    _menu->SetSpriteName(name);
    // A dish the atlas lacks (or an id without a picture) leaves the face plain rather than drawing a placeholder.
    const bool drawn = !name.empty() && _menu->GetAtlasSprite();
    _menu->gameObject().SetActive(drawn);
    if (!drawn) return;
    const engine::Vector2 natural = _menu->naturalSize();
    int w = int(natural.x), h = int(natural.y);
    // Shrinks a wide picture in proportion: one twice as wide as the limit is halved in both
    // directions. The height is worked out first, while w still holds the old width.
    if (w > kMenuMaxWidth) {
        h = int(float(h) * kMenuMaxWidth / float(w));
        w = kMenuMaxWidth;
    }
    _menu->SetDimensions(w, h);
}

void CMatchCard::ObjectOn() {
    gameObject().SetActive(true);
    _flyingProc = StartTask(FlyingProc());
}

// Stops the turn, hint, show and colour tasks before handing the card back, so that they do not go
// on changing it once the pool gives it out again. The success mark is returned first, while the
// card still holds it.
void CMatchCard::ObjectOff() {
    _rotateProc.Stop();
    _correctProc.Stop();
    _colorProc.Stop();
    _hinitProc.Stop();
    _showProc.Stop();
    ReturnMark();
    if (_ani && _ani->IsPlaying()) _ani->Stop();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->ReturnObject(POOL_NAME::MATCHCARD, this);
}

// ---- Animations ----

engine::FrameTask CMatchCard::FlyingProc() {
    const Vector3 start = transform().localPosition();
    const float startScale = transform().localScale().x;
    PlaySound(SoundClip::CARD_MOVE);
    float t = 0;
    while (t < 1) {
        co_await engine::NextFrame{};
        // 2 per second, so the flight lasts about half a second.
        t += 2 * engine::Time::smoothDeltaTime();
        transform().SetLocalPosition(engine::SpringStep(start, _descPos, 6, t));
        const float s = startScale + (1 - startScale) * std::clamp(t, 0.f, 1.f);
        transform().SetLocalScale({s, s, s});
    }
    // Sets the exact place and size, so the landing does not depend on where the last spring step
    // ended. Only then is the board told.
    transform().SetLocalPosition(_descPos);
    transform().SetLocalScale(_normalScale);
    if (CardManager* board = Board()) board->CheckFlyingCount();
}

// The face lies over the back when faceOnTop; base is the lowest of the three depths.
void CMatchCard::SetSideDepths(bool faceOnTop, int base) {
    // With base 99 a face-up card has its shadow at 98, back at 99, front at 100 and menu picture
    // at 101. Face down, the front is at 99, the picture at 100 and the back at 101, which covers
    // both.
    if (faceOnTop) {
        if (_back) _back->SetDepth(base);
        if (_front) _front->SetDepth(base + 1);
        if (_menu) _menu->SetDepth(base + 2);
    } else {
        if (_front) _front->SetDepth(base);
        if (_menu) _menu->SetDepth(base + 1);
        if (_back) _back->SetDepth(base + 2);
    }
    if (_shadow) _shadow->SetDepth(base - 1);
}

// Turns edge-on while growing, swaps the sides and comes back to rest while shrinking; about 1/7 s.
engine::FrameTask CMatchCard::Rotate(bool isForward, bool isClick) {
    engine::Transform* node = _aniTransform ? _aniTransform : &transform();
    const engine::Quaternion rest = engine::Quaternion::Euler(_forwardRot);
    // Halfway between the two rotations, where the card is seen from its edge and the sides can be
    // swapped unnoticed.
    const engine::Quaternion edge = engine::Quaternion::Slerp(rest, engine::Quaternion::Euler(_backRot), 0.5f);
    // A turn that replaces one cut short (the hint's) goes on from where that one left the card.
    const engine::Quaternion start = node->localRotation();
    SetSideDepths(_status == CARD_STATUS::FRONT, kRestBase + kTurnLift);
    float t = 0;
    bool swapped = false;
    while (t < 1) {
        co_await engine::NextFrame{};
        t += engine::Time::smoothDeltaTime() * _rotSpeed;
        const float f = std::min(t, 1.f);
        if (f < 0.5f) {
            node->SetLocalRotation(engine::Quaternion::Slerp(start, edge, f * 2));
            // Both halves blend by the same f, so they meet at f 0.5 midway between _normalScale
            // and _bigScale. That is the largest the card gets, and the size does not jump at the
            // swap.
            node->SetLocalScale(Vector3::Lerp(_normalScale, _bigScale, f));
            continue;
        }
        // Tested by flag and not by an exact value, so the swap happens once even if a long frame
        // jumps from below 0.5 straight to 1.
        if (!swapped) {
            swapped = true;
            SetSideDepths(isForward, kRestBase + kTurnLift);
        }
        // Goes back to rest instead of on to _backRot: which side is seen depends on the sprite
        // depths alone, so both sides rest at the same rotation.
        node->SetLocalRotation(engine::Quaternion::Slerp(edge, rest, (f - 0.5f) * 2));
        node->SetLocalScale(Vector3::Lerp(_bigScale, _normalScale, f));
    }
    // A found card rests small; its correct task, if one follows, starts from there.
    node->SetLocalScale(_isCorrectCard && isForward ? _smallSize : _normalScale);
    node->SetLocalRotation(rest);
    // Changes only when the turn is complete; until then _status names the old side.
    _status = isForward ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
    SetSideDepths(isForward, kRestBase);
    // Only a tapped card asks the board to compare, and only once it lies open. Turns by hints,
    // shows and returns pass false.
    if (isClick) {
        PlaySound(SoundClip::EVENTCHOICE);
        if (CardManager* board = Board()) board->CheckCard(this);
    }
}

void CMatchCard::OnClick() {
    CardManager* board = Board();
    if (!board || !board->_isMatchGameStart || !CardManager::_canCardClick) return;
    // The running turn needs its own test, since _status still says BACK while the card is turning
    // up.
    if (_isCorrectCard || _rotateProc.IsRunning() || _status == CARD_STATUS::FRONT) return;
    // The board records the pair at the tap; a tap it refuses turns nothing.
    if (!board->TapMatchCard(this)) return;
    _rotateProc = StartTask(Rotate(true, true));
}

void CMatchCard::ShowCard() {
    _showProc.Stop();
    _showProc = StartTask(ShowProc());
}

engine::FrameTask CMatchCard::ShowProc() {
    // An ordinary card turns up and later down again. A found card lies face up, so it goes the
    // other way: back first, then face.
    engine::TaskHandle turn = StartTask(Rotate(!_isCorrectCard, false));
    // The time counts from the start of the turn, so the turn is part of it; HintProc starts
    // counting after its turn. The wait below covers a turn that takes longer.
    for (float waited = 0; waited < kShowSeconds;) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    co_await engine::WaitWhile{[turn] { return turn.IsRunning(); }};
    engine::TaskHandle back = StartTask(Rotate(_isCorrectCard, false));
    co_await engine::WaitWhile{[back] { return back.IsRunning(); }};
    // The found look is put on again once the face is back up.
    if (_isCorrectCard) {
        _correctProc.Stop();
        _correctProc = StartTask(CorrectProc());
    }
    if (CardManager* board = Board()) board->CheckShowCount();
}

void CMatchCard::PlayHintAni() {
    _hinitProc.Stop();
    _hinitProc = StartTask(HintProc());
}

engine::FrameTask CMatchCard::HintProc() {
    // Replaces a turn in progress; Rotate starts from the present angle, so the card does not
    // jump. Using _rotateProc also makes OnClick refuse taps while the hint turns the card.
    _rotateProc.Stop();
    _rotateProc = StartTask(Rotate(!_isCorrectCard, false));
    co_await engine::WaitWhile{[this] { return _rotateProc.IsRunning(); }};
    for (float waited = 0; waited < kShowSeconds;) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    _rotateProc = StartTask(Rotate(_isCorrectCard, false));
    co_await engine::WaitWhile{[this] { return _rotateProc.IsRunning(); }};
    if (_isCorrectCard) {
        _correctProc.Stop();
        _correctProc = StartTask(CorrectProc());
    }
    if (CardManager* board = Board()) board->SetMatchHintCount();
}

// A clip stopped midway can leave the node shifted or tilted, so it is put back to rest.
void CMatchCard::StopHintAni() {
    if (_ani) _ani->Stop();
    if (_aniTransform) {
        _aniTransform->SetLocalPosition({});
        _aniTransform->SetLocalRotation(engine::Quaternion::Euler(_forwardRot));
    }
}

void CMatchCard::ReturnCard() {
    _rotateProc.Stop();
    _rotateProc = StartTask(Rotate(false, false));
}

void CMatchCard::CorrectCard() {
    // Set before any task starts, because a turn still running reads it at its end to choose the
    // small size.
    _isCorrectCard = true;
    _correctProc.Stop();
    _correctProc = StartTask(CorrectProc());
    // Gives back an earlier mark first, as the card remembers only one.
    ReturnMark();
    ObjectPool* pool = ObjectPool::Instance();
    auto* mark = pool ? pool->GetObject<CardSuccessMark>(POOL_NAME::MATCHCARD_O) : nullptr;
    if (!mark) return;
    mark->SetPosition(&transform(), _scale);
    _successO = engine::Ref<CardSuccessMark>(mark);
    // The serial tells this use of the pooled mark from later ones; ReturnMark compares it.
    _successSerial = mark->Serial();
}

engine::FrameTask CMatchCard::CorrectProc() {
    engine::Transform* node = _aniTransform ? _aniTransform : &transform();
    // Starts from the present size, so a card already small does not jump back to full size. The
    // change takes about 1/3 s.
    const Vector3 from = node->localScale();
    float t = 0;
    while (t < 1) {
        t += 3 * engine::Time::smoothDeltaTime();
        const float f = std::clamp(t, 0.f, 1.f);
        node->SetLocalScale(Vector3::Lerp(from, _smallSize, f));
        const engine::Color c = engine::Color::Lerp(_original, _correct, f);
        SetColorOf(_front, c);
        SetColorOf(_back, c);
        if (t < 1) co_await engine::NextFrame{};
    }
    node->SetLocalScale(_smallSize);
    SetColorOf(_front, _correct);
    SetColorOf(_back, _correct);
}

// The correct task of a pair found just now keeps running and dims the back; the face comes back to white after it.
void CMatchCard::CorrectOff() {
    ReturnMark();
    _colorProc.Stop();
    _colorProc = StartTask(CorrectOffProc());
}

engine::FrameTask CMatchCard::CorrectOffProc() {
    float t = 0;
    while (t < 1) {
        // About half a second, longer than the 1/3 s of CorrectProc, so if both run the last
        // colour written to the face is the original one.
        t += 2 * engine::Time::smoothDeltaTime();
        SetColorOf(_front, engine::Color::Lerp(_correct, _original, std::clamp(t, 0.f, 1.f)));
        if (t < 1) co_await engine::NextFrame{};
    }
    SetColorOf(_front, _original);
}

// Only a mark still out as this card's own goes back: one that returned itself may belong to another card by now.
void CMatchCard::ReturnMark() {
    CardSuccessMark* mark = _successO.Get();
    if (mark && mark->IsOutAs(_successSerial)) mark->ObjectOff();
    _successO = {};
}

// Plays the first clip and lays a mark from the MATCHCARD_X pool over the card. No reference to
// that mark is kept, so ReturnMark does not touch it.
void CMatchCard::PlayAni() {
    if (_ani) _ani->Play(_aniName[0]);
    ObjectPool* pool = ObjectPool::Instance();
    if (auto* mark = pool ? pool->GetObject<CardSuccessMark>(POOL_NAME::MATCHCARD_X) : nullptr)
        mark->SetPosition(&transform(), _scale);
}

// Shows the shadow for the length of the clip; StopAni hides it again and undoes the shift.
void CMatchCard::WaveAni() {
    if (_shadow) _shadow->gameObject().SetActive(true);
    if (_ani) _ani->Play(_aniName[1]);
}

void CMatchCard::StopAni() {
    if (_ani) _ani->Stop();
    if (_shadow) _shadow->gameObject().SetActive(false);
    if (_aniTransform) _aniTransform->SetLocalPosition({});
}

// Makes the card a found one without a tap: the turn passes false, so CheckCard is not called.
// CorrectCard sets its flag before the turn can end, so the turn finishes in the small size.
void CMatchCard::EditorCorrectCard() {
    _rotateProc.Stop();
    _rotateProc = StartTask(Rotate(true, false));
    CorrectCard();
}
