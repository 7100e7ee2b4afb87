#pragma once

// Plugs the services into the seams of the rooms below them (AppServices): the sign-in state, the analytics
// start-up flag and the share manager. Called once at start-up, by the game and by the tests' launch.
void RegisterServicesRoom();
