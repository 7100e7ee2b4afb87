#pragma once

// Connects the sound manager to the player's state: AppManager's user volumes (the ISoundVolume service) reach
// SoundManager, and the sound manager reads the lobby playlist and the theme from AppManager. Called once at
// start-up, before AppManager loads the user info; again after AppServices::Reset.
void InstallSoundServices();
