#pragma once
#include <initializer_list>
#include <string_view>

#include "engine/objects/Fields.h"

namespace engine::detail {

// An enum field of a template, given by its number or by its name (names in the order of the numbers from 0);
// the fallback for an absent, unknown or out-of-range value.
template <class E>
E ReadEnum(const Fields& fields, std::string_view key, std::initializer_list<std::string_view> names, E fallback) {
    if (auto n = fields.Int(key); n && *n >= 0 && *n < int(names.size())) return E(*n);
    if (auto s = fields.String(key)) {
        int i = 0;
        for (auto name : names) {
            if (name == *s) return E(i);
            ++i;
        }
    }
    return fallback;
}

}  // namespace engine::detail
