#pragma once
#include <string_view>

#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"
#include "framework/core/PoolName.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// A pooled burst: plays its particle child once where it is put and goes back to its own pool when the particles
// have stopped (a burst without particles lasts one frame).
class ParticleBurst : public CObject {
public:
    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;

    POOL_NAME Kind() const { return _kind; }
    engine::ParticleSystem* Particle() const { return _particle; }

protected:
    ParticleBurst(POOL_NAME kind, std::string_view particleName) : _kind(kind), _particleName(particleName) {}

    // As it switches on, before the particles play.
    virtual void BeforePlay() {}
    // With the particles stopped, before it goes back to its pool.
    virtual void BeforeGoingBack() {}

    engine::ParticleSystem* _particle = nullptr;

private:
    engine::FrameTask PlayProc();

    POOL_NAME _kind;
    std::string_view _particleName;
    engine::TaskHandle _playProc;
};

// The bursts of the win celebration and of the tower's fireworks, one kind a pool. The big ones bang (one of FIRE_1
// to FIRE_6) as they start.
class CardDirEff : public ParticleBurst {
public:
    void Awake() override;
    using CObject::SetPosition;
    // At a world position, drawn with the interface's scale over the table.
    void SetPosition(engine::Vector3 position) override;

    // One of the three small bursts, chosen uniformly, at a world position.
    static void PlaySmallBurst(engine::Vector3 position);

protected:
    // The kind names the particle child (the colour) and whether it bangs.
    explicit CardDirEff(POOL_NAME kind);
    void BeforePlay() override;

private:
    bool _bangs = false;
    engine::Transform* _uiRootTr = nullptr;
};

template <POOL_NAME kKind>
class CardDirEffOf : public CardDirEff {
public:
    CardDirEffOf() : CardDirEff(kKind) {}
};

class CardDirEff_R : public CardDirEffOf<POOL_NAME::CARDDIREFF_R> {};
class CardDirEff_B : public CardDirEffOf<POOL_NAME::CARDDIREFF_B> {};
class CardDirEff_Y : public CardDirEffOf<POOL_NAME::CARDDIREFF_Y> {};
class Big_CardDirEff_R : public CardDirEffOf<POOL_NAME::BIG_CARDDIREFF_R> {};
class Big_CardDirEff_B : public CardDirEffOf<POOL_NAME::BIG_CARDDIREFF_B> {};
class Big_CardDirEff_G : public CardDirEffOf<POOL_NAME::BIG_CARDDIREFF_G> {};

// A star burst ("star") that waits under the top bar's panel until it is put somewhere.
class StarBurst : public ParticleBurst {
public:
    void Awake() override;

protected:
    explicit StarBurst(POOL_NAME kind);
};

// The star burst that plays where a transform is; _isPlay tells the top bar when it is over.
class CardEffect : public StarBurst {
public:
    CardEffect() : StarBurst(POOL_NAME::CARDEFFECT) {}
    using CObject::SetPosition;
    CObject* SetPosition(engine::Transform* transform) override;

    bool _isPlay = false;

    // The top bar's panel (TopUI::_topPanel) as the bars name it to the table's effects, else the interface root.
    static engine::Transform* TopPanel();

protected:
    void BeforeGoingBack() override;
};

// The star burst that opens on a transform and follows it, for the event gauges of the overlay.
class BoxOpenEffect : public StarBurst {
public:
    BoxOpenEffect() : StarBurst(POOL_NAME::BOXOPEN) {}
    using CObject::SetPosition;
    CObject* SetPosition(engine::Transform* transform) override;

protected:
    void BeforeGoingBack() override;
};
