#pragma once
#include <memory>

#include "data/app/AppEnums.h"
#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
struct Texture;
class UIPanel;
class UITexture;
}  // namespace engine

// The tower screenshot popup ("ui_popup_towerscreen"): the picture of the whole tower and the buttons that share
// it. The popup owns the picture; it goes with the popup.
class UIPopupTowerScreen : public UIPopupBase {
public:
    void SetTowerScreen(std::shared_ptr<engine::Texture> picture);
    const std::shared_ptr<engine::Texture>& Capture() const { return ui_capture; }
    SHARE_KIND ShareKind() const { return shareKind; }

    void OnClickTwiter();
    void OnClickFacebook();
    void OnClickInstar();
    void OnClickClose();

    void OnAwake() override;
    void OnStart() override {}
    void OnDestoryPopup() override { DestroyCaptrue(); }
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void SetScreenAnchor();
    void ScreenShotShare(SHARE_KIND kind);
    void ShareResult(bool success);
    void DestroyCaptrue() { ui_capture.reset(); }

    engine::Ref<engine::UIPanel> ui_panel;
    engine::Ref<engine::UITexture> ui_texture;
    engine::Transform* transGroup = nullptr;
    std::shared_ptr<engine::Texture> ui_capture;
    SHARE_KIND shareKind = SHARE_KIND::NONE;
    bool is_anchor = false;
};
