#pragma once
#include <atomic>
#include <memory>
#include <string_view>

#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/StateMachineBase.h"

class AppManager;
class DataManager;
namespace engine {
class Animation;
class AsyncOperation;
class GameObject;
class Transform;
class UIRoot;
}  // namespace engine

enum class IntroSceneState : int {
    StartState = 0,
    InitState = 1,
    LoginState = 2,
    ExitState = 3,
};

// The controller of the intro scene: brings up the user records, the game data and the platform services in a
// fixed order, checks the remote configuration for a newer app version and hands over to the main scene, which
// it loads in the background meanwhile. The managers it creates live on after the scene has gone.
class IntroScene : public StateMachine<IntroSceneState, IntroScene> {
public:
    using State = IntroSceneState;

    static constexpr int kMainScene = 1;
    static constexpr int kUILayer = 5;
    static constexpr float kInitWaitSeconds = 2;
    // The longest the start waits for the social-network client to end its start-up (real time); a client that
    // never answers must not hold the game at its title.
    static constexpr float kSocialInitWaitSeconds = 5;
    // The longest the start waits for the remote configuration.
    static constexpr float kConfigWaitSeconds = 15;
    static constexpr std::string_view kAppUpdateTag = "ui_popup_appupdate";

    static const StateTable<State, IntroScene>& States();

    // In LoginState moves to ExitState; in any other state nothing.
    void OnClickPlayButton();
    // The remote configuration read has completed (the remote database manager's completion callback).
    void OnCompleteConfigData();
    // Adds the newly shipped music tracks to the player's playlist once each.
    void CheckNewBgm();

    void Update() override;

    engine::FrameTask StartStateEnter();
    engine::FrameTask InitStateEnter();
    engine::FrameTask LoginStateEnter();
    engine::FrameTask ExitStateEnter();
    engine::FrameTask CheckAppUpdateRoutine();

    // Forgets that a configuration wait has run out in this process (tests, which start many processes in one).
    static void ResetProcessState() { _configWaitRanOut = false; }

    engine::Ref<engine::UIRoot> root_panel;
    // The root's transform; null once the root has gone.
    engine::Transform* root_trans() const;
    engine::Ref<engine::Animation> _splashAni;
    engine::Ref<engine::GameObject> _allTexture;
    engine::Ref<AppManager> appManager;
    engine::Ref<DataManager> dataManager;
    bool is_version_check = false;
    bool is_app_update = false;
    std::shared_ptr<engine::AsyncOperation> _op;

    // The answer of the platform services' dependency check. It may arrive on another thread, so it is shared
    // (an answer after the scene has gone writes into this record, not into a destroyed controller) and atomic.
    struct DependencyState {
        std::atomic<bool> isComplete = false;     // the services are available
        std::atomic<bool> checkComplete = false;  // the check has answered
        // Consumed by the per-frame step, which then starts advertising.
        std::atomic<bool> isFirebaseDependencyComplete = false;
    };
    const DependencyState& Dependency() const { return *_dependency; }

protected:
    void OnAwake() override;

private:
    void StartDependencyCheck();
    float ConfigWaitLimit() const;

    std::shared_ptr<DependencyState> _dependency = std::make_shared<DependencyState>();
    // A configuration that never arrived has cost its wait once; a restart in the same process does not wait again.
    static inline bool _configWaitRanOut = false;
};
