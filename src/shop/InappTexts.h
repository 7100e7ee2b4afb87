#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "data/tables/ProductKinds.h"

// The game text of a key (the key itself before the texts are loaded).
std::string InappText(std::string_view key);
// A tweened OK box titled "notice"; its OK closes it, then runs onClose (when given).
void ShowNotice(const std::string& text, std::function<void()> onClose = nullptr);
// A grant's count from a table or the store, kept to what a purchase can sensibly give (0 .. 100000).
int InappBoundedCount(long long count);
// The product table's count of a kind; 0 without a row.
int InappTableCount(PURCHASE_KIND kind);
