#include "shop/ShopRoom.h"

void RegisterShopRoom() {}
