#pragma once
// The JSON behind Fields; for the engine's own .cpp files only.
#include <nlohmann/json.hpp>

#include "engine/objects/Fields.h"

namespace engine {
struct Fields::Impl {
    nlohmann::json json;
    // What one component class derived from the fields (Fields::Derived), shared by every instance.
    mutable const void* derivedKind = nullptr;
    mutable std::shared_ptr<const void> derived;
};
}  // namespace engine
