#pragma once
#include <string>

#include "cards/CardEngineSeams.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

class CookGuest;

// A guest figure lent to a screen of the card table as decoration: the card table drives it through its own seam,
// and this passes each call to the figure's CookGuest.
class DecorGuestFigure : public engine::Component, public IGuestFigure {
public:
    void Bind(CookGuest& guest) { _guest = &guest; }
    CookGuest* Guest() const { return _guest.Get(); }

    engine::GameObject& Object() override { return gameObject(); }
    void SetGuestStateNone() override;
    void SetAniState(int state) override;
    void SetAniPlay(int state, float normalizedTime) override;
    void SetSpeed(float speed) override;
    void SetOrderDepth(int order, int spriteDepth) override;

private:
    engine::Ref<CookGuest> _guest;
};

// The tower's figures for the card table's screens, made from the guest templates "Prefab/Guest/{res}".
class TowerGuestFigures : public IGuestFigureFactory {
public:
    IGuestFigure* MakeGuestFigure(const std::string& res, engine::Transform& parent) override;
};
