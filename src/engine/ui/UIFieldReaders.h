#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "engine/Fields.h"

namespace engine::detail {

// [a, b, c, d] of numbers; nullopt when absent or mistyped.
std::optional<std::array<float, 4>> ReadFloat4(const Fields& fields, std::string_view key);

}  // namespace engine::detail
