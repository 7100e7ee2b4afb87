#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/objects/Fields.h"

namespace engine::detail {

// [a, b, c, d] of numbers; nullopt when absent or mistyped.
std::optional<std::array<float, 4>> ReadFloat4(const Fields& fields, std::string_view key);

// An enum field of a template given by name, looked up in a table of names and values; the fallback for an absent
// or unknown name.
template <class E, size_t N>
E ParseEnum(const std::optional<std::string>& name, const std::pair<std::string_view, E> (&table)[N], E fallback) {
    if (!name) return fallback;
    for (auto& [text, value] : table)
        if (text == *name) return value;
    return fallback;
}

}  // namespace engine::detail
