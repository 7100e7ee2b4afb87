#include "engine/ui/UIComponents.h"

#include "engine/Animation.h"
#include "engine/Template.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void RegisterEngineUIComponents() {
    ComponentRegistry::Register<UIWidget>("UIWidget");
    ComponentRegistry::Register<UISprite>("UISprite");
    ComponentRegistry::Register<UILabel>("UILabel");
    ComponentRegistry::Register<UITexture>("UITexture");
    ComponentRegistry::Register<UIPanel>("UIPanel");
    ComponentRegistry::Register<UIRoot>("UIRoot");
    ComponentRegistry::Register<UICamera>("UICamera");
    ComponentRegistry::Register<UICollider>("UICollider");
    ComponentRegistry::Register<UIButton>("UIButton");
    ComponentRegistry::Register<UIScrollView>("UIScrollView");
    ComponentRegistry::Register<UIDragScrollView>("UIDragScrollView");
    ComponentRegistry::Register<UIScrollBar>("UIScrollBar");
    ComponentRegistry::Register<UIGrid>("UIGrid");
    ComponentRegistry::Register<UICenterOnChild>("UICenterOnChild");
    ComponentRegistry::Register<SpringPanel>("SpringPanel");
    ComponentRegistry::Register<SpringPosition>("SpringPosition");
    // Interface templates animate their widgets and burst particles over them.
    RegisterEngineAnimationComponents();
}

}  // namespace engine
