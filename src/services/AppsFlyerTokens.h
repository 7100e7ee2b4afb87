#pragma once
#include <span>
#include <string_view>

#include "data/app/AttributionEvents.h"

namespace attribution_tokens {

// One attribution event: its member, the member's name and the event name sent.
struct Row {
    APPSFLYER_EVENT event;
    std::string_view member;
    std::string_view token;
};

// Every row, in the order of the members' values.
std::span<const Row> Rows();

}  // namespace attribution_tokens
