#pragma once
#include <functional>
#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"

namespace engine {
struct Texture;
class UICamera;
class UILabel;
class UITexture;
}  // namespace engine
struct ExportCookMenu;
struct ExportCookStore;

// The share card of a bought menu ("Prefab/Oskaburg/ui_cookmenu_capture"): the dish, its name and description and
// the store's clerk, drawn by the card's own camera into a 1024 x 1024 picture. The card owns the picture until
// the next capture or its own end.
class UICookMenuCapture : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefab/Oskaburg/ui_cookmenu_capture";
    static constexpr const char* kName = "ui_cookmenu_capture";
    static constexpr int kSize = 1024;

    void SetMenuInfo(const ExportCookMenu* menu);
    // Draws the card at the end of the frame into capture, then onComplete. Run it on the card itself.
    engine::FrameTask ScreenCapture(std::function<void()> onComplete);
    void CaptrueDestroy();

    const std::shared_ptr<engine::Texture>& Capture() const { return capture; }
    const ExportCookMenu* CookMenuData() const { return cookMenuData; }
    const ExportCookStore* CookStoreData() const { return cookStoreData; }

    void Awake() override;
    void OnDestroy() override { CaptrueDestroy(); }

private:
    engine::Ref<engine::UICamera> targetCamera;
    engine::Ref<engine::UILabel> ui_title;
    engine::Ref<engine::UILabel> ui_info;
    engine::Ref<engine::UITexture> ui_menu;
    engine::Ref<engine::UITexture> ui_clerk;
    std::shared_ptr<engine::Texture> capture;
    const ExportCookStore* cookStoreData = nullptr;
    const ExportCookMenu* cookMenuData = nullptr;
};
