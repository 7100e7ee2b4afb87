#include "data/tables/TableReader.h"

#include <string>

#include "engine/Log.h"
#include "framework/core/ResourceHelper.h"
#include "framework/serial/JsonRecord.h"

namespace table_detail {

namespace {

// Why a row does not read: the first member whose value has the wrong type.
std::string RowFault(const JsonValue& row, std::size_t index, const JsonSchema& schema, void* record) {
    const std::string where = "row " + std::to_string(index);
    if (!row.is_object()) return where + " is not an object";
    for (const auto& [key, value] : row.items()) {
        const JsonField* field = schema.Find(key);
        if (!field || !field->read || value.is_null()) continue;
        if (!field->read(value, record)) return where + ": \"" + key + "\" has the wrong type for " + schema.TypeName();
    }
    return where + " does not read as " + std::string(schema.TypeName());
}

}  // namespace

void LogTableError(std::string_view path, std::string_view reason) {
    engine::Log::Error(std::string(path) + ": " + std::string(reason) + "; the table stays empty");
}

bool ReadRows(std::string_view path, const JsonSchema& schema, void* list, void (*resize)(void*, std::size_t),
              void* (*element)(void*, std::size_t)) {
    const std::optional<std::string> text = ResourceHelper::LoadAssetText(path);
    // Each table is read once per run; its text need not stay in the resource cache beside the records.
    ResourceHelper::UnLoadObject(path);
    if (!text) {
        LogTableError(path, "missing");
        return false;
    }
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        LogTableError(path, "empty");
        return false;
    }
    const std::optional<JsonValue> json = JsonRecord::Parse(*text);
    if (!json) {
        LogTableError(path, "malformed JSON");
        return false;
    }
    if (!json->is_array()) {
        LogTableError(path, "not a JSON array");
        return false;
    }
    const auto& rows = json->get_ref<const JsonValue::array_t&>();
    resize(list, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        void* record = element(list, i);
        if (!rows[i].is_object() || !schema.Read(rows[i], record)) {
            LogTableError(path, RowFault(rows[i], i, schema, record));
            resize(list, 0);
            return false;
        }
    }
    return true;
}

}  // namespace table_detail
