#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/serial/JsonHelper.h"

namespace table_detail {
bool ReadRows(std::string_view path, const JsonSchema& schema, void* list, void (*resize)(void*, std::size_t),
              void* (*element)(void*, std::size_t));
bool ReadRowsText(std::string_view path, std::string_view text, const JsonSchema& schema, void* list,
                  void (*resize)(void*, std::size_t), void* (*element)(void*, std::size_t));
void LogTableError(std::string_view path, std::string_view reason);
}  // namespace table_detail

// The rows of the table at a resource path ("JsonData/ExportCookStore"), each starting from its constructor values,
// read straight from the text into the records. A missing or empty text, malformed JSON or a text that is not an
// array answers std::nullopt, after one error line in the log naming the path and the reason. A row that is not an
// object of the record's member types is left out, the others kept: one line names the path, how many rows were
// left out and why the first of them does not read.
template <JsonRecordType T>
std::optional<std::vector<T>> ReadTable(std::string_view path) {
    std::optional<std::vector<T>> rows(std::in_place);
    const auto resize = [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); };
    const auto element = [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; };
    if (!table_detail::ReadRows(path, JsonRecordAccess::Schema<T>(), &*rows, resize, element)) return std::nullopt;
    return rows;
}

// The same over a table's text; `path` names it in the log.
template <JsonRecordType T>
std::optional<std::vector<T>> ReadTableText(std::string_view path, std::string_view text) {
    std::optional<std::vector<T>> rows(std::in_place);
    const auto resize = [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); };
    const auto element = [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; };
    if (!table_detail::ReadRowsText(path, text, JsonRecordAccess::Schema<T>(), &*rows, resize, element))
        return std::nullopt;
    return rows;
}
