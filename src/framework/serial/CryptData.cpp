/*
 * Puts a header before AES output and tells encrypted data from plain by it.
 */
#include "framework/serial/CryptData.h"

#include <algorithm>

#include "framework/serial/CryptUtil.h"

bool CryptData::HasHeader(std::span<const uint8_t> data) {
    // The size test comes first because std::equal reads nine bytes of data without checking its
    // end.
    return data.size() > Header.size() && std::equal(Header.begin(), Header.end(), data.begin());
}

std::optional<std::vector<uint8_t>> CryptData::Encrypt(std::span<const uint8_t> plain, std::string_view key) {
    auto cipher = CryptUtil::AesEncrypt(plain, key);
    if (!cipher) return std::nullopt;
    // Five plain bytes become 25: nine of header and one padded block of 16.
    std::vector<uint8_t> out(Header.begin(), Header.end());
    out.insert(out.end(), cipher->begin(), cipher->end());
    return out;
}

std::optional<std::vector<uint8_t>> CryptData::Decrypt(std::span<const uint8_t> data, std::string_view key) {
    if (!HasHeader(data)) return std::vector<uint8_t>(data.begin(), data.end());
    return CryptUtil::AesDecrypt(data.subspan(Header.size()), key);
}
