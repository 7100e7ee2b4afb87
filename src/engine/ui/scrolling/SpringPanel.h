#pragma once
#include <functional>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"

namespace engine {

class UIPanel;
class UIScrollView;

// Springs a clipping panel's object to a local position while its clip offset moves the other way, so the
// content slides under a region that stays on screen. It switches itself off when it arrives (within 0.1 units)
// and then calls onFinished. Runs on real time, so paused games still scroll.
class SpringPanel : public Component {
public:
    Vector3 target;
    float strength = 10;
    std::function<void()> onFinished;

    // Starts (or redirects) the spring of the panel on go, adding the component when it has none. The previous
    // onFinished is dropped.
    static SpringPanel* Begin(GameObject& go, Vector3 pos, float strength);

    // The centring step: waits frame by frame until the panel is within 100 units of pos along x, coming from
    // the side it starts on, then has the centre-on-child component recentre on the nearest child. A running
    // step is replaced.
    void OnCenterCheck(GameObject* child, Vector3 pos);
    bool isCenterChecking() const { return _centerCheck.IsRunning(); }

    void Awake() override;
    void Update() override;

private:
    FrameTask CenterCheck(Vector3 start, Vector3 end);
    void MoveBy(Vector3 offset);

    Ref<UIPanel> _panel;
    Ref<UIScrollView> _scrollView;
    Ref<GameObject> _centerChild;
    Vector3 _centerStart;
    Vector3 _centerEnd;
    TaskHandle _centerCheck;
};

}  // namespace engine
