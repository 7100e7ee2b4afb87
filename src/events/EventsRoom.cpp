#include "events/EventsRoom.h"

void RegisterEventsRoom() {}
