/*
 * Keeps the set of targets that the card effects ask for panels, counters and arrival animations,
 * and supplies the default answers. Effects reach it through CardEffects::Targets(), and
 * CounterPosition turns a counter that may be null into a world point. The default panels both
 * come from EffectPanel, which finds or creates one panel under the interface root.
 */
#include "cards/effects/CardEffectTargets.h"

#include "cards/effects/FlyingObjects.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UIPanel.h"
#include "framework/core/ObjectPool.h"

namespace {

// Starts with the default and is never set to null by SetTargets, so Targets() can dereference it
// without a test.
std::shared_ptr<ICardEffectTargets>& Current() {
    static std::shared_ptr<ICardEffectTargets> targets = std::make_shared<ICardEffectTargets>();
    return targets;
}

constexpr int kEffectPanelDepth = 100;

// Without bars the flyers need a panel of their own, over the table's.
engine::Transform* EffectPanel() {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    if (!root) return nullptr;
    // The panel is looked up by name on each call instead of being cached, so a new interface root
    // gets a panel of its own.
    if (engine::Transform* panel = root->transform().Find("EffectPanel")) return panel;
    engine::GameObject* panel = engine::GameObject::Create("EffectPanel", &root->transform());
    panel->layer = root->layer;
    panel->AddComponent<engine::UIPanel>()->SetDepth(kEffectPanelDepth);
    return &panel->transform();
}

}  // namespace

engine::Transform* ICardEffectTargets::TopPanel() const {
    return EffectPanel();
}

engine::Transform* ICardEffectTargets::UiRoot() const {
    return EffectPanel();
}

// Both callbacks run before this returns, the start one first, and either may be empty.
void ICardEffectTargets::OpenGoldCardSlot(int /*id*/, std::function<void(engine::Vector3)> onCompleteStart,
                                          std::function<void()> onCompleteEnd) {
    if (onCompleteStart) onCompleteStart({0, 0, 0});
    if (onCompleteEnd) onCompleteEnd();
}

void ICardEffectTargets::FlyingGoldCard(int id, engine::Vector3 position, bool isMagic, std::function<void()> onOver) {
    ObjectPool* pool = ObjectPool::Instance();
    auto* card = pool ? pool->GetObject<CFlyingGoldCard>(POOL_NAME::CFLYINGGOLDCARD) : nullptr;
    if (!card) {
        // With no card to fly, onOver still runs at once, so a caller that waits for it can go on.
        if (onOver) onOver();
        return;
    }
    if (engine::Transform* panel = TopPanel()) card->transform().SetParent(panel, false);
    card->transform().SetLocalScale({1, 1, 1});
    card->_onOver = std::move(onOver);
    card->Flying(id, position, CFlyingGoldCard::kFindDelay, nullptr, false, isMagic);
}

namespace CardEffects {

// The reference may go stale once SetTargets replaces the set, so fetch it anew rather than store
// it.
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
