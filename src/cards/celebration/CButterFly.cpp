/*
 * Carries two borrowed card pictures on a pooled butterfly. SetPosition notes the pictures'
 * parents, moves the pictures onto the wings and calls ObjectOn, which starts LerpPos; that task
 * slides them to their seats, then plays the animation and sets _isReady. ObjectOff, or OnDisable
 * when the object is being destroyed, sends the pictures home through GiveBackCards. The parents
 * have to be noted before the move, because nothing else records where the pictures belong.
 */
#include "cards/celebration/CButterFly.h"

#include <algorithm>

#include "cards/manager/CardManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "framework/core/ObjectPool.h"

namespace {

engine::GameObject* ObjectOf(engine::Transform* t) {
    // Null passes through, so a missing picture or parent becomes an empty Ref and the later steps
    // for that side are skipped.
    return t ? &t->gameObject() : nullptr;
}

// Takes a picture onto a wing where it is on screen, flat and at the wing's scale.
void Seat(engine::Transform* picture, engine::Transform* wing) {
    if (!picture || !wing) return;
    picture->SetParent(wing, true);
    picture->SetLocalRotation(engine::Quaternion::Identity());
    picture->SetLocalScale({1, 1, 1});
}

}  // namespace

void CButterFly::Awake() {
    CObject::Awake();
    _left = BindChild("yRot/Left");
    _right = BindChild("yRot/Right");
    _ani = GetComponent<engine::Animation>();
}

float CButterFly::SetPosition(engine::Vector3 position, engine::Transform* left, engine::Transform* right) {
    _isReady = false;
    CardManager* cards = CardManager::Existing();
    transform().SetParent(cards ? &cards->transform() : nullptr, false);
    transform().SetLocalScale({1, 1, 1});
    transform().SetPosition(position);
    _leftCardTr = left;
    _rightCardTr = right;
    _leftCard = ObjectOf(left);
    _rightCard = ObjectOf(right);
    // Read before Seat, which replaces the parent with the wing.
    _leftParent = left ? ObjectOf(left->parent()) : nullptr;
    _rightParent = right ? ObjectOf(right->parent()) : nullptr;
    Seat(left, _left);
    Seat(right, _right);
    transform().SetLocalRotation(engine::Quaternion::Identity());
    ObjectOn();
    return 0;
}

void CButterFly::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    _lerpPosProc = StartTask(LerpPos());
}

engine::FrameTask CButterFly::LerpPos() {
    // Seat kept the picture's place on screen, so its local position on the wing is where the
    // slide starts. From x = 10 to the left seat at -50, a quarter of the way is x = -5.
    const engine::Vector3 leftFrom = _leftCard ? _leftCardTr->localPosition() : engine::Vector3{};
    const engine::Vector3 rightFrom = _rightCard ? _rightCardTr->localPosition() : engine::Vector3{};
    float t = 0;
    while (t < 1) {
        // Clamped so the slide ends exactly at 1: frames of 0.3 s give 0.3, 0.6, 0.9 and 1.
        t = std::min(t + engine::Time::deltaTime(), 1.f);
        if (_leftCard) _leftCardTr->SetLocalPosition(engine::Vector3::Lerp(leftFrom, kLeftSeat, t));
        if (_rightCard) _rightCardTr->SetLocalPosition(engine::Vector3::Lerp(rightFrom, kRightSeat, t));
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    if (_leftCard) _leftCardTr->SetLocalPosition(kLeftSeat);
    if (_rightCard) _rightCardTr->SetLocalPosition(kRightSeat);
    if (_ani) _ani->Play();
    _isReady = true;
}

void CButterFly::GiveBackCards() {
    auto giveBack = [](engine::Ref<engine::GameObject>& card, engine::Transform* tr,
                       engine::Ref<engine::GameObject>& parent) {
        // A picture whose card or card parent went with the table stays where it is, to go with it.
        if (card && parent && !card->IsDestroyPending() && !parent->IsDestroyPending())
            tr->SetParent(&parent->transform(), true);
        // Emptied even when the picture could not go home, so a second call for the same pair does
        // nothing.
        card.Reset();
        parent.Reset();
    };
    giveBack(_leftCard, _leftCardTr, _leftParent);
    giveBack(_rightCard, _rightCardTr, _rightParent);
    _leftCardTr = _rightCardTr = nullptr;
}

void CButterFly::ObjectOff() {
    _isActive = false;
    if (_ani) _ani->Stop();
    // The pictures leave the wings before the butterfly is pooled or switched off, or they would
    // go with it.
    GiveBackCards();
    _lerpPosProc.Stop();
    _isReady = false;
    if (ObjectPool* pool = ObjectPool::Instance()) {
        pool->ReturnObject(POOL_NAME::BUTTERFLY, this);
        return;
    }
    gameObject().SetActive(false);
}

// Switched off with its table (not given back): the pictures still go home so no card is left without its face.
void CButterFly::OnDisable() {
    // A plain switch-off returns here; after ObjectOff the Refs are already empty.
    if (!gameObject().IsDestroyPending()) return;
    GiveBackCards();
}
