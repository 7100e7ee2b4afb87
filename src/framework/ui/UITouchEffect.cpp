/*
 * Plays a short effect where touch 0 begins, using a small pool of objects. Update watches for the
 * touch, GetReadyEffect picks a switched-off object or makes one, and PlayEffect starts a frame
 * task that switches it on and, once its particles have ended, off again. The active flag is the
 * only sign that a pooled object is free.
 */
#include "framework/ui/UITouchEffect.h"

#include <algorithm>

#include "engine/backend/Input.h"
#include "engine/motion/Animation.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/timing/Time.h"
#include "engine/ui/input/UICamera.h"

void UITouchEffect::Start() {
    if (effectTemplate) return;
    effectTemplate = engine::Resources::LoadTemplate(kEffectPath);
    // Folders copied from case-insensitive file systems keep the pool's upper-case spelling.
    if (!effectTemplate) effectTemplate = engine::Resources::LoadTemplate("Prefab/ObjectPool/CARDEFFECT");
}

engine::GameObject* UITouchEffect::MakeEffect() {
    engine::GameObject* effect = nullptr;
    if (effectTemplate) effect = effectTemplate->Instantiate(&transform());
    // Covers both a template that did not load and one that made no object.
    if (!effect) effect = engine::GameObject::Create("TouchEffect", &transform());
    // Without a particle system of its own the burst would never end; give it the plain one.
    if (!effect->GetComponentInChildren<engine::ParticleSystem>(true)) {
        auto* ps = effect->AddComponent<engine::ParticleSystem>();
        ps->duration = 0.5f;
    }
    // Kept switched off until EffectRoutine runs, as the pool takes an active object for a playing
    // one.
    effect->SetActive(false);
    touchEffectList.emplace_back(effect);
    return effect;
}

engine::GameObject* UITouchEffect::GetReadyEffect() {
    // Destroyed objects leave empty Refs. Dropping them first frees their places under the limit
    // and lets the loop below dereference each entry.
    std::erase_if(touchEffectList, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    for (const auto& e : touchEffectList)
        if (!e->activeSelf()) return e.Get();
    if (int(touchEffectList.size()) < EFFECT_COUNT_MAX) return MakeEffect();
    return nullptr;
}

int UITouchEffect::ActiveEffectCount() const {
    return int(std::count_if(touchEffectList.begin(), touchEffectList.end(),
                             [](const engine::Ref<engine::GameObject>& e) { return e && e->activeSelf(); }));
}

void UITouchEffect::PlayEffect(engine::GameObject* effect) {
    if (effect) StartTask(EffectRoutine(effect));
}

// Takes a Ref by value because the task lives across frames, during which the object may be
// destroyed.
engine::FrameTask UITouchEffect::EffectRoutine(engine::Ref<engine::GameObject> effect) {
    if (!effect) co_return;
    effect->SetActive(true);
    engine::Ref<engine::ParticleSystem> ps = effect->GetComponentInChildren<engine::ParticleSystem>(true);
    if (ps) {
        // Touch feedback runs on real time: a paused game still answers the finger.
        ps->unscaledTime = true;
        ps->Play();
    }
    while (effect && ps && ps->IsPlaying()) co_await engine::NextFrame{};
    if (effect) effect->SetActive(false);
}

void UITouchEffect::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    // Real time, not game time. The first Update measures from 0, so its deltaTime is the whole
    // time since startup.
    deltaTime = now - lastTime;
    lastTime = now;
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.id != 0 || touch.phase != engine::Touch::Phase::Began) continue;
        const auto cameras = engine::UICamera::ActiveCameras();
        // The first active camera decides for the whole interface: while it takes no events,
        // touches show no effect.
        if (cameras.empty() || !cameras.front()->eventsEnabled()) return;
        engine::GameObject* effect = GetReadyEffect();
        if (!effect) return;
        // Placed before it is played, so the burst starts at the touch and not where the object
        // was last used.
        effect->transform().SetPosition(cameras.front()->ScreenToWorldPoint(touch.position));
        PlayEffect(effect);
    }
}
