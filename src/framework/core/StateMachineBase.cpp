/*
 * Runs states whose handlers may belong to another machine. A change is recorded on the root
 * machine, which then starts the old exit task, binds the new handlers and starts the entry task.
 * SetStateValue links a sub-machine to this one, so a later ChangeState on the sub-machine climbs
 * back to the root. Update and LateUpdate call only what is bound in their own machine's state.
 */
#include "framework/core/StateMachineBase.h"

#include "engine/objects/GameObject.h"
#include "engine/timing/Time.h"

namespace {
// Sub-machines nest a level or two; a longer chain can only be a loop made through SetState.
constexpr int kMaxMachineDepth = 64;
}  // namespace

float StateMachineBase::TimeInCurrentState() const {
    // Subtracted as doubles and narrowed afterwards, which keeps short times exact late in a long
    // run.
    return float(engine::Time::time() - _timeEnteredState);
}

engine::Transform* StateMachineBase::representedTransform() const {
    engine::GameObject* object = _gameObject.Get();
    return object ? &object->transform() : nullptr;
}

StateMachineBase* StateMachineBase::stateMachine() const {
    StateMachineBase* owner = _stateMachine.Get();
    // Without a living owner a machine owns itself, which is the condition that ends the climb in
    // Root.
    return owner ? owner : const_cast<StateMachineBase*>(this);
}

void StateMachineBase::Represent(engine::GameObject* object) {
    _gameObject = object;
    OnRepresent();
}

void StateMachineBase::Awake() {
    _stateMachine = this;
    state.executingStateMachine = this;
    _localTransform = &transform();
    // Comes before OnAwake, so subclasses can already use the represented object there.
    Represent(&gameObject());
    OnAwake();
}

void StateMachineBase::Update() {
    // Held for the call: the handler may change the state and so rebind.
    auto handlers = state.handlers;
    if (handlers && handlers->update) handlers->update();
}

void StateMachineBase::LateUpdate() {
    auto handlers = state.handlers;
    if (handlers && handlers->lateUpdate) handlers->lateUpdate();
}

StateMachineBase* StateMachineBase::Root() {
    StateMachineBase* machine = this;
    for (int depth = 0; depth < kMaxMachineDepth; ++depth) {
        StateMachineBase* owner = machine->stateMachine();
        if (owner == machine) return machine;
        machine = owner;
    }
    return machine;
}

// Must run before the state is overwritten, since it copies the outgoing state and machine.
void StateMachineBase::RecordChange(StateMachineBase& root) {
    root._lastState = root.state.currentState;
    root._lastStateMachineBehaviour = root.state.executingStateMachine;
    root._timeEnteredState = engine::Time::time();
}

void StateMachineBase::ChangeState(const StateValue& value) {
    StateMachineBase& root = *Root();
    // Enum type and number both count, so value 1 of two different enums is still a change.
    if (root.state.currentState == value) return;
    RecordChange(root);
    root.state.currentState = value;
    // Keeps the sub-machine's own CurrentState equal to the root's.
    if (StateMachineBase* executing = root.state.executingStateMachine.Get()) executing->state.currentState = value;
    root.ConfigureCurrentState();
}

void StateMachineBase::SetStateValue(const StateValue& value, StateMachineBase* useStateMachine) {
    if (!useStateMachine) useStateMachine = this;
    StateMachineBase* executing = state.executingStateMachine.Get();
    if (!executing) executing = this;
    // The same state under a different machine does count as a change: the old handlers exit and
    // the new machine's enter.
    if (executing == useStateMachine && state.currentState == value) return;
    RecordChange(*this);
    state.currentState = value;
    state.executingStateMachine = useStateMachine;
    if (useStateMachine != this) {
        useStateMachine->_stateMachine = this;
        useStateMachine->state.currentState = value;
        useStateMachine->Represent(representedGameObject());
    }
    ConfigureCurrentState();
}

void StateMachineBase::ConfigureCurrentState() {
    // The old state's exit task first, then the new state's entry task; an earlier entry task still running goes on.
    if (auto old = state.handlers; old && old->exitState) StartTask(old->exitState());
    if (!state.currentState) return;
    StateMachineBase* executing = state.executingStateMachine.Get();
    if (!executing) executing = this;
    state.handlers = executing->CachedHandlers(*state.currentState);
    // The local pointer keeps the handlers alive if state.handlers is replaced during the call.
    if (auto bound = state.handlers; bound->enterState) StartTask(bound->enterState());
    OnChangeState();
}

// The result is never null: a state without handlers is cached as an empty set, and
// ConfigureCurrentState relies on this when it reads enterState unchecked.
std::shared_ptr<const StateMachineBase::BoundHandlers> StateMachineBase::CachedHandlers(const StateValue& value) {
    auto key = std::make_pair(value.type, value.value);
    auto it = _cache.find(key);
    if (it == _cache.end())
        it = _cache.emplace(key, std::make_shared<const BoundHandlers>(LookupHandlers(value))).first;
    return it->second;
}
