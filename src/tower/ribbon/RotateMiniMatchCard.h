#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/objects/Component.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

namespace engine {
class UISprite;
}  // namespace engine

// One preview card of the START form: a deck back over a dish, flipped half a turn at a time.
class RotateMiniMatchCard : public engine::Component {
public:
    static inline const engine::Quaternion _forwardQuaternion = engine::Quaternion::Euler(0, 0, 0);
    static inline const engine::Quaternion _backwardQuaternion = engine::Quaternion::Euler(0, 180, 0);
    static constexpr int kBackOver = 23;   // the back covers front and dish
    static constexpr int kBackUnder = 20;  // the back lies beneath them

    void SetAtlas(std::string_view atlas, int index, const std::string& menuName);
    void Rotate(bool toBack);
    const std::string& MenuName() const;
    bool BackShown() const;

    void Awake() override;

    float _rotSpeed = 5;

private:
    engine::FrameTask RotateProc(bool toBack);

    engine::UISprite* _back = nullptr;
    engine::UISprite* _front = nullptr;
    engine::UISprite* _menu = nullptr;
    engine::Quaternion _currentQuaternion;
    engine::Quaternion _descQuaternion;
    engine::TaskHandle _rotateProc;
};
