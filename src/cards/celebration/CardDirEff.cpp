/*
 * Plays one-shot particle bursts that send themselves back to their pool. ObjectOn runs the
 * BeforePlay hook and starts PlayProc, which plays the particle child, waits for it to stop and
 * calls ObjectOff; that runs BeforeGoingBack and returns the object under its own kind. The
 * derived bursts add their parenting, their particle name and what happens in the two hooks. Their
 * SetPosition methods place the object before calling ObjectOn, so the particles start in the
 * right spot.
 */
#include "cards/celebration/CardDirEff.h"

#include "cards/celebration/CelebrationMath.h"
#include "cards/effects/CardEffectTargets.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"

namespace {

constexpr std::string_view kUiRoot = "UI Root";
constexpr std::string_view kStar = "star";

// Each celebration burst's particle child, which gives it its colour, and whether it bangs as it starts.
struct CardDirLook {
    POOL_NAME kind;
    std::string_view particle;
    bool bangs;
};
constexpr CardDirLook kCardDirLooks[] = {
    {POOL_NAME::CARDDIREFF_R, "CardDirectEffect_R", false},
    {POOL_NAME::CARDDIREFF_B, "CardDirectEffect_B", false},
    {POOL_NAME::CARDDIREFF_Y, "CardDirectEffect_Y", false},
    {POOL_NAME::BIG_CARDDIREFF_R, "CardDirectEffect_R", true},
    {POOL_NAME::BIG_CARDDIREFF_B, "CardDirectEffect_B", true},
    {POOL_NAME::BIG_CARDDIREFF_G, "CardDirectEffect_G", true},
};

CardDirLook LookOf(POOL_NAME kind) {
    for (const CardDirLook& look : kCardDirLooks)
        if (look.kind == kind) return look;
    // A kind outside the table gets no particle name and no bang.
    return {kind, {}, false};
}

// The overlay's interface root, or the scene's when the overlay names none.
engine::Transform* UiRoot() {
    if (engine::Transform* root = CardEffects::Targets().UiRoot()) return root;
    engine::GameObject* root = engine::GameObject::Find(kUiRoot);
    return root ? &root->transform() : nullptr;
}

}  // namespace

// ---- Every burst ----

void ParticleBurst::Awake() {
    CObject::Awake();
    if (engine::Transform* child = BindChild(_particleName))
        _particle = child->gameObject().GetComponent<engine::ParticleSystem>();
}

void ParticleBurst::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    BeforePlay();
    _playProc = StartTask(PlayProc());
}

engine::FrameTask ParticleBurst::PlayProc() {
    if (_particle) _particle->Play();
    // One frame passes before IsPlaying is first asked. Without a particle child this is the
    // burst's whole life.
    co_await engine::NextFrame{};
    while (_particle && _particle->IsPlaying()) co_await engine::NextFrame{};
    ObjectOff();
}

void ParticleBurst::ObjectOff() {
    _isActive = false;
    // ObjectOff can also be called while the particles still play; stopping the task keeps it from
    // calling ObjectOff again on an object already returned.
    _playProc.Stop();
    if (_particle) _particle->Stop();
    // The hook has to run before ReturnObject, while the burst is still out of the pool.
    BeforeGoingBack();
    if (ObjectPool* pool = ObjectPool::Instance()) {
        pool->ReturnObject(_kind, this);
        return;
    }
    gameObject().SetActive(false);
}

// ---- The six celebration bursts ----

CardDirEff::CardDirEff(POOL_NAME kind) : ParticleBurst(kind, LookOf(kind).particle), _bangs(LookOf(kind).bangs) {}

void CardDirEff::Awake() {
    ParticleBurst::Awake();
    _uiRootTr = UiRoot();
}

void CardDirEff::SetPosition(engine::Vector3 position) {
    // Looked up again because the root may not have existed when Awake ran.
    if (!_uiRootTr) _uiRootTr = UiRoot();
    transform().SetParent(_uiRootTr, false);
    // Scale 1 under the root means the root's own world scale. With a root scaled to 0.01, the
    // burst comes away below with a scale of 0.01.
    transform().SetLocalScale({1, 1, 1});
    transform().SetPosition(position);
    // Free of the interface root, so it outlives whatever it was put over, with the interface's scale kept.
    transform().SetParent(nullptr, true);
    ObjectOn();
}

void CardDirEff::BeforePlay() {
    if (!_bangs) return;
    if (SoundManager* sound = SoundManager::Existing()) {
        // Draw includes both ends, so 0 gives FIRE_1 and 5 gives the sixth clip. The six clips
        // must stay consecutive in SoundClip.
        const int fire = static_cast<int>(SoundClip::FIRE_1) + celebration::Draw(0, 5);
        sound->PlayEFT(static_cast<SoundClip>(fire), 1);
    }
}

void CardDirEff::PlaySmallBurst(engine::Vector3 position) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    // The draw below indexes this array, so its upper bound must stay one less than the number of
    // kinds.
    const POOL_NAME kinds[] = {POOL_NAME::CARDDIREFF_R, POOL_NAME::CARDDIREFF_B, POOL_NAME::CARDDIREFF_Y};
    if (auto* burst = pool->GetObject<CardDirEff>(kinds[celebration::Draw(0, 2)])) burst->SetPosition(position);
}

// ---- The star bursts ----

StarBurst::StarBurst(POOL_NAME kind) : ParticleBurst(kind, kStar) {}

void StarBurst::Awake() {
    ParticleBurst::Awake();
    transform().SetParent(CardEffect::TopPanel(), false);
    transform().SetLocalScale({1, 1, 1});
}

engine::Transform* CardEffect::TopPanel() {
    if (engine::Transform* panel = CardEffects::Targets().TopPanel()) return panel;
    return UiRoot();
}

CObject* CardEffect::SetPosition(engine::Transform* target) {
    // Stays true until BeforeGoingBack clears it, whether the particles ran out or ObjectOff was
    // called early. With a null target the star plays where it already stands.
    _isPlay = true;
    if (target) transform().SetPosition(target->position());
    ObjectOn();
    return this;
}

void CardEffect::BeforeGoingBack() {
    _isPlay = false;
}

CObject* BoxOpenEffect::SetPosition(engine::Transform* target) {
    if (target) {
        // Parented anew at each use, since BeforeGoingBack detaches it. Being a child of the
        // target is what makes the burst follow it.
        transform().SetParent(target, false);
        transform().SetPosition(target->position());
        transform().SetLocalScale({1, 1, 1});
    }
    ObjectOn();
    return this;
}

// Off its gauge before it goes back, so the gauge can go without taking the pooled object with it.
void BoxOpenEffect::BeforeGoingBack() {
    transform().SetParent(nullptr, true);
}
