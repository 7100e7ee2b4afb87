// Hostile text and bytes through the decoders and the cipher: nothing may crash or read out of bounds, and
// what decodes must survive a round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "framework/serial/CryptUtil.h"

namespace {

// Fuzzing keys only, not the game's.
constexpr std::string_view kKey16 = "fuzz-key-16chars";
constexpr std::string_view kKey32 = "fuzz-key-thirty-two-characters!!";

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto decoded = CryptUtil::Base64Decode(text)) {
        Require(CryptUtil::Base64Decode(CryptUtil::Base64Encode(*decoded)) == decoded);
    }
    (void)CryptUtil::Base64Decoding(text);

    for (std::string_view key : {kKey16, kKey32}) {
        (void)CryptUtil::AesDecryptBase64(text, key);
        (void)CryptUtil::AesDecrypt(bytes, key);
        const auto cipher = CryptUtil::AesEncrypt(bytes, key);
        Require(cipher && CryptUtil::AesDecrypt(*cipher, key) == std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    return 0;
}
