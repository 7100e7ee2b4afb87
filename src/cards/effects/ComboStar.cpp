/*
 * Flies star objects to the counters and credits their stars on arrival. The placement calls store
 * a count and put the object over the top bar; ObjectOn starts the flight task, which credits,
 * plays the counter's animation and calls ObjectOff. In ComboStarGroup the two overloads that
 * return a CObject leave ObjectOn to the caller, while the other two call it themselves. ComboStar
 * leaves it to the caller in both of its forms.
 */
#include "cards/effects/ComboStar.h"

#include "cards/effects/CardEffectTargets.h"
#include "cards/effects/EffectCommon.h"
#include "data/app/AppManager.h"
#include "data/user/UserDailyMissionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"

namespace effects {

// A count of zero or less does nothing, so a flight that is only for show carries 0.
void CreditStars(int count, bool dailyMission) {
    if (count <= 0) return;
    AppManager* app = AppManager::Instance();
    if (!app) return;
    app->SetStarAdd(count, true);
    if (dailyMission)
        if (UserDailyMissionData* daily = app->UserDailyMission()) daily->UpdateDailyMission(0, count, 0, 0, 0, 0);
    // Saved after both the star total and the daily mission have changed, so one save holds both.
    // The badges are checked last, when the new totals stand.
    app->UserInfoSave();
    ICardEffectTargets& targets = CardEffects::Targets();
    targets.SendStageCurrencyLog(count, 0);
    targets.CheckCardNoti();
    targets.CheckMissionNoti();
}

}  // namespace effects

// ---- ComboStarGroup ----

void ComboStarGroup::Start(engine::Transform* node, const engine::Vector3* position) {
    _isMove = true;
    effects::PlaceOverTopBar(*this, node, position);
}

CObject* ComboStarGroup::SetPosition(engine::Transform* node) {
    _count = 0;
    _speed = 0.5f;
    _isStar = true;
    Start(node, nullptr);
    return this;
}

CObject* ComboStarGroup::SetPosition(engine::Transform* node, engine::Vector3 position) {
    _count = 0;
    _speed = 0.5f;
    _isStar = true;
    Start(node, &position);
    return this;
}

// The flight starts within this call, so the sprite, speed and kind of star are all set before
// ObjectOn.
void ComboStarGroup::SetPosition(engine::Transform* node, float speed, bool isStar) {
    _count = 0;
    _speed = speed;
    _isStar = isStar;
    if (_sprite) _sprite->SetSpriteName(isStar ? "resultStar" : "result_bluestar");
    Start(node, nullptr);
    ObjectOn();
}

void ComboStarGroup::SetPositionWithCount(engine::Transform* node, int count, bool isStar) {
    _count = count;
    _speed = 0.5f;
    _isStar = isStar;
    Start(node, nullptr);
    ObjectOn();
}

void ComboStarGroup::ObjectOn() {
    Fly(FlyProc());
}

engine::FrameTask ComboStarGroup::FlyProc() {
    ICardEffectTargets& targets = CardEffects::Targets();
    auto target = [this, &targets] {
        // Asked again on each step, so the flight bends towards a counter that moves. The kind of
        // star picks the counter.
        return CardEffects::CounterPosition(_isStar ? targets.ComboCounter() : targets.BlueStarCounter());
    };
    effects::SpeedingFlight flight = DipFlight(target(), -15, _speed);
    while (flight.Step(transform(), target())) co_await engine::NextFrame{};
    _isMove = false;
    // Group stars do not count towards the daily mission, unlike those of ComboStar. Crediting
    // comes before ObjectOff, which sets _count to zero.
    effects::CreditStars(_count, false);
    if (_isStar)
        CardEffects::Targets().PlayComboAni();
    else
        CardEffects::Targets().PlayBlueStarAni(true);
    ObjectOff();
}

void ComboStarGroup::ObjectOff() {
    _count = 0;
    _isMove = false;
    effects::GiveBack(*this, POOL_NAME::COMBOSTARGROUP);
}

// ---- ComboStar ----

CObject* ComboStar::SetPosition(engine::Transform* node) {
    SetPositionWithCount(node, 0);
    return this;
}

void ComboStar::SetPositionWithCount(engine::Transform* node, int count) {
    _count = count;
    _isMove = true;
    effects::PlaceOverTopBar(*this, node);
}

void ComboStar::ObjectOn() {
    Fly(FlyProc());
}

// The flight lasts one second, as t adds up plain seconds. At t = 0.5 the star is halfway between
// its start and the counter's present place, with its size halfway along too.
engine::FrameTask ComboStar::FlyProc() {
    const engine::Vector3 from = transform().position();
    float t = 0;
    while (t < 1) {
        t += engine::Time::smoothDeltaTime();
        const float u = std::min(t, 1.0f);
        const engine::Vector3 to = CardEffects::CounterPosition(CardEffects::Targets().ComboCounter());
        transform().SetPosition(from + (to - from) * u);
        effects::SetSize(_sprite, effects::LerpSize(_start, _end, u));
        // The last step waits here as well, so the star rests on the counter for a frame before
        // its stars are credited.
        co_await engine::NextFrame{};
    }
    _isMove = false;
    effects::CreditStars(_count, true);
    CardEffects::Targets().PlayComboAni();
    ObjectOff();
}

void ComboStar::ObjectOff() {
    _count = 0;
    _isMove = false;
    effects::GiveBack(*this, POOL_NAME::COMBOSTAR);
}
