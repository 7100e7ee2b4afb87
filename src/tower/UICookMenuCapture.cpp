#include "tower/UICookMenuCapture.h"

#include <string>

#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/ui/UtilityTools.h"

namespace {
// A picture that is not there leaves its place on the card empty; the rest of the card is still drawn.
void ShowPicture(engine::UITexture* widget, const std::string& path) {
    if (!widget) return;
    std::shared_ptr<const engine::Texture> texture = engine::TextureCache::Load(path);
    widget->gameObject().SetActive(texture != nullptr);
    if (!texture) return;
    widget->SetTexture(std::move(texture));
    widget->MakePixelPerfect();
}
}  // namespace

void UICookMenuCapture::Awake() {
    targetCamera = gameObject().GetComponentInChildren<engine::UICamera>(true);
    ui_title = Bind<engine::UILabel>("ui_title");
    ui_info = Bind<engine::UILabel>("ui_info");
    ui_menu = Bind<engine::UITexture>("ui_menu");
    ui_clerk = Bind<engine::UITexture>("ui_clerk");
}

void UICookMenuCapture::SetMenuInfo(const ExportCookMenu* menu) {
    cookMenuData = menu;
    if (!menu) return;
    DataManager* data = DataManager::Existing();
    cookStoreData = data ? data->GetCookStoreById(menu->sid) : nullptr;
    if (ui_title) ui_title->SetText(menu->Name());
    if (ui_info) ui_info->SetText(menu->Description());
    ShowPicture(ui_menu.Get(), "Tower/Menu/" + menu->res_detail + ".png");
    // Without its store the card keeps no clerk of an earlier menu.
    if (cookStoreData)
        ShowPicture(ui_clerk.Get(), "Tower/ShareClerk/Share_" + cookStoreData->clerk + ".png");
    else if (ui_clerk)
        ui_clerk->gameObject().SetActive(false);
}

engine::FrameTask UICookMenuCapture::ScreenCapture(std::function<void()> onComplete) {
    engine::Ref<engine::UICamera> camera = targetCamera;
    if (camera) {
        const engine::UIRoot* root = ui_menu ? ui_menu->gameObject().GetComponentInParent<engine::UIRoot>() : nullptr;
        const float activeHeight = root ? root->activeHeight() : float(engine::UIRoot::kDesignHeight);
        camera->SetOrthographicSize(float(kSize) / activeHeight);
        // The camera draws only from an active object; switched off, it never draws on the screen meanwhile.
        camera->SetEnabled(false);
        camera->gameObject().SetActive(true);
    }
    CaptrueDestroy();
    // Drawn here at the end of the frame rather than by awaiting ScreenCaptureCamera: a capture task awaited
    // inside another task has released a card's references twice.
    co_await engine::EndOfFrame{};
    capture = UtilityTools::RenderCameras({camera}, kSize, kSize);
    if (camera) camera->gameObject().SetActive(false);
    if (onComplete) onComplete();
}

void UICookMenuCapture::CaptrueDestroy() {
    // Made at run time, the picture goes with its last holder.
    capture.reset();
}
