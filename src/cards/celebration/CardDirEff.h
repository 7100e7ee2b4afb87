#pragma once
#include <string_view>

#include "engine/FrameTask.h"
#include "framework/core/CObject.h"
#include "framework/core/PoolName.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// The pooled bursts of the win celebration and of the tower's fireworks: each plays its particle child once where
// it is put and goes back to its own pool when the particles have stopped. The big ones bang (one of FIRE_1 to
// FIRE_6) as they start.
class CardDirEff : public CObject {
public:
    CardDirEff(POOL_NAME kind, std::string_view particleName, bool bangs)
        : _kind(kind), _particleName(particleName), _bangs(bangs) {}

    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    using CObject::SetPosition;
    // At a world position, drawn with the interface's scale over the table.
    void SetPosition(engine::Vector3 position) override;

    POOL_NAME Kind() const { return _kind; }
    engine::ParticleSystem* Particle() const { return _particle; }

    // One of the three small bursts, chosen uniformly, at a world position.
    static void PlaySmallBurst(engine::Vector3 position);

private:
    engine::FrameTask PlayProc();

    POOL_NAME _kind;
    std::string_view _particleName;
    bool _bangs;
    engine::ParticleSystem* _particle = nullptr;
    engine::Transform* _uiRootTr = nullptr;
    engine::TaskHandle _playProc;
};

class CardDirEff_R : public CardDirEff {
public:
    CardDirEff_R() : CardDirEff(POOL_NAME::CARDDIREFF_R, "CardDirectEffect_R", false) {}
};
class CardDirEff_B : public CardDirEff {
public:
    CardDirEff_B() : CardDirEff(POOL_NAME::CARDDIREFF_B, "CardDirectEffect_B", false) {}
};
class CardDirEff_Y : public CardDirEff {
public:
    CardDirEff_Y() : CardDirEff(POOL_NAME::CARDDIREFF_Y, "CardDirectEffect_Y", false) {}
};
class Big_CardDirEff_R : public CardDirEff {
public:
    Big_CardDirEff_R() : CardDirEff(POOL_NAME::BIG_CARDDIREFF_R, "CardDirectEffect_R", true) {}
};
class Big_CardDirEff_B : public CardDirEff {
public:
    Big_CardDirEff_B() : CardDirEff(POOL_NAME::BIG_CARDDIREFF_B, "CardDirectEffect_B", true) {}
};
class Big_CardDirEff_G : public CardDirEff {
public:
    Big_CardDirEff_G() : CardDirEff(POOL_NAME::BIG_CARDDIREFF_G, "CardDirectEffect_G", true) {}
};

// A star burst ("star") that lives under the top bar's panel and plays where a transform is; _isPlay tells the top
// bar when it is over.
class CardEffect : public CObject {
public:
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    using CObject::SetPosition;
    CObject* SetPosition(engine::Transform* transform) override;

    bool _isPlay = false;
    engine::ParticleSystem* _particle = nullptr;

    // The top bar's panel (TopUI::_topPanel) as the bars name it to the table's effects, else the interface root.
    static engine::Transform* TopPanel();

private:
    engine::FrameTask PlayProc();
};

// A star burst ("star") that opens on a transform and follows it, for the event gauges of the overlay.
class BoxOpenEffect : public CObject {
public:
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    using CObject::SetPosition;
    CObject* SetPosition(engine::Transform* transform) override;

    engine::ParticleSystem* _particle = nullptr;

private:
    engine::FrameTask PlayProc();
};
