// Trigger contacts, each World on its own.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "engine/headless/HeadlessBackend.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/input/UITrigger.h"

namespace {

class ContactCounter : public engine::Component, public engine::ITriggerHandler {
public:
    int entered = 0;
    void OnTriggerEnter2D(engine::GameObject& /*other*/) override { ++entered; }
};

// Every World hears its own contacts, also one made where the last one lay, as a test process or a restart of
// the engine makes them: a World's contacts are never taken for its predecessor's.
TEST(Triggers, AWorldMadeWhereTheLastOneLayHearsItsContacts) {
    alignas(engine::World) unsigned char storage[sizeof(engine::World)];
    for (int round = 0; round < 3; ++round) {
        auto* world = new (storage) engine::World(std::make_unique<engine::HeadlessBackend>());
        engine::GameObject* held = engine::GameObject::Create("held");
        auto* trigger = held->AddComponent<engine::UICollider>();
        trigger->SetSize({10, 10});
        auto* counter = held->AddComponent<ContactCounter>();
        engine::UITriggers::SetTrigger(*trigger, true);
        engine::GameObject* under = engine::GameObject::Create("under");
        under->AddComponent<engine::UICollider>()->SetSize({10, 10});
        for (int frame = 0; frame < 3; ++frame) world->Step(0.02f);
        EXPECT_TRUE(engine::UITriggers::IsTrigger(*trigger)) << "round " << round;
        EXPECT_EQ(counter->entered, 1) << "round " << round << ": one contact, heard once";
        world->~World();
    }
}

}  // namespace
