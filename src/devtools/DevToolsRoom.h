#pragma once

namespace engine {
class GameObject;
}

// Registers this room's components, popups and typed openers; called once at start-up, before the first scene.
// With the developer switch ("devtools.enabled") on, also attaches the tools.
void RegisterDevToolsRoom();

// With the developer switch on, the persistent object carrying the frame-rate display, the camera effect and the
// test bench (made once); null with the switch off.
engine::GameObject* AttachDeveloperTools();
