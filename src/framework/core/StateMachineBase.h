#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"

// The handlers of one state of machine class C. A kind left out does nothing. Our engine has no immediate-mode
// GUI, physics contacts, pointer events on components or fixed step, so the kinds are the ones the game gives
// (entry and exit tasks, the per-frame handler) and the late per-frame handler.
template <class C>
struct StateHandlers {
    engine::FrameTask (C::*enter)() = nullptr;
    engine::FrameTask (C::*exit)() = nullptr;
    void (C::*update)() = nullptr;
    void (C::*lateUpdate)() = nullptr;
};

// Each state's handlers, listed once per machine class:
//   static const StateTable<GAME_STATUS, StageManager> table{
//       {GAME_STATUS::GAMEPLAY, {.enter = &StageManager::GAMEPLAYEnter, .update = &StageManager::GAMEPLAYUpdate}}};
template <class E, class C>
class StateTable {
public:
    struct Entry {
        E state;
        StateHandlers<C> handlers;
    };
    StateTable(std::initializer_list<Entry> entries) : _entries(entries) {}

    const StateHandlers<C>* Find(E state) const {
        for (const auto& e : _entries)
            if (e.state == state) return &e.handlers;
        return nullptr;
    }

private:
    std::vector<Entry> _entries;
};

// A machine over an enum; the scene controllers derive from StateMachine<ENUM, Class> below. The base keeps the
// state as the enum's type and its number, so machines over different enums share one implementation.
class StateMachineBase : public engine::Component {
public:
    struct StateValue {
        std::type_index type;
        int value;
        bool operator==(const StateValue&) const = default;
    };

    // The handlers bound for the current state. Empty functions are the do-nothing handlers.
    struct BoundHandlers {
        std::function<void()> update;
        std::function<void()> lateUpdate;
        std::function<engine::FrameTask()> enterState;
        std::function<engine::FrameTask()> exitState;
    };

    struct State {
        // Shared with the executing machine's cache; null before the first change.
        std::shared_ptr<const BoundHandlers> handlers;
        std::optional<StateValue> currentState;
        engine::Ref<StateMachineBase> executingStateMachine;
    };

    // Game time spent in the current state, in seconds.
    float TimeInCurrentState() const;

    // Makes the machine stand for another scene object (its own by default).
    void Represent(engine::GameObject* object);
    void Refresh() { Represent(representedGameObject()); }

    engine::GameObject* representedGameObject() const { return _gameObject.Get(); }
    engine::Transform* representedTransform() const;
    engine::Transform* localTransform() const { return _localTransform; }
    StateMachineBase* stateMachine() const;
    StateMachineBase* executingStateMachine() const { return state.executingStateMachine.Get(); }
    StateMachineBase* lastStateMachineBehaviour() const { return _lastStateMachineBehaviour.Get(); }
    const std::optional<StateValue>& currentStateValue() const { return state.currentState; }
    const std::optional<StateValue>& lastStateValue() const { return _lastState; }

    // The machine's awaking step; subclasses do their own in OnAwake.
    void Awake() final;
    // Subclasses that override these call the base, or the state's handlers stop being called.
    void Update() override;
    void LateUpdate() override;

protected:
    virtual void OnAwake() {}
    virtual void OnRepresent() {}
    virtual void OnChangeState() {}

    // The handlers of a state of this machine's own class; the do-nothing set for a state it does not know.
    virtual BoundHandlers LookupHandlers(const StateValue& value) {
        (void)value;
        return {};
    }

    void ChangeState(const StateValue& value);
    void SetStateValue(const StateValue& value, StateMachineBase* useStateMachine);

    State state;

private:
    StateMachineBase* Root();
    void RecordChange(StateMachineBase& root);
    void ConfigureCurrentState();
    std::shared_ptr<const BoundHandlers> CachedHandlers(const StateValue& value);

    engine::Transform* _localTransform = nullptr;
    engine::Ref<engine::GameObject> _gameObject;
    engine::Ref<StateMachineBase> _stateMachine;
    double _timeEnteredState = 0;
    std::optional<StateValue> _lastState;
    engine::Ref<StateMachineBase> _lastStateMachineBehaviour;
    // Filled once per state; a table entry cannot change, so neither can what was bound from it.
    std::map<std::pair<std::type_index, int>, std::shared_ptr<const BoundHandlers>> _cache;
};

// The typed face of a machine: CurrentState reads and sets values of E; handlers come from the public static
// `const StateTable<E, Derived>& Derived::States()`.
template <class E, class Derived>
class StateMachine : public StateMachineBase {
    static_assert(std::is_enum_v<E>);

public:
    // E(-1), a value no state uses, before the first assignment.
    E CurrentState() const { return ToEnum(state.currentState); }
    // Entering the present state again does nothing at all.
    void CurrentState(E value) { ChangeState(ToValue(value)); }
    bool HasCurrentState() const { return state.currentState.has_value(); }
    E lastState() const { return ToEnum(lastStateValue()); }

    // Hands the state to another machine, which runs its own handlers for it.
    void SetState(E stateToActivate, StateMachineBase* useStateMachine) {
        SetStateValue(ToValue(stateToActivate), useStateMachine);
    }

protected:
    BoundHandlers LookupHandlers(const StateValue& value) override {
        if (value.type != std::type_index(typeid(E))) return {};
        const StateHandlers<Derived>* h = Derived::States().Find(static_cast<E>(value.value));
        if (!h) return {};
        engine::Ref<Derived> self(static_cast<Derived*>(this));
        BoundHandlers bound;
        if (auto fn = h->update) bound.update = [self, fn] { Call(self, fn); };
        if (auto fn = h->lateUpdate) bound.lateUpdate = [self, fn] { Call(self, fn); };
        if (auto fn = h->enter) bound.enterState = [self, fn] { return MakeTask(self, fn); };
        if (auto fn = h->exit) bound.exitState = [self, fn] { return MakeTask(self, fn); };
        return bound;
    }

private:
    static StateValue ToValue(E value) { return {std::type_index(typeid(E)), static_cast<int>(value)}; }
    static E ToEnum(const std::optional<StateValue>& v) {
        return v && v->type == std::type_index(typeid(E)) ? static_cast<E>(v->value) : static_cast<E>(-1);
    }
    static void Call(const engine::Ref<Derived>& self, void (Derived::*fn)()) {
        if (Derived* d = self.Get()) (d->*fn)();
    }
    static engine::FrameTask MakeTask(const engine::Ref<Derived>& self, engine::FrameTask (Derived::*fn)()) {
        if (Derived* d = self.Get()) return (d->*fn)();
        return engine::EmptyTask();
    }
};
