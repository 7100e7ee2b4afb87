#include "tower/guests/UIGuestCapture.h"

#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/ui/UtilityTools.h"
#include "tower/guests/GuestBase.h"

void UIGuestCapture::Awake() {
    targetCamera = gameObject().GetComponentInChildren<engine::UICamera>(true);
    ui_title = Bind<engine::UILabel>("ui_title");
    ui_info = Bind<engine::UILabel>("ui_info");
    ui_hidden = Bind<engine::UISprite>("ui_hidden");
    transGuest = transform().Find("ui_guest");
}

engine::GameObject* UIGuestCapture::Figure() const {
    if (!transGuest) return nullptr;
    for (int i = 0; i < transGuest->childCount(); ++i) {
        engine::GameObject& figure = transGuest->GetChild(i)->gameObject();
        if (!figure.IsDestroyPending()) return &figure;
    }
    return nullptr;
}

bool UIGuestCapture::HiddenShown() const {
    return ui_hidden && ui_hidden->gameObject().activeSelf();
}

void UIGuestCapture::SetGuestInfo(const ExportCookGuest* row) {
    cookGuestData = row;
    // The card is drawn again within this frame: the previous guest is switched off before it goes.
    if (transGuest)
        for (int i = transGuest->childCount() - 1; i >= 0; --i) {
            engine::GameObject& old = transGuest->GetChild(i)->gameObject();
            old.SetActive(false);
            engine::GameObject::Destroy(&old);
        }
    if (!row) return;
    if (!row->IsCollected()) {
        if (ui_title) ui_title->SetText("???");
        if (ui_info) ui_info->SetText("? ? ?");
        if (ui_hidden) {
            ui_hidden->SetSpriteName(row->res + "_hidden");
            ui_hidden->gameObject().SetActive(true);
        }
        return;
    }
    if (ui_title) ui_title->SetText(row->Name());
    if (ui_info) ui_info->SetText(row->Description());
    if (ui_hidden) ui_hidden->gameObject().SetActive(false);
    auto tmpl = engine::Resources::LoadTemplate("Prefab/Guest/" + row->res);
    engine::GameObject* figure = tmpl && transGuest ? tmpl->Instantiate(transGuest) : nullptr;
    if (!figure) return;
    // Guest templates are drawn on the tower's layer; on the card they belong to the card camera's.
    figure->SetLayerRecursively(transGuest->gameObject().layer);
    GuestBase* guest = figure->GetComponent<GuestBase>();
    if (!guest) guest = figure->AddComponent<GuestBase>();
    guest->Init();
    guest->cookGuestData = row;
    figure->transform().SetLocalPosition({0, 0, 0});
    guest->SetAniState(CookUnitAnimator::AniState::Greeting);
}

engine::FrameTask UIGuestCapture::ScreenCapture(std::function<void()> onComplete) {
    if (engine::UICamera* camera = targetCamera.Get()) {
        const engine::UIRoot* root = gameObject().GetComponentInParent<engine::UIRoot>();
        const float activeHeight = root ? root->activeHeight() : float(engine::UIRoot::kDesignHeight);
        camera->SetOrthographicSize(float(kSize) / activeHeight);
    }
    CaptrueDestroy();
    engine::Ref<UIGuestCapture> self(this);
    // The camera draws only from an active object; switched off, it never draws on the screen meanwhile.
    engine::Ref<engine::UICamera> camera = targetCamera;
    if (camera) {
        camera->SetEnabled(false);
        camera->gameObject().SetActive(true);
    }
    // The capture is made before it is awaited: inside the co_await, GCC 12 would release the callback's captures
    // twice (see engine::FrameTask).
    engine::FrameTask drawing = UtilityTools::ScreenCaptureCamera(
        camera.Get(), kSize, kSize, [self, camera, onComplete](std::shared_ptr<engine::Texture> picture) {
            if (UIGuestCapture* card = self.Get()) card->capture = std::move(picture);
            if (camera) camera->gameObject().SetActive(false);
            if (onComplete) onComplete();
        });
    co_await std::move(drawing);
}

void UIGuestCapture::CaptrueDestroy() {
    // Made at run time, the picture goes with its last holder.
    capture.reset();
}
