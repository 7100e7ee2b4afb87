/*
 * Shows a picture handed in by the caller and passes it on for sharing. OnAwake has to bind the
 * texture widget before SetTowerScreen is called, otherwise the picture is kept but not displayed.
 * Each share button goes through ScreenShotShare, which notes the target in shareKind until the
 * answer arrives in ShareResult.
 */
#include "tower/towerstar/UIPopupTowerScreen.h"

#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"

std::span<const engine::HandlerEntry> UIPopupTowerScreen::PopupHandlers() const {
    // The returned span only points at the entries, so the table is static and outlives the call.
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupTowerScreen, OnClickTwiter),
        VT_HANDLER(UIPopupTowerScreen, OnClickFacebook),
        VT_HANDLER(UIPopupTowerScreen, OnClickInstar),
        VT_HANDLER(UIPopupTowerScreen, OnClickClose),
    };
    return table;
}

void UIPopupTowerScreen::OnAwake() {
    ui_panel = gameObject().GetComponent<engine::UIPanel>();
    ui_texture = Bind<engine::UITexture>("ui_texture");
    transGroup = BindChild("ui_group");
    SetScreenAnchor();
}

// The toolkit keeps no anchors of its own: the button row is laid out in the template once and for all.
void UIPopupTowerScreen::SetScreenAnchor() {
    is_anchor = true;
}

void UIPopupTowerScreen::SetTowerScreen(std::shared_ptr<engine::Texture> picture) {
    DestroyCaptrue();
    ui_capture = std::move(picture);
    SetScreenAnchor();
    engine::UITexture* widget = ui_texture.Get();
    if (!widget) return;
    widget->SetTexture(std::shared_ptr<const engine::Texture>(ui_capture));
    // Without a picture or a height there is no ratio to work with. Otherwise a picture of 1000 by
    // 2000 in a widget 600 high gets a width of 300.
    if (!ui_capture || ui_capture->height <= 0) return;
    // The picture keeps its proportions at the height the template gives it.
    widget->SetWidth(int(float(widget->height()) * float(ui_capture->width) / float(ui_capture->height)));
}

void UIPopupTowerScreen::OnClickTwiter() {
    PlaySoundBtnClick();
    ScreenShotShare(SHARE_KIND::TWITTER);
}

void UIPopupTowerScreen::OnClickFacebook() {
    PlaySoundBtnClick();
    ScreenShotShare(SHARE_KIND::FACEBOOK);
}

void UIPopupTowerScreen::OnClickInstar() {
    PlaySoundBtnClick();
    ScreenShotShare(SHARE_KIND::INSTA);
}

void UIPopupTowerScreen::OnClickClose() {
    PlaySoundBtnClick();
    OnPopupCancel();
}

void UIPopupTowerScreen::ScreenShotShare(SHARE_KIND kind) {
    AppManager* app = AppManager::Existing();
    if (!app) return;
    shareKind = kind;
    // The answer may arrive after the popup has gone; the Ref then gives null and the answer is
    // dropped.
    engine::Ref<UIPopupTowerScreen> self(this);
    app->ShareScreenshot(kind, ui_capture, SHARE_CALL::TOWER, [self](bool success) {
        if (UIPopupTowerScreen* popup = self.Get()) popup->ShareResult(success);
    });
}

// Success and failure end alike: the popup stays open and no share counts as running.
void UIPopupTowerScreen::ShareResult(bool /*success*/) {
    shareKind = SHARE_KIND::NONE;
}
