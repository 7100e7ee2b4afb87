#pragma once
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"

namespace engine {
class Template;
}

// A small burst where the primary pointer goes down, over the whole interface. At most EFFECT_COUNT_MAX bursts
// exist; a touch while all of them play shows none.
class UITouchEffect : public engine::Component {
public:
    static constexpr int EFFECT_COUNT_MAX = 5;
    static constexpr const char* kEffectPath = "Prefab/ObjectPool/CardEffect";

    std::shared_ptr<const engine::Template> effectTemplate;
    std::vector<engine::Ref<engine::GameObject>> touchEffectList;
    double lastTime = 0;
    double deltaTime = 0;

    // A switched-off effect, a new one while fewer than the maximum exist, or null.
    engine::GameObject* GetReadyEffect();
    void PlayEffect(engine::GameObject* effect);
    // The number of effects playing now.
    int ActiveEffectCount() const;

    void Start() override;
    void Update() override;

private:
    engine::GameObject* MakeEffect();
    engine::FrameTask EffectRoutine(engine::Ref<engine::GameObject> effect);
};
