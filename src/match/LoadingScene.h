#pragma once
#include "engine/objects/Component.h"
#include "engine/timing/FrameTask.h"

// The controller of the loading scene. Nothing in the game loads this scene; it runs only when the program is
// started in it: it shows the busy popup for at least a second, empties the resource cache, starts the object
// pool afresh and hands over to the main scene, loaded in the background.
class LoadingScene : public engine::Component {
public:
    static constexpr int kMainScene = 1;
    static constexpr float kMinimumSeconds = 1;

    void Start() override;

private:
    engine::FrameTask LoadMainScene();
};
