/*
 * Checks the life of a manager that exists once per world: Instance finds or makes it, keeps it on
 * a persistent object and runs Init once. The tests go through the ways a second manager could
 * arise, from an object placed in the scene to one awaiting destruction, and through the end, when
 * Instance answers null after the quit notification. The registration outlasts a world, so
 * ResetAll is called before and after the tests' work.
 */
#include "framework/core/SceneSingleton.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/objects/GameObject.h"

namespace {

class TestManager : public SceneSingleton<TestManager> {
public:
    void Init() override {
        ++inits;
        ++totalInits;
    }
    // Starts at 0 in each object, so a value above 1 would mean that one manager was set up twice.
    int inits = 0;
    // Shared by the managers of this type, so it also counts those already destroyed; the fixture
    // sets it back to 0 for each test.
    static inline int totalInits = 0;
};

class NamedManager : public SceneSingleton<NamedManager> {
public:
    // Becomes the name of the manager's object in place of the type name.
    static constexpr const char* kSingletonName = "Named Manager";
    void Init() override {}
};

// A manager whose own Init asks for its instance, as managers that wire themselves up do.
class ReentrantManager : public SceneSingleton<ReentrantManager> {
public:
    // Runs inside the first Instance() call, so the manager has to be registered before Init is
    // called. Otherwise this line would start a second set-up from within the first.
    void Init() override { seenFromInit = Instance(); }
    ReentrantManager* seenFromInit = nullptr;
};

class SceneSingletonTest : public ::testing::Test {
protected:
    SceneSingletonTest() {
        SceneSingletons::ResetAll();
        TestManager::totalInits = 0;
    }
    ~SceneSingletonTest() override { SceneSingletons::ResetAll(); }
    test::TestWorld world;
};

TEST_F(SceneSingletonTest, FirstAccessCreatesAnObjectNamedAfterTheTypeAndInitsOnce) {
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "TestManager");
    EXPECT_TRUE(first->gameObject().IsPersistent());
    EXPECT_TRUE(first->is_init);

    // Lets frames pass, so that a second Init caused by the object's own awaking or updates would
    // show in the counts.
    world.RunFrames(2);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(TestManager::totalInits, 1);
    EXPECT_EQ(world.world().FindObjectsOfType<TestManager>(true).size(), 1u);
}

TEST_F(SceneSingletonTest, ShortNameCanBeGivenByTheManager) {
    EXPECT_EQ(NamedManager::Instance()->gameObject().name, "Named Manager");
}

TEST_F(SceneSingletonTest, InitThatAsksForItsOwnInstanceGetsItWithoutASecondInit) {
    ReentrantManager* manager = ReentrantManager::Instance();
    EXPECT_EQ(manager->seenFromInit, manager);
}

TEST_F(SceneSingletonTest, AnObjectAlreadyInTheSceneIsTakenAsTheInstance) {
    // Switched off, so it has not awoken: the first access finds it anyway and sets it up.
    engine::GameObject* placed = engine::GameObject::Create("Managers");
    // Has to come before AddComponent: on an active object the component would awake at once and
    // register itself before Instance() is asked.
    placed->SetActive(false);
    auto* manager = placed->AddComponent<TestManager>();

    EXPECT_EQ(TestManager::Instance(), manager);
    EXPECT_EQ(manager->inits, 1);
    EXPECT_TRUE(placed->IsPersistent());

    placed->SetActive(true);  // its awaking finds itself registered
    EXPECT_EQ(manager->inits, 1);
    EXPECT_EQ(world.world().FindObjectsOfType<TestManager>(true).size(), 1u);
}

TEST_F(SceneSingletonTest, ASecondObjectInTheSceneDestroysItself) {
    TestManager* first = TestManager::Instance();
    engine::GameObject* duplicate = engine::GameObject::Create("Duplicate");
    // Awakes at once, finds the first manager registered and has its whole object destroyed, not
    // just the component. It never gets as far as Init, which is why totalInits stays at 1.
    engine::Ref<TestManager> second = duplicate->AddComponent<TestManager>();
    engine::Ref<engine::GameObject> duplicateRef = duplicate;

    world.RunFrames(1);
    EXPECT_FALSE(duplicateRef);
    EXPECT_FALSE(second);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(TestManager::totalInits, 1);
}

