#include "cards/effects/EffectCommon.h"

#include <algorithm>

#include "cards/effects/CardEffectTargets.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/CObject.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"

namespace effects {

engine::Vector3 Curve(engine::Vector3 start, engine::Vector3 mid, engine::Vector3 end, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    const engine::Vector3 p = engine::Vector3::Lerp(start, mid, u);
    return engine::Vector3::Lerp(p, end, u);
}

engine::Vector3 DipPoint(engine::Vector3 start, engine::Vector3 end, int aMin, int aMax, int bMin, int bMax) {
    const int a = engine::Random::Range(aMin, aMax);
    const int b = engine::Random::Range(bMin, bMax);
    return {start.x + a * 0.1f, start.y + b * 0.1f, 0.3f * (end.z - start.z)};
}

Dimension LerpSize(Dimension a, Dimension b, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return {static_cast<int>(a.x + (b.x - a.x) * u), static_cast<int>(a.y + (b.y - a.y) * u)};
}

void SetSize(engine::UIWidget* widget, Dimension size) {
    if (widget) widget->SetDimensions(size.x, size.y);
}

void Reparent(CObject& object, engine::Transform* parent) {
    if (parent && parent != &object.transform()) object.transform().SetParent(parent, true);
}

void PlaceOverTopBar(CObject& object, engine::Transform* node, const engine::Vector3* position) {
    engine::Transform& transform = object.transform();
    // Scale 1 is the interface's pixel scale only under an interface node: at the scene root it is one world unit
    // a pixel, a coin many times the screen. Without a node the flyer takes its size under the panel it ends in.
    engine::Transform* panel = CardEffects::Targets().TopPanel();
    if (engine::Transform* first = node ? node : panel) transform.SetParent(first, false);
    transform.SetLocalScale({1, 1, 1});
    if (position)
        transform.SetPosition(*position);
    else if (node)
        transform.SetPosition(node->position());
    Reparent(object, CardEffects::Targets().TopPanel());
}

bool SpeedingFlight::Step(engine::Transform& object, engine::Vector3 end) {
    if (progress >= 1) return false;
    progress += engine::Time::smoothDeltaTime() * speed;
    speed += engine::Time::deltaTime() * gain;
    object.SetPosition(Curve(start, mid, end, progress));
    SetSize(widget, LerpSize(from, to, progress));
    return true;
}

void GiveBack(CObject& object, POOL_NAME kind) {
    if (!object.IsAlive()) return;
    object._isActive = false;
    // An object whose parent is on its way out goes with it: detaching it now would change the parent's children
    // while they are being marked. The pool drops it once it is gone.
    bool parentGoing = false;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        parentGoing = parentGoing || t->gameObject().IsDestroyPending();
    // Off before it leaves its parent, so that it never shows at the root for a frame.
    object.gameObject().SetActive(false);
    if (!parentGoing && object.transform().parent()) object.transform().SetParent(nullptr, true);
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->ReturnObject(kind, &object);
    else
        engine::GameObject::Destroy(&object.gameObject());
}

void PlayEFT(SoundClip clip, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(clip, volume);
}

}  // namespace effects
