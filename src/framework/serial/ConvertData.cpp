/*
 * Carries object graphs to bytes or Base64 text and back; the text functions add only the Base64
 * step to the byte functions.
 */
#include "framework/serial/ConvertData.h"

#include "framework/serial/CryptUtil.h"

std::optional<std::vector<uint8_t>> ConvertData::SaveGraphBytes(const nrbf::Graph& graph) {
    try {
        nrbf::GrowableBuffer buffer;
        if (!nrbf::Write(graph, buffer)) return std::nullopt;
        return buffer.WholeBuffer();
    } catch (...) {
        // An allocation failure while the buffer grows ends here too, with the same answer as a
        // refused graph.
        return std::nullopt;
    }
}

std::optional<nrbf::Graph> ConvertData::LoadGraphBytes(std::span<const uint8_t> bytes) {
    try {
        return nrbf::Read(bytes);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> ConvertData::SaveGraph(const nrbf::Graph& graph) {
    const auto bytes = SaveGraphBytes(graph);
    if (!bytes) return std::nullopt;
    return CryptUtil::Base64Encode(*bytes);
}

std::optional<nrbf::Graph> ConvertData::LoadGraph(std::string_view text) {
    // LoadGraphBytes catches its own exceptions; this block covers the decoding, which allocates.
    try {
        const auto bytes = CryptUtil::Base64Decode(text);
        if (!bytes) return std::nullopt;
        return LoadGraphBytes(*bytes);
    } catch (...) {
        return std::nullopt;
    }
}
