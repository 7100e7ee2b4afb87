#include "framework/FrameworkComponents.h"

#include "engine/Template.h"
#include "framework/PooledObject.h"
#include "framework/UIPopupBase.h"
#include "framework/UIPopupCommon.h"

void RegisterFrameworkComponents() {
    engine::ComponentRegistry::Register<PooledObject>("PooledObject");
    engine::ComponentRegistry::Register<UIPopupBase>("UIPopupBase");
    engine::ComponentRegistry::Register<UIPopupCommon>("UIPopupCommon");
}
