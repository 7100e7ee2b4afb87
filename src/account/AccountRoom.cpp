#include "account/AccountRoom.h"

void RegisterAccountRoom() {}
