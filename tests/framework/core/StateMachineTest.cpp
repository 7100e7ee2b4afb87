/*
 * Checks a state machine that takes its handlers from a table keyed by an enum. Assigning
 * CurrentState runs the old state's exit task, starts the new state's entry task and then calls
 * OnChangeState; after that the new state's per-frame handlers run. The test machine writes
 * entries, exits and changes to a log and counts the rest, and the tests compare these. A root
 * machine can also let a sub-machine carry out a state: the handlers run on the sub-machine, while
 * the root is the one notified.
 */
#include "framework/core/StateMachineBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/objects/GameObject.h"

namespace {

using Log = std::vector<std::string>;

// The numbers appear in the log, where a change to B reads "change 1". No state at all is -1,
// which leaves 0 free for A.
enum class Phase { A = 0, B = 1, C = 2, D = 3 };

class Machine : public StateMachine<Phase, Machine> {
public:
    // One table serves all machines of this class. It holds pointers to members and no objects, so
    // a sub-machine runs the same handlers on itself.
    static const StateTable<Phase, Machine>& States() {
        static const StateTable<Phase, Machine> table{
            {Phase::A, {.enter = &Machine::AEnter, .exit = &Machine::AExit}},
            {Phase::B, {.enter = &Machine::BEnter, .update = &Machine::BUpdate, .lateUpdate = &Machine::BLateUpdate}},
            // C has no handlers at all; D changes away from itself in its per-frame handler.
            {Phase::D, {.update = &Machine::DUpdate}},
        };
        return table;
    }

