// Hostile text through the table reader, which walks the text straight into the records: nothing may crash, and
// it must keep exactly the rows the JSON reader (a tree of the whole text, then the record's fields) keeps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataManager.h"
#include "data/tables/TableReader.h"
#include "engine/system/Log.h"
#include "framework/serial/JsonRecord.h"

namespace {

template <class T>
std::optional<std::string> ThroughTheJsonReader(std::string_view text) {
    const auto json = JsonRecord::Parse(text);
    if (!json || !json->is_array()) return std::nullopt;
    std::vector<T> rows;
    for (const JsonValue& element : *json) {
        if (!element.is_object()) continue;
        if (auto row = JsonRecord::FromJson<T>(element)) rows.push_back(std::move(*row));
    }
    return JsonRecord::Dump(JsonRecord::ToJson(rows));
}

template <class T>
void CheckSame(std::string_view text) {
    const auto rows = ReadTableText<T>("fuzz", text);
    // The JSON reader ends the text at a NUL byte; the table reader refuses a text that holds one anywhere.
    if (text.find('\0') != std::string_view::npos) {
        if (rows) std::abort();
        return;
    }
    std::optional<std::string> read;
    if (rows) read = JsonRecord::Dump(JsonRecord::ToJson(*rows));
    if (read != ThroughTheJsonReader<T>(text)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Ints, floats and strings; lists of ints; lists of strings; an enum.
    CheckSame<ExportIAB>(text);
    CheckSame<ExportDailyMission>(text);
    CheckSame<ExportGameText>(text);
    CheckSame<ExportCookGuestTalk>(text);
    return 0;
}
