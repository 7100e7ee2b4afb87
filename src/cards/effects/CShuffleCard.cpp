/*
 * Flies a card back between two points on a spring and reports the landing. SetShuffleCard stores
 * the trip and the callback, dresses the sprite and calls ObjectOn, which starts StartMove. That
 * task flies one leg or two, runs the callback and ends in ObjectOff, which gives the object back
 * to its pool.
 */
#include "cards/effects/CShuffleCard.h"

#include "cards/effects/EffectCommon.h"
#include "cards/manager/CardManager.h"
#include "engine/motion/Spring.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"

void CShuffleCard::Awake() {
    CObject::Awake();
    _back = Bind<engine::UISprite>("Back");
}

void CShuffleCard::SetShuffleCard(engine::Vector3 start, engine::Vector3 end, int currentCardId,
                                  std::string backSprName, std::function<void(bool)> action, int depth,
                                  bool isTopOnly) {
    if (CardManager* cards = CardManager::Instance()) transform().SetParent(&cards->transform(), true);
    _start = start;
    _end = end;
    _istopOnly = isTopOnly;
    transform().SetPosition(start);
    transform().SetLocalScale({1, 1, 1});
    if (_back) {
        _back->SetAtlas("Cards/" + std::to_string(currentCardId));
        _back->SetSpriteName(std::move(backSprName));
        _back->SetDepth(depth);
    }
    _action = std::move(action);
    ObjectOn();
}

void CShuffleCard::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    StartTask(StartMove());
}

engine::FrameTask CShuffleCard::StartMove() {
    effects::PlayEFT(SoundClip::CARD_OVER, 1);
    // The top-only trip starts at the card's own place, springs out to the point beside it and back.
    const int legs = _istopOnly ? 2 : 1;
    // One leg at pace 1.5 takes 1 / 1.5 = 0.67 s; two legs at pace 3 take 0.33 s each, so both
    // kinds of trip last equally long.
    const float pace = _istopOnly ? 3.0f : 1.5f;
    for (int leg = 0; leg < legs; ++leg) {
        const bool out = _istopOnly && leg == 0;
        // A top-only trip goes from _end to _start and then from _start to _end, so either kind
        // finishes at _end.
        const engine::Vector3 from = out ? _end : _start;
        const engine::Vector3 to = out ? _start : _end;
        float t = 0;
        while (t < 1) {
            t += engine::Time::smoothDeltaTime() * pace;
            transform().SetPosition(engine::SpringStep(from, to, kSpring, std::min(t, 1.0f)));
            // Leaving before the wait lets the next leg, or the callback, follow in the same
            // frame.
            if (t >= 1) break;
            co_await engine::NextFrame{};
        }
        // Puts the back exactly on the target, whatever the last spring step gave.
        transform().SetPosition(to);
    }
    // Running a local copy keeps the function alive even if _action is changed during the call. A
    // moved-from std::function has no specified content, hence the explicit null.
    auto action = std::move(_action);
    _action = nullptr;
    if (action) action(true);
    ObjectOff();
}

void CShuffleCard::ObjectOff() {
    // An object switched off before landing drops its callback without running it.
    _action = nullptr;
    effects::GiveBack(*this, POOL_NAME::SHUFFLECARD);
}
