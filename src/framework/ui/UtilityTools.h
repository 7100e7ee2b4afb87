#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "engine/ui/input/UIDragMath.h"

namespace engine {
class Transform;
class UICamera;
class UIScrollView;
struct Texture;
}  // namespace engine

// Helpers of the interface screens: centring a scroll view on a child, clearing children, pictures of what a
// camera sees, and small index and overlap sums.
struct UtilityTools {
    using CaptureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

    // From the middle of the scroll view's panel to target, in the scroll view's own space (zero when either is
    // missing).
    static engine::Vector3 ScrollCenterOffset(engine::UIScrollView* scrollView, engine::Transform* target);
    // Moves the scroll view so that target sits in the middle of its panel, along the axes it can move.
    static void ScrollOnCenter(engine::UIScrollView* scrollView, engine::Transform* target);
    static void ScrollOnCenterSpring(engine::UIScrollView* scrollView, engine::Transform* target, float strength);

    // Destroys every child, the last first.
    static void DestroyChild(engine::Transform* trans);

    // A frame task: at the end of the frame the camera draws its layers into a new picture of the target size
    // (opaque, black where nothing is drawn), which onComplete receives and then owns. A switched-off camera
    // draws for the picture all the same; one on an inactive object draws nothing. The list form draws the
    // cameras in order onto the same picture.
    static engine::FrameTask ScreenCaptureCamera(engine::UICamera* camera, int targetWidth, int targetHeight,
                                                 CaptureCallback onComplete);
    static engine::FrameTask ScreenCaptureCamera(std::vector<engine::UICamera*> cameras, int targetWidth,
                                                 int targetHeight, CaptureCallback onComplete);
    // The drawing itself, at once (the tasks above call it at the end of the frame).
    static std::shared_ptr<engine::Texture> RenderCameras(const std::vector<engine::Ref<engine::UICamera>>& cameras,
                                                          int targetWidth, int targetHeight);
    // What one camera sees, drawn over the picture (a switched-off camera draws all the same), so that passes of
    // one camera with different layers and places make one picture.
    static void RenderCameraOnto(engine::Texture& picture, engine::UICamera& camera);

    // index wrapped into 0 .. maxCount - 1 (negative indexes count from the end); 0 when maxCount is not positive.
    static int GetLoopIndex(int index, int maxCount);
    // Overlap on x and on y (touching edges count).
    static bool RectContains(engine::Rect rect1, engine::Rect rect2);
    static bool BoundsContains(const engine::UIBounds& bounds1, const engine::UIBounds& bounds2);

private:
    static engine::FrameTask CaptureAtEndOfFrame(std::vector<engine::Ref<engine::UICamera>> cameras, int targetWidth,
                                                 int targetHeight, CaptureCallback onComplete);
};
