#pragma once

class StageManager;

// The lobby room's template types: the overlay, the streak gauge and the match popups; and the push gifts' popup.
void RegisterLobbyComponents();
// Gives the match controller the overlay, the streak gauge and the lobby queue of the main scene.
void WireLobby(StageManager& stage);