TEST_F(SceneSingletonTest, NullAfterTheQuitNotification) {
    ASSERT_NE(TestManager::Instance(), nullptr);
    // Does not remove the manager, which the last check still finds in the world; only access to
    // it ends.
    world.world().NotifyQuit();
    EXPECT_TRUE(TestManager::IsApplicationQuitting());
    EXPECT_EQ(TestManager::Instance(), nullptr);
    // No new object was made either.
    EXPECT_EQ(world.world().FindObjectsOfType<TestManager>(true).size(), 1u);
}

TEST_F(SceneSingletonTest, ADestroyedInstanceIsReplacedByAFreshOneThatInitsAgain) {
    // The restart path: the manager's object goes away, the next access builds a new manager.
    TestManager* first = TestManager::Instance();
    engine::GameObject::Destroy(&first->gameObject());
    world.RunFrames(1);

    TestManager* second = TestManager::Instance();
    ASSERT_NE(second, nullptr);
    // The new object's own count is 1, while the total of 2 also includes the Init of the
    // destroyed one.
    EXPECT_EQ(second->inits, 1);
    EXPECT_EQ(TestManager::totalInits, 2);
    EXPECT_EQ(world.world().FindObjectsOfType<TestManager>(true).size(), 1u);
}

// A restart outside a frame marks the manager for destruction and builds the next scene at once; whoever asks in
// between must get a manager that outlives the frame, never the one on its way out.
TEST_F(SceneSingletonTest, AnInstanceMarkedForDestructionIsNeverHandedOut) {
    // The first round has Instance() build the replacement, the second has a newly placed object
    // take over. The old manager of the second round is the fresh one of the first.
    for (const bool byAwake : {false, true}) {
        SCOPED_TRACE(byAwake ? "a new object awakes" : "the next access");
        engine::Ref<TestManager> old = TestManager::Instance();
        engine::GameObject::Destroy(&old->gameObject());
        ASSERT_TRUE(old) << "the destruction waits for the end of the frame";

        engine::Ref<TestManager> fresh;
        if (byAwake) {
            fresh = engine::GameObject::Create("Placed")->AddComponent<TestManager>();
            EXPECT_EQ(TestManager::Instance(), fresh.Get()) << "it is no duplicate of the leaving one";
        } else {
            fresh = TestManager::Instance();
        }
        ASSERT_TRUE(fresh);
        EXPECT_NE(fresh.Get(), old.Get());
        EXPECT_EQ(TestManager::Existing(), fresh.Get());
        EXPECT_EQ(fresh->inits, 1);

        // The old manager goes away after the new one has registered. Its destruction must not
        // clear that registration, or the next access would build a third.
        world.RunFrames(1);
        EXPECT_FALSE(old);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(TestManager::Instance(), fresh.Get());
        EXPECT_EQ(TestManager::Existing(), fresh.Get());
        EXPECT_EQ(world.world().FindObjectsOfType<TestManager>(true).size(), 1u);
    }
}

TEST_F(SceneSingletonTest, InstanceSurvivesASceneClear) {
    TestManager* first = TestManager::Instance();
    // The manager stays because its object is persistent, so the next access needs no second Init.
    world.world().ClearScene();
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(TestManager::totalInits, 1);
}

TEST(SceneSingletonReset, ResetAllClearsTheQuittingFlagForTheNextWorld) {
    SceneSingletons::ResetAll();
    {
        // This world ends with the block, while the quitting flag lives on outside it; without the
        // reset that follows, the second world would get null as well.
        test::TestWorld world;
        ASSERT_NE(TestManager::Instance(), nullptr);
        world.world().NotifyQuit();
        ASSERT_EQ(TestManager::Instance(), nullptr);
    }
    SceneSingletons::ResetAll();
    test::TestWorld world;
    EXPECT_NE(TestManager::Instance(), nullptr);
    SceneSingletons::ResetAll();
}

}  // namespace
