#pragma once
#include "match/result/ResultRecord.h"

namespace test {

// The inputs of a cleared match of coin base coins, played past the time bonus, with a next restaurant.
inline ResultInputs Base(int coin) {
    ResultInputs in;
    in.baseCoin = coin;
    in.gameTime = 400;  // past the time bonus
    in.nextRestaurant = true;
    return in;
}

}  // namespace test
