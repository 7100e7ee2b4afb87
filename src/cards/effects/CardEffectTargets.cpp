#include "cards/effects/CardEffectTargets.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

std::shared_ptr<ICardEffectTargets>& Current() {
    static std::shared_ptr<ICardEffectTargets> targets = std::make_shared<ICardEffectTargets>();
    return targets;
}

engine::Transform* InterfaceRoot() {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    return root ? &root->transform() : nullptr;
}

}  // namespace

engine::Transform* ICardEffectTargets::TopPanel() const {
    return InterfaceRoot();
}

engine::Transform* ICardEffectTargets::UiRoot() const {
    return InterfaceRoot();
}

void ICardEffectTargets::OpenGoldCardSlot(int /*id*/, std::function<void(engine::Vector3)> onCompleteStart,
                                          std::function<void()> onCompleteEnd) {
    if (onCompleteStart) onCompleteStart({0, 0, 0});
    if (onCompleteEnd) onCompleteEnd();
}

namespace CardEffects {

ICardEffectTargets& Targets() {
    return *Current();
}

void SetTargets(std::shared_ptr<ICardEffectTargets> targets) {
    Current() = targets ? std::move(targets) : std::make_shared<ICardEffectTargets>();
}

engine::Vector3 CounterPosition(engine::Transform* counter) {
    return counter ? counter->position() : engine::Vector3{0, 0.95f, 0};
}

}  // namespace CardEffects
