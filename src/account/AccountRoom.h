#pragma once

// Registers this room's components, popups and typed openers; called once at start-up, before the first scene.
void RegisterAccountRoom();
