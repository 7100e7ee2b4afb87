#include "cards/celebration/CardDirEff.h"

#include "cards/celebration/CelebrationMath.h"
#include "cards/effects/CardEffectTargets.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"

namespace {

constexpr std::string_view kUiRoot = "UI Root";
constexpr std::string_view kStar = "star";

// The overlay's interface root, or the scene's when the overlay names none.
engine::Transform* UiRoot() {
    if (engine::Transform* root = CardEffects::Targets().UiRoot()) return root;
    engine::GameObject* root = engine::GameObject::Find(kUiRoot);
    return root ? &root->transform() : nullptr;
}

// Plays the particles and waits for them to stop; a burst without particles lasts one frame.
engine::FrameTask PlayOut(engine::ParticleSystem* particle) {
    if (particle) particle->Play();
    co_await engine::NextFrame{};
    while (particle && particle->IsPlaying()) co_await engine::NextFrame{};
}

void GiveBack(CObject& object, POOL_NAME kind) {
    if (ObjectPool* pool = ObjectPool::Instance()) {
        pool->ReturnObject(kind, &object);
        return;
    }
    object.gameObject().SetActive(false);
}

}  // namespace

// ---- The six bursts ----

void CardDirEff::Awake() {
    CObject::Awake();
    _uiRootTr = UiRoot();
    if (engine::Transform* child = BindChild(_particleName))
        _particle = child->gameObject().GetComponent<engine::ParticleSystem>();
}

void CardDirEff::SetPosition(engine::Vector3 position) {
    if (!_uiRootTr) _uiRootTr = UiRoot();
    transform().SetParent(_uiRootTr, false);
    transform().SetLocalScale({1, 1, 1});
    transform().SetPosition(position);
    // Free of the interface root, so it outlives whatever it was put over, with the interface's scale kept.
    transform().SetParent(nullptr, true);
    ObjectOn();
}

void CardDirEff::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    if (_bangs) {
        if (SoundManager* sound = SoundManager::Existing()) {
            const int fire = static_cast<int>(SoundClip::FIRE_1) + celebration::Draw(0, 5);
            sound->PlayEFT(static_cast<SoundClip>(fire), 1);
        }
    }
    _playProc = StartTask(PlayProc());
}

engine::FrameTask CardDirEff::PlayProc() {
    co_await PlayOut(_particle);
    ObjectOff();
}

void CardDirEff::ObjectOff() {
    _isActive = false;
    _playProc.Stop();
    if (_particle) _particle->Stop();
    GiveBack(*this, _kind);
}

void CardDirEff::PlaySmallBurst(engine::Vector3 position) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    const POOL_NAME kinds[] = {POOL_NAME::CARDDIREFF_R, POOL_NAME::CARDDIREFF_B, POOL_NAME::CARDDIREFF_Y};
    if (auto* burst = pool->GetObject<CardDirEff>(kinds[celebration::Draw(0, 2)])) burst->SetPosition(position);
}

// ---- The star bursts ----

engine::Transform* CardEffect::TopPanel() {
    if (engine::Transform* panel = CardEffects::Targets().TopPanel()) return panel;
    return UiRoot();
}

void CardEffect::Awake() {
    CObject::Awake();
    if (engine::Transform* child = BindChild(kStar))
        _particle = child->gameObject().GetComponent<engine::ParticleSystem>();
    transform().SetParent(TopPanel(), false);
    transform().SetLocalScale({1, 1, 1});
}

CObject* CardEffect::SetPosition(engine::Transform* target) {
    _isPlay = true;
    if (target) transform().SetPosition(target->position());
    ObjectOn();
    return this;
}

void CardEffect::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    StartTask(PlayProc());
}

engine::FrameTask CardEffect::PlayProc() {
    co_await PlayOut(_particle);
    ObjectOff();
}

void CardEffect::ObjectOff() {
    _isActive = false;
    _isPlay = false;
    if (_particle) _particle->Stop();
    GiveBack(*this, POOL_NAME::CARDEFFECT);
}

void BoxOpenEffect::Awake() {
    CObject::Awake();
    if (engine::Transform* child = BindChild(kStar))
        _particle = child->gameObject().GetComponent<engine::ParticleSystem>();
    transform().SetParent(CardEffect::TopPanel(), false);
    transform().SetLocalScale({1, 1, 1});
}

CObject* BoxOpenEffect::SetPosition(engine::Transform* target) {
    if (target) {
        transform().SetParent(target, false);
        transform().SetPosition(target->position());
        transform().SetLocalScale({1, 1, 1});
    }
    ObjectOn();
    return this;
}

void BoxOpenEffect::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    StartTask(PlayProc());
}

engine::FrameTask BoxOpenEffect::PlayProc() {
    co_await PlayOut(_particle);
    ObjectOff();
}

void BoxOpenEffect::ObjectOff() {
    _isActive = false;
    if (_particle) _particle->Stop();
    // Off its gauge before it goes back, so the gauge can go without taking the pooled object with it.
    transform().SetParent(nullptr, true);
    GiveBack(*this, POOL_NAME::BOXOPEN);
}
