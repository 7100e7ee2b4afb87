#pragma once
#include <functional>
#include <memory>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"

namespace engine {
class Texture;
class Transform;
class UICamera;
class UILabel;
class UISprite;
}  // namespace engine
struct ExportCookGuest;

// The guest book's share card ("Prefab/Common/ui_guest_capture"): one guest large with its name and description,
// or its silhouette while not yet collected, drawn by the card's own camera into a 1024 x 1024 picture. The card
// owns the picture until the next capture or its own end.
class UIGuestCapture : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefab/Common/ui_guest_capture";
    static constexpr int kSize = 1024;

    void SetGuestInfo(const ExportCookGuest* row);
    // Draws the card at the end of the frame into capture, then onComplete.
    engine::FrameTask ScreenCapture(std::function<void()> onComplete);
    void CaptrueDestroy();

    const std::shared_ptr<engine::Texture>& Capture() const { return capture; }
    const ExportCookGuest* CookGuestData() const { return cookGuestData; }
    engine::GameObject* Figure() const;
    bool HiddenShown() const;

    void Awake() override;
    void OnDestroy() override { CaptrueDestroy(); }

private:
    const ExportCookGuest* cookGuestData = nullptr;
    engine::Ref<engine::UICamera> targetCamera;
    engine::Ref<engine::UILabel> ui_title;
    engine::Ref<engine::UILabel> ui_info;
    engine::Ref<engine::UISprite> ui_hidden;
    engine::Transform* transGuest = nullptr;
    std::shared_ptr<engine::Texture> capture;
};
