#pragma once
#include <string_view>

#include "engine/objects/Ref.h"

namespace engine {
class UISprite;
}

// The bear's clips, driven by one integer parameter "State" (idle, walk, jump) as the balloon sets it: each state
// steps the bear's sprite through its frames at its own rate. A speed of 0 holds the clip where it is.
class BalloonAnimator {
public:
    void Bind(engine::UISprite* bear);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    float speed = 1;
    // Advances the clip by that much time (scaled by speed).
    void Update(float deltaTime);

private:
    void ShowFrame();

    engine::Ref<engine::UISprite> _bear;
    int _state = 0;
    float _clipFs = 0;
    int _clipFrame = 0;
};
