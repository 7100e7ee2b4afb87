/*
 * Makes the developer components known by name and, with the "devtools.enabled" setting on, puts
 * them together on one object that outlives scene changes. Registration does not depend on the
 * setting; only the object does.
 */
#include "devtools/DevToolsRoom.h"

#include "devtools/FPSDisplay.h"
#include "devtools/TestArdovinScript.h"
#include "devtools/TestCameraEffect.h"
#include "devtools/TestCapture.h"
#include "devtools/TestVideoButton.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "engine/system/Settings.h"

void RegisterDevToolsRoom() {
    engine::ComponentRegistry::Register<devtools::FPSDisplay>("FPSDisplay");
    engine::ComponentRegistry::Register<devtools::TestCameraEffect>("TestCameraEffect");
    engine::ComponentRegistry::Register<devtools::TestArdovinScript>("TestArdovinScript");
    engine::ComponentRegistry::Register<devtools::TestCapture>("TestCapture");
    engine::ComponentRegistry::Register<devtools::TestVideoButton>("TestVideoButton");
    // The result can be ignored: null just means that there are no tools in this run.
    AttachDeveloperTools();
}

engine::GameObject* AttachDeveloperTools() {
    // The player's game never carries the tools: only the developer switch adds them.
    if (!engine::Settings::GetBool("devtools.enabled", false) || !engine::World::Exists()) return nullptr;
    // Looking the object up by name makes repeated calls return the same one instead of stacking a
    // second set of displays.
    if (engine::GameObject* existing = engine::GameObject::Find("DeveloperTools")) return existing;
    engine::GameObject* tools = engine::GameObject::Create("DeveloperTools");
    // Without this the tools would go away with the scene they were made in.
    engine::GameObject::DontDestroyOnLoad(tools);
    tools->AddComponent<devtools::FPSDisplay>();
    tools->AddComponent<devtools::TestCameraEffect>();
    tools->AddComponent<devtools::TestArdovinScript>();
    tools->AddComponent<devtools::TestCapture>();
    tools->AddComponent<devtools::TestVideoButton>();
    return tools;
}
