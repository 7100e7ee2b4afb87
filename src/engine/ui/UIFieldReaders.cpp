/*
 * Reads a fixed array of four numbers out of a template's JSON, all or nothing.
 */
#include "engine/ui/UIFieldReaders.h"

#include "engine/objects/FieldsImpl.h"

namespace engine::detail {

std::optional<std::array<float, 4>> ReadFloat4(const Fields& fields, std::string_view key) {
    if (!fields.impl() || !fields.impl()->json.is_object()) return std::nullopt;
    auto& j = fields.impl()->json;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 4) return std::nullopt;
    std::array<float, 4> out{};
    for (size_t i = 0; i < 4; ++i) {
        // One entry of another type drops the whole array: [1, 2, "a", 4] gives nullopt.
        if (!(*it)[i].is_number()) return std::nullopt;
        out[i] = (*it)[i].get<float>();
    }
    return out;
}

}  // namespace engine::detail
