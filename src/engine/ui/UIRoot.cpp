/*
 * Fits a design-sized interface to the real screen and keeps the list of enabled roots. FitFor
 * does the arithmetic from plain numbers, fit() feeds it the present screen size, and UpdateScale
 * turns the result into the object's scale. Nothing of the fit is stored, so a resized window
 * shows at the next call.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Holds plain pointers without owning them, so a root has to leave the list before it dies.
std::vector<UIRoot*>& Roots() {
    static std::vector<UIRoot*> roots;
    return roots;
}
}  // namespace

// With the 640 x 1136 design, a 2272 x 1136 screen gets a 640 wide column starting at x 816 and an
// adjustment of 1. A 320 x 640 screen is used whole, with activeHeight 1280 and an adjustment of
// 2. Sizes below 1 count as 1, which keeps the divisions defined.
UIScreenFit UIRoot::FitFor(Vector2 screen, int designWidth, int designHeight) {
    UIScreenFit fit;
    float designW = float(std::max(designWidth, 1)), designH = float(std::max(designHeight, 1));
    float screenW = std::max(screen.x, 1.f), screenH = std::max(screen.y, 1.f);
    float designAspect = designW / designH, screenAspect = screenW / screenH;
    if (screenAspect > designAspect) {
        // Wider than the design: the design height fills the screen height, in a centred column.
        float ratio = designAspect / screenAspect;
        fit.viewport = {screenW * (1 - ratio) / 2, 0, screenW * ratio, screenH};
        fit.activeHeight = designH;
    } else {
        fit.viewport = {0, 0, screenW, screenH};
        fit.activeHeight = designW / screenAspect;
    }
    fit.pixelSizeAdjustment = fit.activeHeight / fit.viewport.height;
    fit.visibleSize = {fit.viewport.width * fit.pixelSizeAdjustment, fit.activeHeight};
    return fit;
}

void UIRoot::SetDesignSize(int width, int height) {
    _manualWidth = std::max(width, 1);
    _manualHeight = std::max(height, 1);
    UpdateScale();
}

UIScreenFit UIRoot::fit() const {
    return FitFor(UISystem::ScreenSize(), _manualWidth, _manualHeight);
}

float UIRoot::GetPixelSizeAdjustment(const GameObject& go) {
    auto* root = const_cast<GameObject&>(go).GetComponentInParent<UIRoot>();
    return root ? root->pixelSizeAdjustment() : 1.f;
}

void UIRoot::UpdateScale() {
    float s = 2.f / fit().activeHeight;
    transform().SetLocalScale({s, s, s});
}

const std::vector<UIRoot*>& UIRoot::list() {
    return Roots();
}

UIRoot* UIRoot::First() {
    return Roots().empty() ? nullptr : Roots().front();
}

// Stores the size without rescaling; the next UpdateScale, as from Awake or OnEnable, applies it.
void UIRoot::ReadFields(const Fields& fields) {
    _manualWidth = std::max(fields.Int("manualWidth").value_or(_manualWidth), 1);
    _manualHeight = std::max(fields.Int("manualHeight").value_or(_manualHeight), 1);
}

void UIRoot::Awake() {
    UISystem::Ensure();
    UpdateScale();
}

void UIRoot::OnEnable() {
    // The search keeps a root from being listed twice. One that is switched off and on again goes
    // to the back, which can change First().
    if (std::find(Roots().begin(), Roots().end(), this) == Roots().end()) Roots().push_back(this);
    UpdateScale();
}

void UIRoot::OnDisable() {
    std::erase(Roots(), this);
}

// Erasing a root that OnDisable already removed does nothing.
void UIRoot::OnDestroy() {
    std::erase(Roots(), this);
}

}  // namespace engine
