#include "framework/serial/ConvertData.h"

#include "framework/serial/CryptUtil.h"

std::optional<std::string> ConvertData::SaveGraph(const nrbf::Graph& graph) {
    try {
        nrbf::GrowableBuffer buffer;
        if (!nrbf::Write(graph, buffer)) return std::nullopt;
        return CryptUtil::Base64Encode(buffer.WholeBuffer());
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<nrbf::Graph> ConvertData::LoadGraph(std::string_view text) {
    try {
        const auto bytes = CryptUtil::Base64Decode(text);
        if (!bytes) return std::nullopt;
        return nrbf::Read(*bytes);
    } catch (...) {
        return std::nullopt;
    }
}
