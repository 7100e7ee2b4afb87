/*
 * Checks the life cycle, hierarchy, transforms and lookups of game objects in a test world. The
 * life cycle tests attach a component that writes its tag and the callback's name into one global
 * log and compare the whole log, so an extra or misplaced callback fails as well as a missing one.
 * The others read object state directly, through references that turn null once their object is
 * gone, or against positions worked out by hand. Start, updates and a requested destroy wait for a
 * frame, which RunFrames supplies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"

using namespace engine;

namespace {

// Emptied in SetUp and not in TearDown: the fixture's world is destroyed after TearDown, and
// callbacks run then would otherwise reach the next test.
std::vector<std::string> g_log;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "R") : _tag(std::move(tag)) {}
    void Awake() override { g_log.push_back(_tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(_tag + ".OnEnable"); }
    void Start() override { g_log.push_back(_tag + ".Start"); }
    void Update() override { g_log.push_back(_tag + ".Update"); }
    void LateUpdate() override { g_log.push_back(_tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    test::TestWorld world;
};

// Two entries come with AddComponent, three with the first frame and two with the second, which
// makes 7. The destroyed object still gets its updates in the third frame, before OnDisable and
// OnDestroy, which makes 11.
TEST_F(ObjectModel, LifecycleOrderOverFrames) {
    GameObject* o = GameObject::Create("A");
    o->AddComponent<Recorder>("A");
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    world.RunFrames(1);
    world.RunFrames(1);
    GameObject::Destroy(o);
    EXPECT_EQ(g_log.size(), 7u) << "destroy is deferred to the end of the frame";
    world.RunFrames(1);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
                                        "A.LateUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(ObjectModel, InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child is active itself; the inactive parent is what holds its Awake back.
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>("C");
    EXPECT_TRUE(g_log.empty());
    world.RunFrames(2);
    EXPECT_TRUE(g_log.empty()) << "nothing of an inactive object runs";
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}))
        << "Awake runs once";
}

TEST_F(ObjectModel, RefReadsNullAfterDestroy) {
    GameObject* o = GameObject::Create("A");
    Recorder* r = o->AddComponent<Recorder>();
    Ref<GameObject> ro(o);
    Ref<Recorder> rr(r);
    // A reference converted to the base type has to follow the same object, and components go when
    // their object does.
    Ref<Component> base = rr;
    GameObject::Destroy(o);
    EXPECT_TRUE(ro) << "still there until the end of the frame";
    world.RunFrames(1);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(base);
}

TEST_F(ObjectModel, FindByPathIncludesInactiveAndMissesAnswerNull) {
    GameObject* root = GameObject::Create("UI Root");
    GameObject* popup = GameObject::Create("Popup", &root->transform());
    GameObject* button = GameObject::Create("Button", &popup->transform());
    popup->SetActive(false);
    // The world-level search starts with a root's name, the transform's with a child's, and ..
    // climbs from Button over Popup to the root.
    EXPECT_EQ(GameObject::Find("UI Root/Popup/Button"), button);
    EXPECT_EQ(root->transform().Find("Popup/Button"), &button->transform());
    EXPECT_EQ(button->transform().Find("../.."), &root->transform());
    EXPECT_EQ(GameObject::Find("UI Root/Popup/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("Nope"), nullptr);
    EXPECT_EQ(root->transform().Find(""), &root->transform());
}

TEST_F(ObjectModel, WorldPositionFollowsParents) {
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->transform().SetLocalPosition({1, 1, 0});
    // Scaled, then offset by the parent: 1 * 2 + 10 = 12 and 1 * 2 + 0 = 2.
    EXPECT_EQ(child->transform().position(), Vector3(12, 2, 0));
    // Keeping the world place means the local values take over what the parent gave: position (12,
    // 2, 0), scale (2, 2, 1).
    child->transform().SetParent(nullptr, true);
    EXPECT_EQ(child->transform().position(), Vector3(12, 2, 0)) << "world position kept";
    EXPECT_EQ(child->transform().localScale(), Vector3(2, 2, 1));
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // Here the local values stay: (12, 2) doubles to (24, 4), a quarter turn makes it (-4, 24),
    // and the parent's offset adds 10 to x.
    child->transform().SetParent(&parent->transform(), false);
    Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10 - 4, 1e-4);
    EXPECT_NEAR(p.y, 24, 1e-4);
}

// World places are kept between reads: every change above an object (moved, turned, scaled, re-parented) must
// show in its next read, compared with the place worked out step by step from the local values.
TEST_F(ObjectModel, KeptWorldPlaceFollowsEveryChangeAbove) {
    GameObject* top = GameObject::Create("Top");
    GameObject* middle = GameObject::Create("Middle", &top->transform());
    GameObject* leaf = GameObject::Create("Leaf", &middle->transform());
    GameObject* other = GameObject::Create("Other");
    other->transform().SetLocalPosition({-5, 3, 0});
    leaf->transform().SetLocalPosition({1, 2, 0});
    // Reads local values alone, so it cannot repeat an error in a kept world place. From the
    // object up to the root it scales, turns, then moves the point, the order the transforms must
    // use too.
    auto byHand = [](const Transform& t, Vector3 p) {
        for (const Transform* at = &t; at; at = at->parent())
            p = at->localRotation() * p.Scale(at->localScale()) + at->localPosition();
        return p;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool keepsPlace = false;
    };
    // The cases run in order on one hierarchy, each building on the state the last one left, so
    // reordering them changes the numbers.
    const Case cases[] = {
        {"top moved",
         [&] {
             top->transform().SetLocalPosition({10, 0, 0});
         }},
        {"middle turned",
         [&] {
             middle->transform().SetLocalEulerAngles({0, 0, 90});
         }},
        {"top scaled",
         [&] {
             top->transform().SetLocalScale({2, 3, 1});
         }},
        {"middle placed in the world",
         [&] {
             // Top sits at (10, 0) with scale (2, 3), so world (4, 4) has to be stored as local
             // (-3, 4/3).
             middle->transform().SetPosition({4, 4, 0});
         }},
        {"leaf moved to another parent", [&] { leaf->transform().SetParent(&other->transform(), false); }},
        {"new parent turned about y",
         [&] {
             // A turn about y takes the leaf out of the z = 0 plane, which gives the z comparison
             // something to find.
             other->transform().SetLocalEulerAngles({0, 60, 0});
         }},
        {"leaf back, world place kept", [&] { leaf->transform().SetParent(&middle->transform(), true); }, true},
        {"middle's world turn set", [&] { middle->transform().SetRotation(Quaternion::Euler(0, 0, 30)); }},
    };
    for (const Case& c : cases) {
        const Vector3 before = leaf->transform().position();  // read first, so the place is kept
        c.change();
        const Vector3 now = leaf->transform().position(), expected = byHand(leaf->transform(), {});
        EXPECT_NEAR(now.x, expected.x, 1e-4) << c.what;
        EXPECT_NEAR(now.y, expected.y, 1e-4) << c.what;
        EXPECT_NEAR(now.z, expected.z, 1e-4) << c.what;
        // The leaf's own turn and scale do not show in its position; a point away from its origin
        // brings them in.
        const Vector3 corner = leaf->transform().TransformPoint({3, -1, 0}),
                      cornerByHand = byHand(leaf->transform(), {3, -1, 0});
        EXPECT_NEAR(corner.x, cornerByHand.x, 1e-4) << c.what;
        EXPECT_NEAR(corner.y, cornerByHand.y, 1e-4) << c.what;
        if (c.keepsPlace) EXPECT_NEAR(Vector3::Distance(now, before), 0, 1e-4) << c.what;
    }
}

TEST_F(ObjectModel, SiblingOrder) {
    GameObject* parent = GameObject::Create("P");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, &parent->transform());
    parent->transform().GetChild(0)->SetAsLastSibling();
    std::string order;
    for (int i = 0; i < parent->transform().childCount(); ++i)
        order += parent->transform().GetChild(i)->gameObject().name;
    EXPECT_EQ(order, "bca");
}

TEST_F(ObjectModel, PersistentObjectsSurviveSceneClear) {
    GameObject* keep = GameObject::Create("Keep");
    // Marked before the child exists, so the child survives through its root and not by a mark of
    // its own.
    GameObject::DontDestroyOnLoad(keep);
    GameObject* child = GameObject::Create("Child", &keep->transform());
    GameObject* gone = GameObject::Create("Gone");
    Ref<GameObject> rKeep(keep), rChild(child), rGone(gone);
    // No frame runs after this, so the references show that clearing destroys at once, unlike
    // Destroy.
    world.world().ClearScene();
    EXPECT_TRUE(rKeep);
    EXPECT_TRUE(rChild);
    EXPECT_FALSE(rGone);
    EXPECT_EQ(GameObject::Find("Keep/Child"), child);
}

// A manager inside a scene's tree asks to survive: its scene's root must not be kept for it, or the next load of
// that scene stands beside the old one.
TEST_F(ObjectModel, AnObjectInsideASceneTreeStaysWithItsScene) {
    GameObject* root = GameObject::Create("UI Root");
    GameObject* manager = GameObject::Create("CardParent", &root->transform());
    // The mark counts for roots; on an object with a parent it changes nothing, so the manager
    // goes with its tree.
    GameObject::DontDestroyOnLoad(manager);
    Ref<GameObject> rRoot(root), rManager(manager);
    world.world().ClearScene();
    EXPECT_FALSE(rRoot);
    EXPECT_FALSE(rManager);
    EXPECT_EQ(GameObject::Find("UI Root"), nullptr);
}

TEST_F(ObjectModel, GetComponentVariants) {
    GameObject* root = GameObject::Create("R");
    GameObject* child = GameObject::Create("C", &root->transform());
    Recorder* r = child->AddComponent<Recorder>();
    child->SetActive(false);
    // Downward and global searches skip inactive objects unless told otherwise, but the upward one
    // starts at the inactive child itself and finds its component.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), r);
}

TEST_F(ObjectModel, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            // Awake and OnEnable run inside this call. The new component then sits out the rest of
            // the frame, LateUpdate included, and starts with the next.
            GameObject::Create("late")->AddComponent<Recorder>("L");
        }
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    world.RunFrames(1);  // the spawner starts and updates in its first frame
    EXPECT_EQ(g_log, (std::vector<std::string>{"L.Awake", "L.OnEnable"}));
    world.RunFrames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"L.Awake", "L.OnEnable", "L.Start", "L.Update", "L.LateUpdate"}));
}

}  // namespace
