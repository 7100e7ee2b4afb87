#pragma once
#include <functional>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"

namespace engine {

class UIScrollView;

// Centres the scroll view on the child of this object nearest to the middle of the view: when a drag is released
// (the scroll view asks it instead of springing back into its bounds), when it is enabled, and on request. The
// pick looks ahead by the way the released momentum would still have carried the content, so a flick lands
// further on. onCenter hears of the child as the centring begins, onFinished when the spring has arrived.
class UICenterOnChild : public Component {
public:
    float springStrength = 8;
    std::function<void(GameObject*)> onCenter;
    std::function<void()> onFinished;

    GameObject* centeredObject() const { return _centered.Get(); }
    UIScrollView* scrollView() const { return _scrollView.Get(); }

    // Centres on the active child nearest the view's middle (the first of equals); nothing without a scroll view,
    // a panel or an active child.
    void Recenter();
    // Springs the scroll view so that target sits in the middle of the view, along the axes it can move.
    void CenterOn(Transform* target);

    // Template field: springStrength.
    void ReadFields(const Fields& fields) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool FindScrollView();
    void CenterOn(Transform* target, Vector3 panelCenter);

    Ref<UIScrollView> _scrollView;
    Ref<GameObject> _centered;
};

}  // namespace engine
