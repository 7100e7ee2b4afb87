#pragma once
#include <functional>

#include "engine/objects/Component.h"
#include "engine/system/Math.h"

namespace engine {

// Springs an object to a position: its local position, or with worldSpace a point of the world (followed in the
// parent's space, so a moving parent is allowed for). Switches itself off when it arrives (within 0.1 local
// units) and then calls onFinished.
class SpringPosition : public Component {
public:
    Vector3 target;
    float strength = 10;
    bool worldSpace = false;
    // Real time instead of game time.
    bool ignoreTimeScale = false;
    std::function<void()> onFinished;

    // Starts (or redirects) the spring of go, adding the component when it has none; the previous onFinished,
    // world space and time settings are reset.
    static SpringPosition* Begin(GameObject& go, Vector3 pos, float strength);

    void Update() override;
};

}  // namespace engine
