#pragma once
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class GameObject;
class UIWidget;
}  // namespace engine

// The feature that asked for a video (its values are listed with the game's enums, data/app/AppEnums.h).
enum class NOADS_CALL_FROM : int;

// The no-video notice "ui_popup_noads": a short toast, its message laid out in the template, placed over the button
// the player pressed on the calling screen. It holds for a moment, fades and closes itself with Cancel; the opener's
// close handler pops it. The back key is ignored while it shows. It lives with the popup framework because the
// popup service of the game data opens it, and that room reaches nothing above the framework.
class UIPopupNoads : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_noads";
    // Rates of the hold and of the fade, per second of frame time: about 1.33 s fully shown, then 0.4 s of fade.
    static constexpr float kHoldRate = 0.75f;
    static constexpr float kFadeRate = 2.5f;

    // The toast's local height for the calling screen; 0 for a value the game does not know.
    static float ToastY(NOADS_CALL_FROM where);
    // Places "Obj" at that height; x and z stay as laid out.
    void Init(NOADS_CALL_FROM where);

    void OnAwake() override;
    void OnStart() override;
    // Ignored: the toast goes by itself.
    bool OnKeyBack() override { return false; }

    engine::Ref<engine::GameObject> _objTr;
    engine::Ref<engine::UIWidget> _widget;

private:
    engine::FrameTask DelayClose();
};
