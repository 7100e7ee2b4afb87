/*
 * Ties the toolkit's component classes to the string names kept in ComponentRegistry, then calls
 * on the animation module to register its own. One call of the function does both, so it has to
 * run before a template that names these components is built.
 */
#include "engine/ui/UIComponents.h"

#include "engine/motion/Animation.h"
#include "engine/objects/Template.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UIButton.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/input/UITextInput.h"
#include "engine/ui/scrolling/SpringPanel.h"
#include "engine/ui/scrolling/SpringPosition.h"
#include "engine/ui/scrolling/UICenterOnChild.h"
#include "engine/ui/scrolling/UIGrid.h"
#include "engine/ui/scrolling/UIScrollBar.h"
#include "engine/ui/scrolling/UIScrollView.h"
#include "engine/ui/text/UILabel.h"
#include "engine/ui/text/UILabelSizeGroup.h"

namespace engine {

void RegisterEngineUIComponents() {
    // The string is what templates carry and the type argument is the C++ class, so renaming a
    // class must leave its string alone or existing templates no longer match.
    ComponentRegistry::Register<UIWidget>("UIWidget");
    ComponentRegistry::Register<UISprite>("UISprite");
    ComponentRegistry::Register<UILabel>("UILabel");
    ComponentRegistry::Register<UILabelSizeGroup>("UILabelSizeGroup");
    ComponentRegistry::Register<UITexture>("UITexture");
    ComponentRegistry::Register<UIPanel>("UIPanel");
    ComponentRegistry::Register<UIRoot>("UIRoot");
    ComponentRegistry::Register<UICamera>("UICamera");
    ComponentRegistry::Register<UICollider>("UICollider");
    ComponentRegistry::Register<UIButton>("UIButton");
    ComponentRegistry::Register<UITextInput>("UITextInput");
    ComponentRegistry::Register<UIScrollView>("UIScrollView");
    // UIDragScrollView has no include of its own name above; its declaration comes in through one
    // of the other headers.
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
