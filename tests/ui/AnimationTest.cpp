/*
 * Plays clips, state machines and particle bursts in a small test world and checks what they do to
 * transforms and sprites after a known number of frames. Clips and animator fields are built from
 * inline JSON, attached to fresh objects and then driven by world.RunFrames at 50 frames a second,
 * so the expected values follow from frame count times 0.02 s. Diagnostics entries outlive a
 * single call, so the test that counts them clears them before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "engine/motion/Animation.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/system/Diagnostics.h"
#include "engine/ui/UISprite.h"

namespace {

engine::AnimationClip Clip(const char* json) {
    return engine::AnimationClip::FromJson(json);
}

// Tracks without a path move the object that owns the Animation; the others look up the child
// named Glow. No length is given, so the clip lasts until its latest key, at 0.5 s.
constexpr const char* kPop =
    R"({"name": "pop", "tracks": [
        {"property": "Scale", "keys": [[0, 0.5], [0.5, 1]]},
        {"property": "Alpha", "path": "Glow", "keys": [[0, 0], [0.5, 1]]},
        {"property": "Sprite", "path": "Glow", "frames": [[0, "a"], [0.25, "b"]]}]})";

}  // namespace

TEST(Animation, ClipPlaysThroughItsKeysAndEnds) {
    test::TestWorld world;  // 50 frames a second
    auto* go = engine::GameObject::Create("Box");
    auto* glow = engine::GameObject::Create("Glow", &go->transform())->AddComponent<engine::UISprite>();
    auto* anim = go->AddComponent<engine::Animation>();
    anim->AddClip(Clip(kPop));
    ASSERT_NE(anim->GetClip("pop"), nullptr);
    EXPECT_FLOAT_EQ(anim->GetClip("pop")->Length(), 0.5f);

    ASSERT_TRUE(anim->Play("pop"));
    EXPECT_TRUE(anim->IsPlaying("pop"));
    EXPECT_FALSE(anim->IsPlaying("other"));
    // No frame has run yet: Play itself applies the first key, so the object does not show its old
    // scale for a frame.
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.5f);
    world.RunFrames(15);  // 0.3 s
    EXPECT_TRUE(anim->IsPlaying());
    // At 0.3 s of the 0.5 s span the scale is 0.5 + 0.5 * 0.6 = 0.8. One frame changes it by 0.02,
    // so the tolerance forgives an offset of a single frame.
    EXPECT_NEAR(go->transform().localScale().x, 0.8f, 0.03f);
    // Sprite frames switch instead of blending: "b" starts at 0.25 s, which 0.3 s has passed.
    EXPECT_EQ(glow->spriteName(), "b");
    world.RunFrames(15);
    EXPECT_FALSE(anim->IsPlaying());
    // A clip that does not loop holds its last frame.
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(glow->alpha(), 1.0f);

    // A clip that has ended can be played again. Stop ends it at once, and an unknown name makes
    // Play return false.
    anim->Play("pop");
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play("missing"));
}

TEST(Animation, MalformedClipsAndMissingPathsDoNotCrash) {
    test::TestWorld world;
    engine::Diagnostics::Clear();
    auto clip = Clip(R"({"name": "x", "tracks": [{"property": "Nope"}, {"property": "Position", "path": "Gone",
                         "keys": [[0], "bad", [0, 1, 2, 3], [null, 1]]}]})");
    // The track with the unknown property is dropped whole, while the Position track survives its
    // bad keys. [0] has no values, "bad" is not an array and [null, 1] has no time, which leaves
    // only [0, 1, 2, 3].
    ASSERT_EQ(clip.tracks.size(), 1u);
    EXPECT_EQ(clip.tracks[0].keys.size(), 1u);
    EXPECT_TRUE(Clip("not json").tracks.empty());

    auto* anim = engine::GameObject::Create("A")->AddComponent<engine::Animation>();
    anim->AddClip(clip);
    anim->Play("x");
    world.RunFrames(3);
    // Three frames were played against the missing child, yet it is reported once and not once a
    // frame.
    ASSERT_EQ(engine::Diagnostics::Entries().size(), 1u);
    EXPECT_EQ(engine::Diagnostics::Entries()[0].missing, "Gone");
    engine::Diagnostics::Clear();
}

TEST(Animator, TriggerChangesStateAndReportsItsLength) {
    test::TestWorld world;
    auto* go = engine::GameObject::Create("Chef");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->clips = {Clip(R"({"name": "idle", "loop": true, "length": 2})"),
                       Clip(R"({"name": "cheer", "length": 0.6, "tracks": [
                                {"property": "Position", "keys": [[0, 0, 0, 0], [0.6, 0, 60, 0]]}]})")};
    // A state holds its name, its clip, its speed and the state that follows when the clip ends.
    // Idle loops and names no follower. Both transitions leave the source state empty, and they
    // are taken from Idle and from Cheer alike.
    animator->states = {{"Idle", "idle", 1, ""}, {"Cheer", "cheer", 2, "Idle"}};
    animator->transitions = {{"", "Cheer", "cheer", engine::Animator::ParamType::Trigger, 1},
                             {"", "Idle", "mood", engine::Animator::ParamType::Int, 0}};
    animator->defaultState = "Idle";
    ASSERT_TRUE(animator->Play("Idle"));
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 2.0f);

    animator->SetTrigger("cheer");
    // The transition is taken inside SetTrigger, before any frame runs.
    EXPECT_EQ(animator->currentState(), "Cheer");
    // 0.6 s clip at state speed 2.
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.3f);
    animator->speed = 0.5f;
    // The animator's speed multiplies the state's: 0.6 s / (2 * 0.5) = 0.6 s.
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.6f);
    animator->speed = 1;

    // Five frames are 0.1 s, or 0.2 s of the clip at speed 2. That is a third of its 0.6 s, so y
    // is a third of 60.
    world.RunFrames(5);  // 0.1 s at speed 2: a third of the way
    EXPECT_NEAR(go->transform().localPosition().y, 20.0f, 1.0f);
    EXPECT_NEAR(animator->normalizedTime(), 1.0f / 3, 0.02f);
    // 17 frames in all play 0.68 s of the 0.6 s clip, so it has ended.
    world.RunFrames(12);
    EXPECT_EQ(animator->currentState(), "Idle");  // the state's follower once the clip ended

    // The second argument is a fraction of the clip, not seconds: 0.5 starts halfway and puts y at
    // 30 straight away.
    ASSERT_TRUE(animator->Play("Cheer", 0.5f));
    EXPECT_NEAR(go->transform().localPosition().y, 30.0f, 0.01f);
    // Setting mood to 0 matches the second transition's value and leaves Cheer at once. Before
    // mood was set, the same transition did not cut Cheer short.
    animator->SetInteger("mood", 0);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animator->Play("Nope"));
}

TEST(ParticleSystem, StopsByItselfAfterItsDuration) {
    test::TestWorld world;
    // The particle art is generated; atlases are cached by path, so it must be findable on first load.
    engine::Resources::AddRoot(VT_GENERATED_DIR);
    auto* ps = engine::GameObject::Create("Burst")->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.4f;
    ps->count = 3;
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    // Play creates all particles as children at once, one for each of count.
    EXPECT_EQ(ps->transform().childCount(), 3);
    world.RunFrames(10);
    EXPECT_TRUE(ps->IsPlaying());
    // 21 frames make 0.42 s, just past the duration; time() then stays at 0.4 and does not run
    // over.
    world.RunFrames(11);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.4f);

    ps->loop = true;
    ps->Play();
    // 40 frames are 0.8 s, twice the duration, so only the loop flag keeps it playing.
    world.RunFrames(40);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
}

// Every instance of a template reads the same fields: each gets the clips, states and transitions in full, and
// what one instance does with them leaves the others as they were.
TEST(Animator, InstancesOfOneTemplateEachReadTheWholeMachine) {
    test::TestWorld world;
    // Parsed once and read by all three animators. In a transition, the key "trigger" or "int"
    // decides the parameter type.
    const auto fields = engine::Fields::Parse(R"({"defaultState": "Idle",
        "clips": [{"name": "idle", "loop": true, "length": 2}, {"name": "cheer", "length": 0.6}],
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Cheer", "clip": "cheer", "speed": 2, "next": "Idle"}],
        "transitions": [{"to": "Cheer", "trigger": "cheer"}, {"to": "Idle", "int": "mood", "value": 0}]})");
    std::vector<engine::Animator*> guests;
    for (int i = 0; i < 3; ++i) {
        // As a template builds it: fields first, then the object wakes.
        auto* guest = engine::GameObject::Create("Guest");
        guest->SetActive(false);
        auto* animator = guest->AddComponent<engine::Animator>();
        animator->ReadFields(fields);
        guest->SetActive(true);
        guests.push_back(animator);
    }
    // Emptied before the others are checked: had the instances shared their lists, the sizes below
    // would be 0.
    guests[0]->states.clear();
    guests[0]->clips.clear();
    for (auto* animator : {guests[1], guests[2]}) {
        ASSERT_EQ(animator->clips.size(), 2u);
        ASSERT_EQ(animator->states.size(), 2u);
        ASSERT_EQ(animator->transitions.size(), 2u);
        EXPECT_EQ(animator->transitions[1].type, engine::Animator::ParamType::Int);
        ASSERT_TRUE(animator->Play("Idle"));
    }
    guests[1]->SetTrigger("cheer");
    EXPECT_EQ(guests[1]->currentState(), "Cheer");
    // The 0.6 s clip at speed 2 shows that the state's speed was read too.
    EXPECT_FLOAT_EQ(guests[1]->CurrentStateLength(), 0.3f);
    EXPECT_EQ(guests[2]->currentState(), "Idle");
}
