#pragma once
#include <functional>
#include <string>

#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/CObject.h"

namespace engine {
class UISprite;
}

// The card back that flies a card into place while the shuffle item deals new faces: a spring flight of about
// two thirds of a second from where the card's new face came from, or a short trip out and back for a card that
// keeps its place. The callback hears true when the back lands.
class CShuffleCard : public CObject {
public:
    static constexpr float kSpring = 5;

    void Awake() override;
    void ObjectOn() override;
    void ObjectOff() override;
    void SetShuffleCard(engine::Vector3 start, engine::Vector3 end, int currentCardId, std::string backSprName,
                        std::function<void(bool)> action, int depth, bool isTopOnly) override;

    engine::Vector3 _start;
    engine::Vector3 _end;
    engine::UISprite* _back = nullptr;
    std::function<void(bool)> _action;
    bool _istopOnly = false;

private:
    engine::FrameTask StartMove();
};
