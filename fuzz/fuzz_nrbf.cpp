// Hostile bytes through the stream reader and the suspended-match mapping, and hostile text through LoadData:
// nothing may crash, read out of bounds or allocate without bound, and whatever is accepted must write back
// into a stream that reads again and writes back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "data/saves/GameSaveData.h"
#include "framework/serial/ConvertData.h"
#include "framework/serial/Nrbf.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

void CheckStream(std::span<const uint8_t> bytes) {
    const auto graph = nrbf::Read(bytes);
    if (!graph) return;
    nrbf::GrowableBuffer first;
    Require(nrbf::Write(*graph, first));
    const auto again = nrbf::Read(first.Data());
    Require(again.has_value());
    nrbf::GrowableBuffer second;
    Require(nrbf::Write(*again, second));
    Require(std::ranges::equal(first.Data(), second.Data()));

    const auto record = GameSaveData::FromNrbf(*graph);
    if (!record) return;
    const auto text = ConvertData::SaveData(*record);
    Require(text.has_value());
    const auto back = ConvertData::LoadData<GameSaveData>(*text);
    Require(back.has_value());
    Require(ConvertData::SaveData(*back) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckStream(std::span(data, size));
    (void)ConvertData::LoadData<GameSaveData>(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
