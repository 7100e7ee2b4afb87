/*
 * Connects the names written in templates to the component classes that implement them, so that
 * building a template can create the right type. The toolkit's widgets are registered first, then
 * the framework's own components for pooling, cameras, popups, widgets and sound. It has to run
 * before a template that uses one of these names is built.
 */
#include "framework/core/FrameworkComponents.h"

#include "engine/objects/Template.h"
#include "engine/ui/UIComponents.h"
#include "framework/camera/CameraResolution.h"
#include "framework/camera/UICameraDrag.h"
#include "framework/camera/UICameraDraggable.h"
#include "framework/camera/UICameraOnCenter.h"
#include "framework/core/Dummy.h"
#include "framework/core/PooledObject.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/popups/UIPopupCommon.h"
#include "framework/popups/UIPopupCustomEvent.h"
#include "framework/popups/UIPopupNoads.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "framework/ui/UIFillScreen.h"
#include "framework/ui/UIFontLocale.h"
#include "framework/ui/UIGridVisible.h"
#include "framework/ui/UIListItem.h"
#include "framework/ui/UILocaleText.h"
#include "framework/ui/UITouchEffect.h"
#include "framework/ui/UIWidgetHelpers.h"

void RegisterFrameworkComponents() {
    // The framework's templates (popups, pooled objects) are built of the toolkit's widgets.
    engine::RegisterEngineUIComponents();
    // The string is the name templates use and the type argument is the class behind it. The two
    // are independent, so a class can be renamed in C++ as long as its string stays the same.
    engine::ComponentRegistry::Register<PooledObject>("PooledObject");
    engine::ComponentRegistry::Register<UIGridVisible>("UIGridVisible");
    engine::ComponentRegistry::Register<cUIScrollListBase>("cUIScrollListBase");
    engine::ComponentRegistry::Register<UICameraDraggable>("UICameraDraggable");
    engine::ComponentRegistry::Register<UICameraDrag>("UICameraDrag");
    // Under this name a template can supply cameraDraggable, pivot, springStrength and margin,
    // which the component takes in ReadFields.
    engine::ComponentRegistry::Register<UICameraOnCenter>("UICameraOnCenter");
    engine::ComponentRegistry::Register<CameraResolution>("CameraResolution");
    engine::ComponentRegistry::Register<UIFillScreen>("UIFillScreen");
    engine::ComponentRegistry::Register<UIPopupBase>("UIPopupBase");
    engine::ComponentRegistry::Register<UIPopupCommon>("UIPopupCommon");
    engine::ComponentRegistry::Register<UIPopupCustomEvent>("UIPopupCustomEvent");
    engine::ComponentRegistry::Register<UIPopupNoads>("UIPopupNoads");
    engine::ComponentRegistry::Register<UIButtonEvent>("UIButtonEvent");
    engine::ComponentRegistry::Register<ZQVButtonColor>("ZQVButtonColor");
    engine::ComponentRegistry::Register<UITouchEffect>("UITouchEffect");
    engine::ComponentRegistry::Register<UILocaleText>("UILocaleText");
    engine::ComponentRegistry::Register<UIFontLocale>("UIFontLocale");
    engine::ComponentRegistry::Register<UIWidgetAlpha>("UIWidgetAlpha");
    engine::ComponentRegistry::Register<UIWidgetRenderQ>("UIWidgetRenderQ");
    engine::ComponentRegistry::Register<SoundHelper>("SoundHelper");
    // Dummy has no behaviour, but a template that carries it as a marker still needs its name to
    // be known.
    engine::ComponentRegistry::Register<Dummy>("Dummy");
}
