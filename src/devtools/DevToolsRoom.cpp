#include "devtools/DevToolsRoom.h"

void RegisterDevToolsRoom() {}
