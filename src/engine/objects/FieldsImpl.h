#pragma once
// The JSON behind Fields; for the engine's own .cpp files only.
#include <nlohmann/json.hpp>

#include "engine/objects/Fields.h"

namespace engine {
struct Fields::Impl {
    nlohmann::json json;
};
}  // namespace engine
