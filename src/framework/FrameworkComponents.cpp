#include "framework/FrameworkComponents.h"

#include "engine/Template.h"
#include "framework/PooledObject.h"

void RegisterFrameworkComponents() {
    engine::ComponentRegistry::Register<PooledObject>("PooledObject");
}
