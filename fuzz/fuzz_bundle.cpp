// Hostile bytes through the bundle reader and the encrypted asset form: nothing may crash or read out of bounds;
// a bundle that reads must answer for every name it lists, and a sealed form must open back to what was sealed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "engine/system/Log.h"
#include "framework/bundles/AssetBundle.h"
#include "framework/serial/CryptData.h"

namespace {

// A fuzzing key only, not the game's. The seed corpus is sealed with it.
constexpr std::string_view kKey = "fuzz-key-thirty-two-characters!!";

void Require(bool ok) {
    if (!ok) std::abort();
}

void ReadBundle(std::vector<uint8_t> bytes) {
    const size_t size = bytes.size();
    auto bundle = AssetBundle::LoadFromMemory(std::move(bytes));
    if (!bundle) return;
    size_t textBytes = 0;
    for (const auto& name : bundle->GetAllAssetNames()) {
        Require(AssetBundle::IsValidAssetName(name) && bundle->Contains(name));
        auto asset = bundle->LoadAsset(name);
        if (!asset) continue;
        Require(asset->name == name);
        if (asset->text) textBytes += asset->text->text.size();
    }
    Require(textBytes <= size);
    (void)bundle->mainAsset();
    bundle->Unload();
    Require(bundle->GetAllAssetNames().empty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    ReadBundle({bytes.begin(), bytes.end()});

    const auto opened = CryptData::Decrypt(bytes, kKey);
    if (!CryptData::HasHeader(bytes))
        Require(opened && std::equal(opened->begin(), opened->end(), bytes.begin(), bytes.end()));
    if (opened && CryptData::HasHeader(bytes)) ReadBundle(*opened);

    const auto sealed = CryptData::Encrypt(bytes, kKey);
    Require(sealed && CryptData::HasHeader(*sealed));
    const auto back = CryptData::Decrypt(*sealed, kKey);
    Require(back && std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()));
    return 0;
}
