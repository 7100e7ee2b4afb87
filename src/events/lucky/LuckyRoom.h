#pragma once

// The lucky games' popups and their opener (PopupOpeners::Lucky: the roulette and the lucky cards), registered once
// at start-up by the events room.
void RegisterLuckyRoom();
