/*
 * Steps a test world frame by frame and checks easing curves, single tweens and sequences against
 * values worked out by hand. Frames last 0.02 s, so a 0.1 s tween takes five. Most tests attach
 * Note callbacks, which log a name with the frame number they fired in; comparing that log checks
 * both order and timing. The tests go from plain moves, delays, loops and kills to sequences, then
 * to destroyed targets, callbacks that change tweens and worlds that are torn down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"

using namespace engine;

namespace {

// A widget stand-in: a component with a colour.
struct Tint : Component, IColorTarget {
    Color color = Color::White();
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Shared setup for the tween tests: a world, one object with its transform, and a log of callbacks
// stamped with the frame count.
class Tweening : public ::testing::Test {
protected:
    test::TestWorld world;  // 0.02 s frames
    GameObject* card = GameObject::Create("card");
    Transform& tr = card->transform();
    std::vector<std::string> log;

    // Runs frames, logging "<what>@<frame>" through the callbacks made by Note.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so a callback during the first step logs 1, and one fired
            // between steps, as by Kill(true), logs the last frame run.
            ++frame;
            world.RunFrames(1);
        }
    }
    // Sets the frame count back as well. Tests that call log.clear() alone go on counting from
    // where they were.
    void Restart() {
        log.clear();
        frame = 0;
    }
    std::function<void()> Note(std::string what) {
        // The name is copied but the frame is read through this when the callback fires, not when
        // it is made.
        return [this, what] { log.push_back(what + "@" + std::to_string(frame)); };
    }
    int frame = 0;
};

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (int i = 0; i < Easing::kCount; ++i) {
        auto ease = Ease(i);
        // Compared exactly, since the tweens below are expected to land on their end without
        // rounding error.
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1), 1.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, -3), 0.0f) << Easing::Name(ease) << " clamps below";
        EXPECT_EQ(Easing::Evaluate(ease, 4), 1.0f) << Easing::Name(ease) << " clamps above";
    }
}

TEST(Easing, KnownPoints) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // Values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InExpo at 0.5 is
    // 2^-5 = 0.03125, OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025. Progress is clamped but the
    // result is not: InBack dips below 0 and OutBack passes 1.
    for (auto [ease, t, value] : std::initializer_list<Case>{
             {Ease::Linear, 0.5f, 0.5f},
             {Ease::InSine, 0.5f, 0.29289322f},
             {Ease::OutSine, 0.5f, 0.70710678f},
             {Ease::InOutSine, 0.5f, 0.5f},
             {Ease::InOutSine, 0.25f, 0.14644661f},
             {Ease::InQuad, 0.5f, 0.25f},
             {Ease::OutQuad, 0.5f, 0.75f},
             {Ease::InOutQuad, 0.5f, 0.5f},
             {Ease::InOutQuad, 0.25f, 0.125f},
             {Ease::InCubic, 0.5f, 0.125f},
             {Ease::OutCubic, 0.5f, 0.875f},
             {Ease::InOutCubic, 0.25f, 0.0625f},
             {Ease::InQuart, 0.5f, 0.0625f},
             {Ease::OutQuart, 0.5f, 0.9375f},
             {Ease::InOutQuart, 0.75f, 0.96875f},
             {Ease::InQuint, 0.5f, 0.03125f},
             {Ease::OutQuint, 0.5f, 0.96875f},
             {Ease::InOutQuint, 0.5f, 0.5f},
             {Ease::InExpo, 0.5f, 0.03125f},
             {Ease::OutExpo, 0.5f, 0.96875f},
             {Ease::InOutExpo, 0.5f, 0.5f},
             {Ease::InCirc, 0.5f, 0.13397460f},
             {Ease::OutCirc, 0.5f, 0.86602540f},
             {Ease::InOutCirc, 0.5f, 0.5f},
             {Ease::InBack, 0.5f, -0.0876975f},
             {Ease::OutBack, 0.5f, 1.0876975f},
             {Ease::InOutBack, 0.5f, 0.5f},
             {Ease::InElastic, 0.5f, -0.015625f},
             {Ease::OutElastic, 0.5f, 1.015625f},
             {Ease::InOutElastic, 0.5f, 0.5f},
             {Ease::InBounce, 0.5f, 0.234375f},
             {Ease::OutBounce, 0.5f, 0.765625f},
             {Ease::OutBounce, 0.2f, 0.3025f},
             {Ease::InOutBounce, 0.5f, 0.5f},
         }) {
        EXPECT_NEAR(Easing::Evaluate(ease, t), value, 1e-6f) << Easing::Name(ease) << " at " << t;
    }
}

TEST(Easing, KeyframedCurve) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    // Flat at both ends, this is 3t^2 - 2t^3: at 0.25 it gives 0.1875 - 0.03125 = 0.15625.
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve bump({{1, 0}, {0, 0}, {0.5f, 1}});  // keys out of order are sorted
    // Infinite tangents make a step: the left key's value holds right up to the next key, so 0.99
    // still gives 2 and 1 gives 5.
    AnimationCurve step({{0, 2, 0, INFINITY}, {1, 5, INFINITY, 0}});
    struct Case {
        const AnimationCurve& curve;
        float time, value;
    };
    for (auto [curve, time, value] : std::initializer_list<Case>{
             {line, 0.25f, 0.25f},
             {line, -1, 0},
             {line, 2, 1},
             {smooth, 0.5f, 0.5f},
             {smooth, 0.25f, 0.15625f},
             {bump, 0.5f, 1},
             {bump, 0.25f, 0.5f},
             {bump, 1, 0},
             {step, 0.99f, 2},
             {step, 1, 5},
         }) {
        EXPECT_NEAR(curve.Evaluate(time), value, 1e-6f) << "at " << time;
    }
    // A curve without keys answers 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST_F(Tweening, MoveLandsExactlyOnItsEndWhenItCompletes) {
    Vector3 end{0.3f, -1.7f, 2.9f};
    tr.SetLocalPosition({1, 1, 1});
    Tween t = Tweens::LocalMove(tr, end, 0.1f).SetEase(Ease::OutQuad).OnComplete(Note("done"));
    Frames(1);
    // One frame is 0.02 / 0.1 = 0.2 of the way; OutQuad makes that 0.36, so x is 1 - 0.7 * 0.36 =
    // 0.748.
    float e = Easing::Evaluate(Ease::OutQuad, 0.2f);
    EXPECT_NEAR(tr.localPosition().x, 1 + (0.3f - 1) * e, 1e-5f);
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"done@5"}) << "0.1 s at 50 frames a second is five frames";
    // An exact comparison: the last frame must give the requested end itself, not a blend that
    // comes close to it.
    EXPECT_EQ(tr.localPosition(), end);
    EXPECT_FALSE(t.IsActive());
    Frames(3);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // Every transform tween ends exactly, whatever its curve.
    GameObject* other = GameObject::Create("other");
    Transform& o = other->transform();
    o.SetPosition({-3, 0.1f, 0});
    // 0.13 s is six and a half frames, so the end falls inside the seventh, while the scale below
    // is over after one.
    Tweens::Move(o, {7.77f, -0.013f, 1}, 0.13f).SetEase(Ease::InOutElastic);
    Tweens::Scale(o, {1.08f, 1.08f, 1}, 0.02f).SetEase(Ease::InQuart);
    Frames(7);
    EXPECT_EQ(o.position(), (Vector3{7.77f, -0.013f, 1}));
    EXPECT_EQ(o.localScale(), (Vector3{1.08f, 1.08f, 1}));
}

TEST_F(Tweening, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
    Tween t = Tweens::LocalMoveX(tr, 10, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear).OnStart(Note("start"));
    t.OnComplete(Note("done"));
    Frames(3);
    tr.SetLocalPosition({4, 2, 0});  // moved by something else while the tween waits
    Frames(2);
    // The 0.1 s delay is five frames. OnStart fires as it runs out, before the tween has written
    // anything.
    EXPECT_EQ(log, std::vector<std::string>{"start@5"});
    EXPECT_EQ(tr.localPosition(), (Vector3{4, 2, 0})) << "nothing written before the delay is over";
    Frames(1);
    EXPECT_NEAR(tr.localPosition().x, 4 + 6 * 0.2f, 1e-5f) << "from where it was when the delay ended";
    // The tween writes x alone, so the y set during the wait survives.
    EXPECT_EQ(tr.localPosition().y, 2);
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"start@5", "done@10"}));
    EXPECT_EQ(tr.localPosition(), (Vector3{10, 2, 0}));
}

TEST_F(Tweening, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values;  // after each frame
        int turns;
    };
    // In five-frame cycles, Restart shows 0 at frame 5 because the end of one cycle is already the
    // start of the next; its last cycle ends on 1. Yoyo shows 1 at that frame and runs back.
    // OnLoop fires between cycles, not at the final end, so two loops make one turn.
    for (const auto& c : std::initializer_list<Case>{
             {LoopType::Restart, 2, {0.2f, 0.4f, 0.6f, 0.8f, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 1}, 1},
             {LoopType::Yoyo, 2, {0.2f, 0.4f, 0.6f, 0.8f, 1, 0.8f, 0.6f, 0.4f, 0.2f, 0, 0}, 1},
             {LoopType::Yoyo, 3, {0.2f, 0.4f, 0.6f, 0.8f, 1, 0.8f, 0.6f, 0.4f, 0.2f, 0, 0.2f}, 2},
         }) {
        float value = -1;
        int turns = 0, completions = 0;
        std::vector<float> seen;
        Tweens::Value(card, 0, 1, 0.1f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnLoop([&] { ++turns; })
            .OnComplete([&] { ++completions; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            world.RunFrames(1);
            seen.push_back(value);
        }
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(seen[i], c.values[i], 1e-5f) << "loops " << c.loops << " frame " << i + 1;
        EXPECT_EQ(turns, c.turns);
        // Three loops need 15 frames and just 11 are run, so that case has not completed yet.
        EXPECT_EQ(completions, c.loops == 3 ? 0 : 1);
        // The unfinished tween's callbacks refer to locals of this iteration, so it must be gone
        // before they are.
        Tweens::KillAll();
        world.RunFrames(1);
    }
}

TEST_F(Tweening, FlipTurnsOutAndBackWithACallbackAtTheTurn) {
    float yAtTurn = -1;
    int turns = 0;
    // A cycle of 0.05 s is two and a half frames, so the turn falls in the middle of the third.
    // The callback must still see the full 85 degrees, although the other half of that frame then
    // swings back to 85 * 0.8 = 68.
    Tweens::LocalRotate(tr, {0, 85, 0}, 0.05f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnLoop([&] {
            ++turns;
            yAtTurn = tr.localEulerAngles().y;
        })
        .OnComplete(Note("face up"));
    Frames(3);
    EXPECT_EQ(turns, 1);
    EXPECT_NEAR(yAtTurn, 85, 1e-3f);
    EXPECT_LT(tr.localEulerAngles().y, 85);
    Frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"face up@5"});
    EXPECT_EQ(tr.localRotation(), Quaternion::Identity());
}

TEST_F(Tweening, ShortestTurnAndRelativeTurn) {
    tr.SetLocalEulerAngles({0, 0, 350});
    // The plain turn covers 20 degrees, 4 a frame, so two frames from 350 give 358.
    Tweens::LocalRotate(tr, {0, 0, 10}, 0.1f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(tr.localEulerAngles().z, 358, 1e-2f) << "350 to 10 goes forward through 0";
    Frames(3);
    EXPECT_NEAR(tr.localEulerAngles().z, 10, 1e-3f);
    std::vector<float> z;
    // Without SetRelative, 360 would be the same heading as 0 and just a 10 degree turn away.
    // Relative adds a full circle to the start: 72 degrees a frame, so 10 + 144 = 154 after two.
    Tweens::LocalRotate(tr, {0, 0, 360}, 0.1f).SetEase(Ease::Linear).SetRelative().OnUpdate([&] {
        z.push_back(tr.localEulerAngles().z);
    });
    Frames(5);
    ASSERT_EQ(z.size(), 5u);
    EXPECT_NEAR(z[1], 154, 1e-2f) << "a relative turn makes the full circle";
    EXPECT_NEAR(tr.localEulerAngles().z, 10, 1e-2f);
}

TEST_F(Tweening, UnscaledTimeRunsWhileTheGameIsStopped) {
    GameObject* popup = GameObject::Create("popup");
    popup->transform().SetLocalScale({0.9f, 0.9f, 0});
    Tweens::Scale(popup->transform(), {1, 1, 0}, 0.3f).SetUnscaledTime().OnComplete(Note("open"));
    Tweens::LocalMoveY(tr, 5, 0.3f).OnComplete(Note("moved"));
    // Both tweens exist by now; stopping scaled time holds back the move alone. It then needs its
    // whole 15 frames after the scale returns, hence frame 30.
    Time::SetTimeScale(0);
    Frames(15);
    EXPECT_EQ(log, std::vector<std::string>{"open@15"});
    EXPECT_EQ(popup->transform().localScale(), (Vector3{1, 1, 0}));
    EXPECT_EQ(tr.localPosition().y, 0) << "the scaled tween has not moved";
    Time::SetTimeScale(1);
    Frames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"open@15", "moved@30"}));
}

TEST_F(Tweening, KillWithOrWithoutCompleting) {
    Tween left = Tweens::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear).OnComplete(Note("left"));
    GameObject* b = GameObject::Create("b");
    Tween right = Tweens::LocalMoveX(b->transform(), 10, 1).SetEase(Ease::Linear).OnComplete(Note("right"));
    Frames(10);
    left.Kill();
    // Completing happens inside the call: the target jumps to its end and OnComplete fires without
    // waiting for a frame. The plain Kill above does neither.
    right.Kill(true);
    EXPECT_NEAR(tr.localPosition().x, 2, 1e-4f) << "killed where it was";
    EXPECT_EQ(b->transform().localPosition().x, 10) << "completed: at its end";
    EXPECT_EQ(log, std::vector<std::string>{"right@10"});
    EXPECT_FALSE(left.IsActive());
    EXPECT_FALSE(right.IsActive());
    Frames(60);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NEAR(tr.localPosition().x, 2, 1e-4f);

    // Completing a yoyo plays out its turn and ends where it began; an endless one ends its current cycle.
    Restart();
    tr.SetLocalPosition({});
    Tween pulse = Tweens::Scale(tr, 1.2f, 0.15f).SetLoops(2, LoopType::Yoyo).OnLoop(Note("turn"));
    pulse.OnComplete(Note("pulsed"));
    Frames(2);
    // The rest is played out at once and in order, so the turn still fires before the completion,
    // both stamped with frame 2.
    pulse.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"turn@2", "pulsed@2"}));
    EXPECT_EQ(tr.localScale(), Vector3::One());
    // Cycles last five frames, so after seven it is two frames into the way back. With no last
    // cycle to reach, completing finishes the current one, which ends at 0 and not at 3.
    Tween forever = Tweens::LocalMoveY(tr, 3, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("stopped"));
    Frames(7);  // into the second (backward) cycle
    forever.Kill(true);
    EXPECT_EQ(tr.localPosition().y, 0);
    EXPECT_EQ(log.back(), "stopped@9");

    // A tween killed before it ever played, with completion: it starts from where the target is and ends.
    Tween instant = Tweens::LocalMoveY(tr, -4, 0.5f).SetDelay(1).OnStart(Note("start")).OnComplete(Note("end"));
    // The one second delay is skipped, yet OnStart still comes before OnComplete.
    instant.Complete();
    EXPECT_EQ(tr.localPosition().y, -4);
    // The log also holds the entries of the pulse and the endless tween, so just the last two are
    // compared.
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{"start@9", "end@9"}));
}

TEST_F(Tweening, KillTweensOfATargetAndAskWhetherItTweens) {
    Tint* tint = card->AddComponent<Tint>();
    GameObject* other = GameObject::Create("other");
    Tweens::LocalMove(tr, {1, 1, 0}, 1).OnComplete(Note("move"));
    Tweens::Scale(tr, 2, 1).OnComplete(Note("scale"));
    Tweens::Fade(tint, 0, 1).OnComplete(Note("fade"));
    Tweens::LocalMove(other->transform(), {1, 1, 0}, 1).SetDelay(5);
    Frames(1);
    EXPECT_TRUE(Tweens::IsTweening(tr));
    EXPECT_TRUE(Tweens::IsTweening(tint));
    EXPECT_TRUE(Tweens::IsTweening(other->transform())) << "waiting out its delay counts";

    // Matching is by the exact target: the transform's two tweens go, while the fade, whose target
    // is a component of the same object, stays.
    EXPECT_EQ(Tweens::KillTweensOf(tr), 2) << "the object's tweens, not its component's";
    EXPECT_FALSE(Tweens::IsTweening(tr));
    EXPECT_TRUE(Tweens::IsTweening(tint));
    EXPECT_EQ(Tweens::KillTweensOf(tint, true), 1);
    EXPECT_EQ(tint->color.a, 0);
    EXPECT_EQ(log, std::vector<std::string>{"fade@1"});
    EXPECT_EQ(Tweens::KillTweensOf(tr), 0);
    // What remains is the other object's move, still waiting out its five seconds.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(60);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Tweening, ADestroyedTargetEndsItsTweensSilently) {
    Tint* tint = card->AddComponent<Tint>();
    GameObject* gauge = GameObject::Create("gauge");
    struct Fill : Component {
        float amount = 0;
    };
    Fill* fill = gauge->AddComponent<Fill>();
    Tween move = Tweens::LocalMove(tr, {5, 5, 0}, 0.5f).OnUpdate(Note("move")).OnComplete(Note("move done"));
    Tweens::ColorTo(tint, Color::Black(), 0.5f).OnComplete(Note("tint done"));
    // The first argument is the tween's target. The accessors keep a bare pointer to it, so the
    // tween must end with the component or they would reach freed memory.
    Tweens::To(
        fill, [fill] { return fill->amount; }, [fill](float v) { fill->amount = v; }, 1, 0.5f)
        .OnComplete(Note("fill done"));
    Frames(2);
    log.clear();
    // This ends the tweens of the transform and also that of the Tint component on the same
    // object.
    GameObject::Destroy(card);
    EXPECT_FALSE(move.IsActive()) << "gone as soon as its object is being destroyed";
    // Here just the component is destroyed while its object lives on, and that alone ends the
    // tween.
    GameObject::Destroy(fill);
    Frames(30);
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    move.Kill(true);  // a handle to a dead tween is harmless

    // Destroyed from inside one of its own callbacks.
    GameObject* victim = GameObject::Create("victim");
    Tweens::LocalMoveX(victim->transform(), 3, 0.2f)
        .OnUpdate([victim, this] {
            // 32 frames have run by now, so 33 is this tween's first. Its target vanishes while
            // the tween itself is being stepped, and it must neither go on nor complete.
            if (frame == 33) GameObject::DestroyImmediate(victim);
        })
        .OnComplete(Note("victim done"));
    Frames(20);
    EXPECT_TRUE(log.empty());
}

TEST_F(Tweening, SequencePlaysItsItemsInTimelineOrder) {
    // The cost label of the menu popup: rise with the icon, pause, fade out together.
    Tint* label = card->AddComponent<Tint>();
    GameObject* icon = GameObject::Create("icon");
    Tint* iconTint = icon->AddComponent<Tint>();
    Sequence seq = Tweens::NewSequence();
    // On the timeline the two rises share 0 to 0.1 s, the pause lasts to 0.2 and the two fades
    // share 0.2 to 0.3. Join starts with the item appended before it; InsertCallback takes a time
    // of its own, so "begin" comes first although it is added last.
    seq.Append(Tweens::LocalMoveY(tr, 35, 0.1f).OnComplete(Note("label up")))
        .Join(Tweens::LocalMoveY(icon->transform(), 35, 0.1f).OnComplete(Note("icon up")))
        .AppendInterval(0.1f)
        .AppendCallback(Note("pause over"))
        .Append(Tweens::Fade(label, 0, 0.1f).OnStart(Note("fade start")).OnComplete(Note("label faded")))
        .Join(Tweens::Fade(iconTint, 0, 0.1f).OnComplete(Note("icon faded")))
        .InsertCallback(0, Note("begin"))
        .OnComplete(Note("sequence"));
    tr.SetLocalPosition({0, 10, 0});  // before the sequence reaches it: the rise starts from here
    EXPECT_NEAR(seq.Duration(), 0.3f, 1e-6f);
    Frames(15);
    // Items that fall in the same frame fire in timeline order, and those at the same time in the
    // order they were added: "pause over" before "fade start", and the sequence's own completion
    // last.
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "label up@5", "icon up@5", "pause over@10", "fade start@10",
                                             "label faded@15", "icon faded@15", "sequence@15"}));
    EXPECT_EQ(tr.localPosition(), (Vector3{0, 35, 0}));
    EXPECT_EQ(label->color.a, 0);
    EXPECT_EQ(iconTint->color.a, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, SequenceStepsFollowOnAndDelaysBecomeGaps) {
    // A floor pops: up to 1.2 with out-cubic, then after 0.1 s back to 1; the second step starts at 1.2.
    tr.SetLocalScale({0.9f, 0.9f, 1});
    std::vector<float> xs;
    Sequence seq = Tweens::NewSequence(card);
    // Axis::XY leaves z out, so the 0 given for it is never written. The delay of the second step
    // becomes a gap inside the sequence: 0.1 + 0.1 + 0.1 = 0.3 s.
    seq.Append(Tweens::Scale(tr, {1.2f, 1.2f, 0}, 0.1f, Axis::XY).SetEase(Ease::OutCubic))
        .Append(Tweens::Scale(tr, {1, 1, 0}, 0.1f, Axis::XY).SetDelay(0.1f).SetEase(Ease::Linear))
        .OnUpdate([&] { xs.push_back(tr.localScale().x); });
    EXPECT_NEAR(seq.Duration(), 0.3f, 1e-6f);
    Frames(15);
    ASSERT_EQ(xs.size(), 15u);
    EXPECT_EQ(xs[4], 1.2f);
    EXPECT_EQ(xs[9], 1.2f) << "held through the gap";
    // The eleventh frame is the first of the second step, a fifth of the way from 1.2 to 1: 1.16.
    EXPECT_NEAR(xs[10], 1.2f - 0.2f * 0.2f, 1e-5f);
    EXPECT_EQ(xs[14], 1);
    EXPECT_EQ(tr.localScale().z, 1) << "z was left alone";
}

TEST_F(Tweening, SequenceLoopsReplayItsCallbacksAndCompleteFiresTheRestInOrder) {
    Sequence seq = Tweens::NewSequence();
    seq.AppendCallback(Note("a"))
        .Append(Tweens::LocalMoveX(tr, 1, 0.1f).SetEase(Ease::Linear))
        .AppendCallback(Note("b"))
        .SetLoops(2);
    Frames(6);
    // Frame 5 ends the first cycle and begins the second, so "b" and the replayed "a" both land in
    // it, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@5", "a@5"}));
    EXPECT_NEAR(tr.localPosition().x, 0.2f, 1e-5f) << "the second cycle starts the move from its start again";
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@5", "a@5", "b@10"}));
    EXPECT_EQ(tr.localPosition().x, 1);
    Frames(1);

    // A yoyo sequence plays its tweens back; a sequence inside another plays as one item.
    Restart();
    tr.SetLocalPosition({});
    GameObject* inner = GameObject::Create("inner");
    std::vector<float> xs;
    Sequence back = Tweens::NewSequence();
    back.Append(Tweens::LocalMoveX(tr, 2, 0.1f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo).OnUpdate([&] {
        xs.push_back(tr.localPosition().x);
    });
    Sequence nest = Tweens::NewSequence();
    // The inner sequence takes 0.1 s after a 0.1 s interval. Its callback sits at its end, so it
    // fires at frame 10, just before the outer completion.
    nest.AppendInterval(0.1f).Append(
        Tweens::NewSequence().Append(Tweens::LocalMoveY(inner->transform(), 5, 0.1f)).AppendCallback(Note("inner")));
    nest.OnComplete(Note("outer"));
    Frames(10);
    ASSERT_EQ(xs.size(), 10u);
    EXPECT_EQ(xs[4], 2);
    // The seventh frame is two frames into the way back: 2 - 2 * 0.4 = 1.2.
    EXPECT_NEAR(xs[6], 1.2f, 1e-5f);
    EXPECT_EQ(xs[9], 0);
    EXPECT_EQ(inner->transform().localPosition().y, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@10", "outer@10"}));

    Restart();
    tr.SetLocalPosition({});
    GameObject* other = GameObject::Create("other");
    Sequence rest = Tweens::NewSequence();
    rest.Append(Tweens::LocalMoveX(tr, 4, 0.2f))
        .AppendCallback(Note("middle"))
        .Append(Tweens::LocalMoveX(other->transform(), 8, 0.2f).OnComplete(Note("other")))
        .OnComplete(Note("all"));
    Frames(2);
    // Just two of the twenty frames have run; the callbacks not yet reached fire now in timeline
    // order, and both moves land on their ends.
    rest.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"middle@2", "other@2", "all@2"}));
    EXPECT_EQ(tr.localPosition().x, 4);
    EXPECT_EQ(other->transform().localPosition().x, 8);
}

TEST_F(Tweening, SequenceOutlivesANestedTargetButNotItsOwner) {
    GameObject* flyer = GameObject::Create("flyer");
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(flyer->transform(), 3, 0.1f).OnComplete(Note("flyer")))
        .AppendCallback(Note("after"))
        .OnComplete(Note("done"));
    Frames(2);
    // The flyer's tween ends without its callback but keeps its place on the timeline, so "after"
    // still fires at frame 5 and not sooner.
    GameObject::Destroy(flyer);
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"after@5", "done@5"}));

    log.clear();
    GameObject* owner = GameObject::Create("owner");
    // An owner given to NewSequence is the target of the sequence as a whole: destroying it stops
    // the sequence, even though the object being moved is still alive.
    Sequence owned = Tweens::NewSequence(owner);
    owned.Append(Tweens::LocalMoveX(tr, 3, 0.1f)).AppendCallback(Note("owned"));
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening(owner));
    EXPECT_TRUE(Tweens::IsTweening(tr)) << "a tween inside a sequence counts for its target";
    GameObject::Destroy(owner);
    Frames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(owned.IsActive());

    // Killing a target's tweens takes them out of the sequences that hold them; the rest plays on.
    Sequence shared = Tweens::NewSequence();
    GameObject* b = GameObject::Create("b");
    shared.Append(Tweens::LocalMoveX(tr, 9, 0.1f)).Join(Tweens::LocalMoveX(b->transform(), 9, 0.1f));
    Frames(1);
    EXPECT_EQ(Tweens::KillTweensOf(tr), 1);
    // Taken after the kill, so any later step of the removed tween would show as a difference.
    float stopped = tr.localPosition().x;
    Frames(5);
    EXPECT_EQ(tr.localPosition().x, stopped);
    EXPECT_EQ(b->transform().localPosition().x, 9);
}

TEST_F(Tweening, SequenceRefusesTweensThatAlreadyRun) {
    Log::SetQuiet(true);
    Tween running = Tweens::LocalMoveX(tr, 1, 0.1f).SetEase(Ease::Linear);
    Frames(1);
    Sequence seq = Tweens::NewSequence();
    // The tween has already played a frame and is refused, so nothing adds to the duration. The
    // callback then sits at time 0 and fires in the sequence's first frame, which is frame 2.
    seq.Append(running).AppendCallback(Note("cb"));
    EXPECT_NEAR(seq.Duration(), 0, 1e-9f);
    Frames(1);
    // Refused too: "late" never appears in the log.
    seq.AppendCallback(Note("late"));  // the sequence has started
    Frames(4);
    Log::SetQuiet(false);
    EXPECT_EQ(log, std::vector<std::string>{"cb@2"});
    EXPECT_EQ(tr.localPosition().x, 1) << "the refused tween ran on by itself";
}

TEST_F(Tweening, AxesAndRelativeValues) {
    Tweens::MoveY(tr, 2, 0.1f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(tr, 1, 0.1f).SetRelative().SetEase(Ease::Linear);  // both run at once on other axes
    Frames(5);
    EXPECT_EQ(tr.localPosition(), (Vector3{1, 2, 0}));
    float volume = 0.25f;
    int steps = 0;
    // A null target ties the tween to no object. SetRelative adds the 0.5 to the 0.25 read through
    // the getter, ending at 0.75, and the five frames below finish the tween while the captured
    // locals still exist.
    Tweens::To(
        nullptr, [&] { return volume; }, [&](float v) { volume = v; }, 0.5f, 0.1f)
        .SetRelative()
        .OnUpdate([&] { ++steps; });
    Frames(5);
    EXPECT_EQ(volume, 0.75f);
    EXPECT_EQ(steps, 5);
}

TEST_F(Tweening, CallbacksMayStartAndKillTweens) {
    Tween second;
    Tweens::LocalMoveX(tr, 1, 0.1f).OnComplete([&] {
        // Runs while this very tween is completing, so the kill may hit the one whose callback is
        // executing. The tween started next must survive it.
        Tweens::KillTweensOf(tr);
        second = Tweens::LocalMoveX(tr, -1, 0.1f).SetEase(Ease::Linear).OnComplete(Note("back"));
    });
    Tween self = Tweens::LocalMoveY(tr, 1, 1);
    // The callback reaches its own tween through the handle, so it is set after self has been
    // assigned.
    self.OnUpdate([&] { self.Kill(); });
    Frames(5);
    EXPECT_TRUE(second.IsActive()) << "made by a callback: runs from the next frame";
    // Still at 1 because a tween made in frame 5 is not stepped in that frame; its own five run
    // from 6 to 10.
    EXPECT_EQ(tr.localPosition().x, 1);
    EXPECT_FALSE(self.IsActive());
    Frames(5);
    EXPECT_EQ(log, std::vector<std::string>{"back@10"});
    EXPECT_EQ(tr.localPosition().x, -1);
}

TEST_F(Tweening, PauseHoldsATween) {
    Tween t = Tweens::LocalMoveX(tr, 1, 0.1f).SetEase(Ease::Linear).OnComplete(Note("done"));
    Frames(2);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Frames(10);
    EXPECT_NEAR(tr.localPosition().x, 0.4f, 1e-5f);
    t.Play();
    Frames(3);
    // Paused frames do not count: two before the pause and three after it make up the 0.1 s, with
    // ten in between.
    EXPECT_EQ(log, std::vector<std::string>{"done@15"});
}

TEST_F(Tweening, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    tr.SetLocalPosition({5, 6, 7});
    float widest = 0;
    Tweens::ShakePosition(tr, 0.5f, 13, 20, 90, false).OnUpdate([&] {
        Vector3 d = tr.localPosition() - Vector3{5, 6, 7};
        widest = std::max(widest, d.Magnitude());
        EXPECT_EQ(d.z, 0);
    });
    Frames(25);
    EXPECT_EQ(tr.localPosition(), (Vector3{5, 6, 7}));
    // The lower bound catches a shake that hardly moves; the upper one allows the strength of 13
    // plus a little rounding.
    EXPECT_GT(widest, 5);
    EXPECT_LE(widest, 13 + 1e-4f);
}

// Uses no fixture, because the world itself must be destroyed and made again within the test.
TEST(TweenWorlds, EachWorldStartsWithoutTweens) {
    std::optional<test::TestWorld> world;
    world.emplace();
    GameObject* a = GameObject::Create("a");
    Tweens::LocalMoveX(a->transform(), 1, 10);
    world->RunFrames(1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // Taken down with a ten second tween barely begun: it must not remain in the count or turn up
    // in the next world.
    world.reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0) << "no World, no tweens";
    EXPECT_FALSE(Tweens::Value(nullptr, 0, 1, 1, [](float) {}).IsActive()) << "no World: a dead handle";
    world.emplace();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    GameObject* b = GameObject::Create("b");
    Tweens::LocalMoveX(b->transform(), 1, 0.1f);
    world->RunFrames(5);
    EXPECT_EQ(b->transform().localPosition().x, 1) << "the new World runs its tweens";
}

}  // namespace