    Log log;
    int aSteps = 0;
    int bUpdates = 0;
    int bLateUpdates = 0;
    int lookups = 0;
    int represents = 0;

protected:
    // Called when the change is made, so CurrentState() already gives the new state.
    void OnChangeState() override { log.push_back("change " + std::to_string(int(CurrentState()))); }
    void OnRepresent() override { ++represents; }
    // Only counts the call and leaves the work to the base, so a test can tell whether handlers
    // once found are used again.
    BoundHandlers LookupHandlers(const StateValue& value) override {
        ++lookups;
        return StateMachine::LookupHandlers(value);
    }

private:
    // Never ends by itself, so aSteps shows whether the task is still being run. The count comes
    // after the wait: the assignment only writes the log line, and the first step falls in a later
    // frame.
    engine::FrameTask AEnter() {
        log.push_back("A enter");
        for (;;) {
            co_await engine::NextFrame{};
            ++aSteps;
        }
    }
    engine::FrameTask AExit() {
        log.push_back("A exit");
        co_return;
    }
    engine::FrameTask BEnter() {
        log.push_back("B enter");
        co_return;
    }
    void BUpdate() { ++bUpdates; }
    void BLateUpdate() { ++bLateUpdates; }
    // Changes the state while a handler of that same state is still running.
    void DUpdate() { CurrentState(Phase::C); }
};

class StateMachineTest : public ::testing::Test {
protected:
    test::TestWorld world;
    // The machine belongs to its GameObject, so this reference holds only as long as that object
    // lives. It is declared after world because the object is created in it.
    Machine& machine = *engine::GameObject::Create("Controller")->AddComponent<Machine>();
};

TEST_F(StateMachineTest, NoStateBeforeTheFirstAssignment) {
    EXPECT_FALSE(machine.HasCurrentState());
    // Compared as a number because -1 is not one of the values of Phase.
    EXPECT_EQ(int(machine.CurrentState()), -1);
    EXPECT_EQ(machine.stateMachine(), &machine);
    EXPECT_EQ(machine.executingStateMachine(), &machine);
    EXPECT_EQ(machine.representedGameObject(), &machine.gameObject());
    EXPECT_EQ(machine.localTransform(), &machine.transform());
}

TEST_F(StateMachineTest, AssigningThePresentStateAgainDoesNothing) {
    machine.CurrentState(Phase::A);
    machine.CurrentState(Phase::A);
    EXPECT_EQ(machine.log, (Log{"A enter", "change 0"}));
}

TEST_F(StateMachineTest, ChangeRunsOldExitThenNewEntryThenNotifiesAndLeavesTheOldEntryRunning) {
    machine.CurrentState(Phase::A);
    world.RunFrames(2);
    machine.CurrentState(Phase::B);
    EXPECT_EQ(machine.log, (Log{"A enter", "change 0", "A exit", "B enter", "change 1"}));
    EXPECT_EQ(machine.lastState(), Phase::A);
    EXPECT_EQ(machine.CurrentState(), Phase::B);

    int stepsAtChange = machine.aSteps;
    world.RunFrames(3);
    // Leaving A does not stop its entry task: three frames in B add three more steps. An endless
    // entry task thus works on into the following states.
    EXPECT_EQ(machine.aSteps, stepsAtChange + 3);
}

TEST_F(StateMachineTest, StatesWithoutHandlersChangeSilently) {
    // B has no exit task and C has nothing; the first assignment has no exit task to run either.
    machine.CurrentState(Phase::B);
    machine.CurrentState(Phase::C);
    machine.CurrentState(Phase::B);
    // "B enter" stands here twice because coming back to a state starts its entry task anew.
    EXPECT_EQ(machine.log, (Log{"B enter", "change 1", "change 2", "B enter", "change 1"}));
}

TEST_F(StateMachineTest, PerFrameHandlersFollowTheCurrentState) {
    machine.CurrentState(Phase::B);
    world.RunFrames(3);
    EXPECT_EQ(machine.bUpdates, 3);
    EXPECT_EQ(machine.bLateUpdates, 3);

    machine.CurrentState(Phase::C);
    world.RunFrames(3);
    EXPECT_EQ(machine.bUpdates, 3);
    EXPECT_EQ(machine.bLateUpdates, 3);
}

TEST_F(StateMachineTest, AHandlerMayChangeTheStateItIsBoundFor) {
    machine.CurrentState(Phase::D);
    world.RunFrames(2);
    EXPECT_EQ(machine.CurrentState(), Phase::C);
    // The assignment gives "change 3" and D's update gives "change 2". C has no handlers, so the
    // remaining frame time adds nothing.
    EXPECT_EQ(machine.log, (Log{"change 3", "change 2"}));
}

TEST_F(StateMachineTest, HandlersAreLookedUpOncePerState) {
    // Six assignments over three states: A, B and C need one lookup each, and the later returns to
    // A and B use the handlers already bound.
    for (Phase p : {Phase::A, Phase::B, Phase::A, Phase::B, Phase::C, Phase::A}) machine.CurrentState(p);
    EXPECT_EQ(machine.lookups, 3);
}

TEST_F(StateMachineTest, TimeInCurrentStateCountsGameTimeSinceTheChange) {
    // These frames pass before the change and must not count: the time expected below is that of
    // 10 frames, not 15.
    world.RunFrames(5);
    machine.CurrentState(Phase::C);
    world.RunFrames(10);
    EXPECT_NEAR(machine.TimeInCurrentState(), 10 * world.frameTime(), 1e-4);
}

TEST_F(StateMachineTest, TasksRunOnTheMachineAndEndWithItsObject) {
    machine.CurrentState(Phase::A);
    world.RunFrames(1);
    // Switching the object off ends the tasks on it, and switching it on again does not bring them
    // back, so aSteps stands still afterwards.
    machine.gameObject().SetActive(false);
    machine.gameObject().SetActive(true);
    int steps = machine.aSteps;
    world.RunFrames(3);
    EXPECT_EQ(machine.aSteps, steps);
}

TEST_F(StateMachineTest, RepresentAndRefreshNotifyTheMachine) {
    int before = machine.represents;
    engine::GameObject* other = engine::GameObject::Create("Other");
    machine.Represent(other);
    EXPECT_EQ(machine.representedGameObject(), other);
    EXPECT_EQ(machine.representedTransform(), &other->transform());
    machine.Refresh();
    EXPECT_EQ(machine.representedGameObject(), other);
    // Represent notifies once and Refresh once more, the latter without changing what is
    // represented. The count is compared with its starting value, so earlier notifications do not
    // matter.
    EXPECT_EQ(machine.represents, before + 2);
}

TEST_F(StateMachineTest, ASubMachineRunsItsOwnHandlersUnderTheRoot) {
    Machine& sub = *engine::GameObject::Create("Sub")->AddComponent<Machine>();
    // Names both the state and the machine that is to carry it out; the root holds the state, and
    // the sub-machine reads it from there.
    machine.SetState(Phase::B, &sub);

    EXPECT_EQ(sub.stateMachine(), &machine);
    EXPECT_EQ(machine.executingStateMachine(), &sub);
    EXPECT_EQ(sub.CurrentState(), Phase::B);
    EXPECT_EQ(sub.representedGameObject(), &machine.gameObject());
    // The sub-machine's handler ran; the root was notified.
    EXPECT_EQ(sub.log, (Log{"B enter"}));
    EXPECT_EQ(machine.log, (Log{"change 1"}));

    // Assigning through the sub-machine acts on the root.
    sub.CurrentState(Phase::C);
    EXPECT_EQ(machine.CurrentState(), Phase::C);
    EXPECT_EQ(machine.log, (Log{"change 1", "change 2"}));

    // The assignment through the sub-machine left it as the executing one, so this asks for what
    // is already in force and nothing is logged.
    machine.SetState(Phase::C, &sub);  // same machine, same state
    EXPECT_EQ(machine.log.size(), 2u);
}

}  // namespace
