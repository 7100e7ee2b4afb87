#pragma once
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/input/UIInput.h"

class StageManager;
namespace engine {
class UICollider;
}

// The lobby's start tap ("UI Root/IngameUI/TouchToStart"): a full-screen collider with its prompt. It takes touches
// and shows the prompt only while the lobby lets a match start, so that it never covers the cards of a match.
class StartCheck : public engine::Component, public engine::IPointerHandler {
public:
    void Awake() override;
    void Update() override;
    void OnClick() override;
    // The lobby lets a match start: LOBBY, the start tap enabled and no slide of the table running.
    bool CanStartNow() const;

private:
    void Show(bool on);
    engine::Ref<StageManager> _stageManager;
    engine::UICollider* _collider = nullptr;
    bool _shown = true;
};
