#include "events/EventsRoom.h"

#include "events/lucky/LuckyRoom.h"

void RegisterEventsRoom() {
    RegisterLuckyRoom();
}
