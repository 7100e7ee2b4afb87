#pragma once
#include <string_view>

#include "cards/CardEngineSeams.h"

namespace bear {

// The icon of an item the bear carries.
constexpr std::string_view IconOf(ITEM_KIND kind) {
    switch (kind) {
        case ITEM_KIND::UNDO:
            return "dailyundo";
        case ITEM_KIND::SHUFFLE:
            return "dailyshuffle";
        case ITEM_KIND::MAGIC:
            return "dailymagic";
        default:
            return "dailyhint";
    }
}

}  // namespace bear
