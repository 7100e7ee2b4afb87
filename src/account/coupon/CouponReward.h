#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "account/server/ApiRecords.h"
#include "data/remote/CRecieveItem.h"

// The coupon's rules, apart from its popup.
namespace coupon {

// The code as it is shown and sent: ASCII letters in capitals, everything else as typed. The interface language's
// case rules play no part, so an "i" typed under Turkish still becomes "I" and the server sees one spelling.
std::string NormaliseCode(std::string_view typed);
// The grants of a reply's list, in list order: types 0 to 5 (coins, stars, undo, hint, shuffle, magic) add up
// (stopping at the ends of int), any other type is skipped.
CRecieveItem Gather(const ApiCouponRewardNotify& notify);
// Credits the gathered grants to the running player and saves the record once, whatever the grants were.
void Credit(const CRecieveItem& item);
// The text key of a failed reply: 1005 "couponinvalid", 2003 "couponalready", else the formatted "couponfail".
std::string FailureText(int code);

}  // namespace coupon
