/*
 * Checks a pool that hands out objects by POOL_NAME, through their whole cycle: GetObject makes or
 * reuses one, ObjectOn and ObjectOff switch it, and ReturnObject makes it idle again. The tests
 * read the pool's counters through FindPool, where _wholeCount follows the objects made for a kind
 * and _currentCount those lying idle. Objects that are watched past their destruction are held in
 * engine::Ref, which tests false once its object is gone, and running a frame is what lets a
 * pending destruction take effect. The last test does without the fixture because it needs an
 * assets folder of its own.
 */
#include "framework/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "TestWorld.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/system/Log.h"
#include "framework/core/FrameworkComponents.h"
#include "framework/core/PooledObject.h"

namespace {

// A pooled class of another kind, to see the typed GetObject refuse an object that is not one.
class OtherPooled : public CObject {
public:
    void ObjectOn() override {}
    void ObjectOff() override {}
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the world and the pool already exist
    // when the singletons are reset and the components registered. Both steps are done before a
    // test asks for its first object.
    ObjectPoolTest() {
        SceneSingletons::ResetAll();
        RegisterFrameworkComponents();
    }
    // A destructor body runs before the members are destroyed, so the reset still finds the world
    // alive.
    ~ObjectPoolTest() override { SceneSingletons::ResetAll(); }

    // Looks the pool up anew on each call, so the counts are those of the moment. When there is no
    // pool the expectation fails but the test goes on: the empty struct gives the caller something
    // to read, and it is static so that the returned reference stays valid.
    const PoolDataStruct& Pool(POOL_NAME kind) {
        const PoolDataStruct* pool = ObjectPool::Instance()->FindPool(kind);
        EXPECT_NE(pool, nullptr) << EnumName(kind);
        static const PoolDataStruct none;
        return pool ? *pool : none;
    }

    test::TestWorld world;
    // Has to stay below world: members are initialised in the order they are declared, and
    // Instance() needs a world to live in.
    ObjectPool& pool = *ObjectPool::Instance();
};

// With no pool there yet, the request makes one, fills it with a single object and takes that
// object out at once, hence a whole count of 1 beside a current count of 0.
TEST_F(ObjectPoolTest, FirstGetCreatesThePoolWithOneObjectAndHandsItOutSwitchedOff) {
    CObject* card = pool.GetObject(POOL_NAME::CARD);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Pool(POOL_NAME::CARD)._wholeCount, 1);
    EXPECT_EQ(Pool(POOL_NAME::CARD)._currentCount, 0);
    EXPECT_EQ(card->gameObject().name, "CARD");
    EXPECT_FALSE(card->gameObject().activeSelf());
    EXPECT_FALSE(card->_isReturn);
    EXPECT_EQ(card->_gameobject, &card->gameObject());
    // Created at the root and kept across scene loads.
    EXPECT_EQ(card->transform().parent(), nullptr);
    EXPECT_TRUE(card->gameObject().IsPersistent());

    card->ObjectOn();
    EXPECT_TRUE(card->gameObject().activeSelf());
}

// Reuse is first in, first out: second goes back before first and so comes out before it. Both
// requests are met from the idle objects, which keeps the whole count at 2.
TEST_F(ObjectPoolTest, AskingWhileNoneIsIdleGrowsThePoolAndReturnedObjectsComeBackInOrder) {
    CObject* first = pool.GetObject(POOL_NAME::CARD);
    CObject* second = pool.GetObject(POOL_NAME::CARD);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Pool(POOL_NAME::CARD)._wholeCount, 2);

    pool.ReturnObject(POOL_NAME::CARD, second);
    pool.ReturnObject(POOL_NAME::CARD, first);
    EXPECT_EQ(Pool(POOL_NAME::CARD)._currentCount, 2);
    EXPECT_EQ(pool.GetObject(POOL_NAME::CARD), second);
    EXPECT_EQ(pool.GetObject(POOL_NAME::CARD), first);
    EXPECT_EQ(Pool(POOL_NAME::CARD)._wholeCount, 2);
}

TEST_F(ObjectPoolTest, ASecondReturnIsIgnored) {
    CObject* star = pool.GetObject(POOL_NAME::FLYINGSTAR);
    pool.ReturnObject(POOL_NAME::FLYINGSTAR, star);
    // Must leave the current count at 1. If it were counted again, two callers could end up
    // sharing one object.
    pool.ReturnObject(POOL_NAME::FLYINGSTAR, star);
    EXPECT_EQ(Pool(POOL_NAME::FLYINGSTAR)._currentCount, 1);

    // So the object is never handed out twice.
    EXPECT_EQ(pool.GetObject(POOL_NAME::FLYINGSTAR), star);
    // The line above took the only idle object, so this request finds none and makes another,
    // which brings the whole count to 2.
    EXPECT_NE(pool.GetObject(POOL_NAME::FLYINGSTAR), star);
    EXPECT_EQ(Pool(POOL_NAME::FLYINGSTAR)._wholeCount, 2);
}

