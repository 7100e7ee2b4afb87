// The tutorial's pointers: the finger, the circle, the ghost card sliding the way, and the highlight box.
#include <algorithm>
#include <utility>

#include "cards/CCard.h"
#include "cards/manager/CardManager.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "framework/core/CObject.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/PoolName.h"
#include "match/tutorial/TutorialManager.h"

namespace {

// The ghost of a suit: its hint pool (suit + 4); anything else takes the plain card pool.
POOL_NAME GhostPool(POOL_NAME suit) {
    const int value = static_cast<int>(suit);
    return value >= 2 && value <= 5 ? static_cast<POOL_NAME>(value + 4) : POOL_NAME::CARD;
}

}  // namespace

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
