#pragma once
// The JSON behind Fields; for the engine's own .cpp files only.
#include <nlohmann/json.hpp>

#include "engine/Fields.h"

namespace engine {
struct Fields::Impl {
    nlohmann::json json;
};
}  // namespace engine
