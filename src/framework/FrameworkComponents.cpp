/*
 * Ties component names to the framework's classes in the engine's component registry, after the
 * toolkit's own widgets have been registered. It has to run before a template that uses one of
 * these names is built.
 */
#include "framework/FrameworkComponents.h"

#include "engine/Template.h"
#include "engine/ui/UIComponents.h"
#include "framework/CameraResolution.h"
#include "framework/PooledObject.h"
#include "framework/UICameraDrag.h"
#include "framework/UICameraDraggable.h"
#include "framework/UICameraOnCenter.h"
#include "framework/UIGridVisible.h"
#include "framework/UIListItem.h"
#include "framework/UIFillScreen.h"
#include "framework/UIPopupBase.h"
#include "framework/UIPopupCommon.h"
#include "framework/UIPopupCustomEvent.h"
#include "framework/UIButtonEvent.h"
#include "framework/UIFontLocale.h"
#include "framework/UILocaleText.h"
#include "framework/UITouchEffect.h"
#include "framework/UIWidgetHelpers.h"

void RegisterFrameworkComponents() {
    // The framework's templates (popups, pooled objects) are built of the toolkit's widgets.
    engine::RegisterEngineUIComponents();
    // The string is the lookup key and here equals the class name. The compiler checks only the
    // type, so a misspelled string still builds; when a class is renamed, the string and the
    // templates that use it have to change together.
    engine::ComponentRegistry::Register<PooledObject>("PooledObject");
    engine::ComponentRegistry::Register<UIGridVisible>("UIGridVisible");
    engine::ComponentRegistry::Register<cUIScrollListBase>("cUIScrollListBase");
    engine::ComponentRegistry::Register<UICameraDraggable>("UICameraDraggable");
    engine::ComponentRegistry::Register<UICameraDrag>("UICameraDrag");
    engine::ComponentRegistry::Register<UICameraOnCenter>("UICameraOnCenter");
    engine::ComponentRegistry::Register<CameraResolution>("CameraResolution");
    engine::ComponentRegistry::Register<UIFillScreen>("UIFillScreen");
    // The base popup and the classes derived from it have separate entries, as each name stands
    // for one concrete type.
    engine::ComponentRegistry::Register<UIPopupBase>("UIPopupBase");
    engine::ComponentRegistry::Register<UIPopupCommon>("UIPopupCommon");
    engine::ComponentRegistry::Register<UIPopupCustomEvent>("UIPopupCustomEvent");
    engine::ComponentRegistry::Register<UIButtonEvent>("UIButtonEvent");
    engine::ComponentRegistry::Register<ZQVButtonColor>("ZQVButtonColor");
    engine::ComponentRegistry::Register<UITouchEffect>("UITouchEffect");
    engine::ComponentRegistry::Register<UILocaleText>("UILocaleText");
    engine::ComponentRegistry::Register<UIFontLocale>("UIFontLocale");
    engine::ComponentRegistry::Register<UIWidgetAlpha>("UIWidgetAlpha");
}
