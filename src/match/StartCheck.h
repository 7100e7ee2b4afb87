#pragma once
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/input/UIInput.h"

class StageManager;
namespace engine {
class UICollider;
}

// The lobby's start tap ("UI Root/IngameUI/TouchToStart"): a collider over the felt below the tower with its prompt,
// whose words take the tap too (a button of their own, so that nothing lying under the words catches it). It takes
// touches and shows the prompt only while the lobby lets a match start, so that it never covers the cards of a match.
class StartCheck : public engine::Component, public engine::IPointerHandler {
public:
    void Awake() override;
    void Update() override;
    void OnClick() override;
    // The prompt's words: the same start as a tap on the felt.
    void OnClickStart() { OnClick(); }
    std::span<const engine::HandlerEntry> Handlers() const override;
    // The lobby lets a match start: LOBBY, the start tap enabled and no slide of the table running.
    bool CanStartNow() const;

private:
    void Show(bool on);
    engine::Ref<StageManager> _stageManager;
    engine::UICollider* _collider = nullptr;
    bool _shown = true;
};
