#pragma once
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "tower/guests/CookUnitAnimator.h"

struct ExportCookGuest;

// What every figure of the tower shares: its body (the child "center"), its animation driver and its guest row.
class GuestBase : public engine::Component {
public:
    virtual int OrderDepth() const;
    virtual void SetOrderDepth(int value);
    virtual void Init();
    virtual void SetSpeed(float speed);

    int GuestID() const;
    bool DirectionRight() const;
    void SetDirectionRight(bool value);
    void SetAniState(CookUnitAnimator::AniState state);
    CookUnitAnimator* UnitAnimator() const { return unitAnimator.Get(); }
    engine::Transform* UnitCenter() const { return unitCenter; }

    void Awake() override { Init(); }

    const ExportCookGuest* cookGuestData = nullptr;

protected:
    engine::Transform* transCache = nullptr;
    engine::Transform* unitCenter = nullptr;
    engine::Ref<CookUnitAnimator> unitAnimator;
};
