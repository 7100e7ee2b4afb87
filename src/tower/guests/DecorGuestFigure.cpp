#include "tower/guests/DecorGuestFigure.h"

#include <algorithm>
#include <climits>

#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "tower/guests/CookGuest.h"

void DecorGuestFigure::SetGuestStateNone() {
    if (CookGuest* guest = Guest()) guest->SetGuestState(CookGuest::GuestState::None);
}

void DecorGuestFigure::SetAniState(int state) {
    if (CookGuest* guest = Guest()) guest->SetAniState(CookGuest::AnimationState(state));
}

void DecorGuestFigure::SetAniPlay(int state, float normalizedTime) {
    if (CookGuest* guest = Guest()) guest->SetAniPlay(CookGuest::AnimationState(state), normalizedTime);
}

void DecorGuestFigure::SetSpeed(float speed) {
    if (CookGuest* guest = Guest()) guest->SetSpeed(speed);
}

void DecorGuestFigure::SetOrderDepth(int order, int spriteDepth) {
    CookGuest* guest = Guest();
    if (!guest) return;
    guest->SetOrderDepth(order);
    CookUnitAnimator* animator = guest->UnitAnimator();
    if (!animator) return;
    int lowest = INT_MAX;
    for (const auto& sprite : animator->Sprites())
        if (const engine::UISprite* s = sprite.Get()) lowest = std::min(lowest, s->depth());
    if (lowest == INT_MAX) return;
    // The sprites keep their order among themselves; only the whole figure moves into the screen's band.
    animator->SetDepthOrder(animator->DepthOrder() + spriteDepth - lowest);
}

IGuestFigure* TowerGuestFigures::MakeGuestFigure(const std::string& res, engine::Transform& parent) {
    auto tmpl = engine::Resources::LoadTemplate("Prefab/Guest/" + res);
    engine::GameObject* figure = tmpl ? tmpl->Instantiate(&parent) : nullptr;
    if (!figure) return nullptr;
    CookGuest* guest = figure->GetComponent<CookGuest>();
    if (!guest) {
        engine::GameObject::Destroy(figure);
        return nullptr;
    }
    // Guest templates are drawn on the tower's layer; lent out they belong to the screen's.
    figure->SetLayerRecursively(parent.gameObject().layer);
    figure->transform().SetLocalPosition({0, 0, 0});
    // A screen's figures take no taps: a tap belongs to the screen behind them.
    if (auto* collider = figure->GetComponent<engine::UICollider>()) collider->SetEnabled(false);
    guest->Init();
    guest->SetGuestState(CookGuest::GuestState::None);
    auto* decor = figure->AddComponent<DecorGuestFigure>();
    decor->Bind(*guest);
    return decor;
}
