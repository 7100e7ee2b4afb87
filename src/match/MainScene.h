#pragma once
#include "engine/objects/Component.h"

// The back key's first stop in every scene of the game: the top popup's own handler. False when no popup is open.
bool BackKeyToTopPopup();

// The main scene's own component: adds the touch effect and routes the back key. A tutorial that runs holds the
// key until its closing popup is up; an open popup takes it; otherwise the match controller acts on its state.
class MainScene : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    // The back key with no popup open: in LOBBY the exit question, on the result screen its confirmation, during
    // play the pause; in any other state nothing.
    void OnBackKey();

private:
    static bool TutorialHoldsBackKey();
};