// ObjectPoolInit drops the pool and destroys its idle object, but leaves the one in use to its
// user. When that one comes back there is no pool to take it, so it is destroyed, and the return
// does not bring a new pool into being.
TEST_F(ObjectPoolTest, AfterInitAnObjectThatWasOutIsDestroyedWhenReturned) {
    engine::Ref<CObject> out = pool.GetObject(POOL_NAME::SHADOW);
    engine::Ref<CObject> idle = pool.GetObject(POOL_NAME::SHADOW);
    pool.ReturnObject(POOL_NAME::SHADOW, idle.Get());

    pool.ObjectPoolInit();
    world.RunFrames(1);
    EXPECT_FALSE(idle);
    ASSERT_TRUE(out);
    EXPECT_EQ(pool.FindPool(POOL_NAME::SHADOW), nullptr);

    pool.ReturnObject(POOL_NAME::SHADOW, out.Get());
    // The flag can still be read here, since the object is only marked for destruction until the
    // next frame has run.
    EXPECT_TRUE(out->_isReturn);
    world.RunFrames(1);
    EXPECT_FALSE(out);
    EXPECT_EQ(pool.FindPool(POOL_NAME::SHADOW), nullptr);
}

// A PooledObject knows its kind, so ObjectOff takes no argument: one call switches the object off,
// ends its tasks and puts it back in the right pool.
TEST_F(ObjectPoolTest, ObjectOffGivesTheObjectBackUnderItsKindAndEndsItsTasks) {
    auto* hint = pool.GetObject<PooledObject>(POOL_NAME::FLYINGCOIN);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->poolName(), POOL_NAME::FLYINGCOIN);
    hint->ObjectOn();
    int steps = 0;
    // The counter goes in as a parameter and not as a capture. Parameters are copied into the
    // coroutine's frame, while captures would stay in the lambda, a temporary that is gone before
    // the task resumes.
    hint->StartTask([](int* steps) -> engine::FrameTask {
        for (;;) {
            ++*steps;
            co_await engine::NextFrame{};
        }
    }(&steps));
    world.RunFrames(2);
    // One step runs when the task starts and one more in each of the two frames: 1 + 2 = 3.
    ASSERT_EQ(steps, 3);

    hint->ObjectOff();
    world.RunFrames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(hint->gameObject().activeSelf());
    EXPECT_TRUE(hint->_isReturn);
    EXPECT_EQ(Pool(POOL_NAME::FLYINGCOIN)._currentCount, 1);
}

// The kind picks the template, the type argument says what the caller accepts. On a mismatch the
// pool has still been made, and its one object counts as idle instead of being lost to both sides.
TEST_F(ObjectPoolTest, TypedGetOfTheWrongClassAnswersNullAndKeepsTheObjectInThePool) {
    EXPECT_EQ(pool.GetObject<OtherPooled>(POOL_NAME::BUTTERFLY), nullptr);
    EXPECT_EQ(Pool(POOL_NAME::BUTTERFLY)._currentCount, 1);
    EXPECT_EQ(Pool(POOL_NAME::BUTTERFLY)._wholeCount, 1);
}

TEST_F(ObjectPoolTest, AnIdleObjectDestroyedBehindThePoolsBackIsNotHandedOut) {
    CObject* coin = pool.GetObject(POOL_NAME::FLYINGCOIN);
    pool.ReturnObject(POOL_NAME::FLYINGCOIN, coin);
    engine::GameObject::Destroy(&coin->gameObject());
    world.RunFrames(1);

    // The pool has to pass over the dead entry and supply a living object. Comparing next with
    // coin would prove nothing, as a new object may be placed at a freed address; IsAlive settles
    // it.
    CObject* next = pool.GetObject(POOL_NAME::FLYINGCOIN);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsAlive());
    EXPECT_EQ(Pool(POOL_NAME::FLYINGCOIN)._currentCount, 0);
}

TEST_F(ObjectPoolTest, ClearAllWithIgnoreKeepsTheListedPools) {
    std::map<POOL_NAME, engine::Ref<CObject>> idle;
    for (POOL_NAME kind : {POOL_NAME::CARD, POOL_NAME::SHADOW, POOL_NAME::TOUCHBOOM}) {
        // Kept as Ref because the entry for SHADOW is tested after its object has been destroyed.
        idle[kind] = pool.GetObject(kind);
        pool.ReturnObject(kind, idle[kind].Get());
    }

    // The list names the pools to spare, not those to clear. SHADOW is the one left out, so it
    // loses both its pool and its idle object.
    pool.ClearAll({POOL_NAME::CARD, POOL_NAME::TOUCHBOOM});
    world.RunFrames(1);
    EXPECT_NE(pool.FindPool(POOL_NAME::CARD), nullptr);
    EXPECT_NE(pool.FindPool(POOL_NAME::TOUCHBOOM), nullptr);
    EXPECT_EQ(pool.FindPool(POOL_NAME::SHADOW), nullptr);
    EXPECT_TRUE(idle[POOL_NAME::CARD]);
    EXPECT_TRUE(idle[POOL_NAME::TOUCHBOOM]);
    EXPECT_FALSE(idle[POOL_NAME::SHADOW]);
}

