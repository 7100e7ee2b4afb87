#pragma once
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

namespace engine {
class UISprite;
class UIWidget;
class UICollider;
}  // namespace engine
struct ExportCookStore;

// The ribbon plate of a floor: hidden until the store's ribbon challenge opens, then one ribbon per level, lit up to
// the level the player has reached.
class UICookRibbon : public engine::Component {
public:
    void Init();
    void SetCookStoreData(ExportCookStore* store);
    void RefreshUI(bool is_ani);
    void OnClickRibbonBox();
    bool IsUIPlateOpen() const { return _isUIPlateOpen; }
    int UIRibbonLevel() const { return _uiRibbonLevel; }
    int Width() const;
    int Height() const;
    engine::Transform* transCache() const { return _transCache; }

    void Awake() override;

private:
    engine::Transform* _transCache = nullptr;
    std::vector<engine::Ref<engine::UISprite>> iconRibbonList;
    engine::Ref<engine::UIWidget> ui_widget;
    ExportCookStore* cookStoreData = nullptr;
    bool _isUIPlateOpen = false;
    int _uiRibbonLevel = 0;
    bool _bound = false;
};
