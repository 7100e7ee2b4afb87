#pragma once
#include <array>
#include <string_view>

#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"

namespace engine {
class Animation;
class UISprite;
}  // namespace engine

// The badge "COMBO1" to "COMBO5" that pops up above the card or slot where a combo step happened. It stays where it
// popped (under the interface root), not on the card, and goes back to its pool when its pop clip ends.
class ComboCount : public CObject {
public:
    static constexpr std::array<std::string_view, 5> _comboSprName{"COMBO1", "COMBO2", "COMBO3", "COMBO4", "COMBO5"};
    // The badge's sprite for a combo count: 0 (the fifth step, where the chain starts over) shows "COMBO5", and so
    // does any count past the five names.
    static std::string_view SpriteFor(int comboCount);

    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    void SetComboCount(engine::Transform* transform, int comboCount) override;

    engine::Animation* _ani = nullptr;
    engine::UISprite* _comboCountSpr = nullptr;

private:
    engine::FrameTask PopProc();
};