// Unlike ObjectPoolInit and ClearAll, ReleaseObject drops only the bookkeeping. A frame is run
// before the check, so that a delayed destruction would show.
TEST_F(ObjectPoolTest, ReleaseForgetsThePoolButLeavesItsIdleObjects) {
    engine::Ref<CObject> effect = pool.GetObject(POOL_NAME::CARDEFFECT);
    pool.ReturnObject(POOL_NAME::CARDEFFECT, effect.Get());
    pool.ReleaseObject(POOL_NAME::CARDEFFECT);
    world.RunFrames(1);
    EXPECT_EQ(pool.FindPool(POOL_NAME::CARDEFFECT), nullptr);
    EXPECT_TRUE(effect);
}

TEST_F(ObjectPoolTest, PooledObjectsOutliveASceneChange) {
    engine::Ref<CObject> idle = pool.GetObject(POOL_NAME::COMBOSTAR);
    pool.ReturnObject(POOL_NAME::COMBOSTAR, idle.Get());
    // Removes the objects of the scene but spares persistent ones, so the pool's record and the
    // object it points to stay in step.
    world.world().ClearScene();
    EXPECT_TRUE(idle);
    EXPECT_EQ(pool.GetObject(POOL_NAME::COMBOSTAR), idle.Get());
}

// A kind is either its own class (a card) or the stand-in naming it; either way its object goes back under it.
TEST_F(ObjectPoolTest, EveryKindHasATemplateThatYieldsAnObjectOfThatKind) {
    // Casting the index is right only while the values of POOL_NAME run from 0 to kPoolNameCount -
    // 1 without a gap.
    for (int i = 0; i < kPoolNameCount; ++i) {
        auto kind = static_cast<POOL_NAME>(i);
        CObject* object = pool.GetObject(kind);
        ASSERT_NE(object, nullptr) << EnumName(kind);
        EXPECT_EQ(object->gameObject().name, EnumName(kind));
        // The cast gives null for a kind with a class of its own, which has no poolName to
        // compare; the count at the end of the loop covers those kinds as well.
        if (auto* standIn = dynamic_cast<PooledObject*>(object)) EXPECT_EQ(standIn->poolName(), kind) << EnumName(kind);
        object->ObjectOn();
        object->ObjectOff();
        EXPECT_TRUE(object->_isReturn) << EnumName(kind);
        EXPECT_EQ(Pool(kind)._currentCount, 1) << EnumName(kind) << " went back under its own kind";
    }
}

TEST(ObjectPoolMissingTemplate, AnswersNullAndMakesNoPool) {
    SceneSingletons::ResetAll();
    RegisterFrameworkComponents();
    test::TestWorld world;
    // An assets folder without pool templates.
    std::string assets = world.dataDir() + "/assets";
    std::filesystem::create_directories(assets + "/Prefab/ObjectPool");
    // A template whose root has no pooled component cannot be pooled either.
    std::ofstream(assets + "/Prefab/ObjectPool/SHADOW.json") << R"({"name": "SHADOW"})";
    engine::Resources::SetRoot(assets);
    // Quiet mode does not keep messages from the sinks, so the errors below are still counted.
    engine::Log::SetQuiet(true);
    int errors = 0;
    // The sink refers to the local errors, so it has to be removed before that variable goes out
    // of scope.
    int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error) ++errors;
    });

    ObjectPool& pool = *ObjectPool::Instance();
    EXPECT_EQ(pool.GetObject(POOL_NAME::CARD), nullptr);
    EXPECT_EQ(pool.FindPool(POOL_NAME::CARD), nullptr);
    EXPECT_EQ(pool.GetObject(POOL_NAME::SHADOW), nullptr);
    EXPECT_EQ(pool.FindPool(POOL_NAME::SHADOW), nullptr);
    // One error for each refusal: CARD has no template file, and SHADOW has one that cannot be
    // pooled.
    EXPECT_EQ(errors, 2);
    world.RunFrames(1);
    // Only the pool and the resource helper are left in the world.
    EXPECT_EQ(world.world().FindObjectsOfType<engine::Component>(true).size(), 2u);

    engine::Log::RemoveSink(sink);
    engine::Log::SetQuiet(false);
    SceneSingletons::ResetAll();
}

}  // namespace
