#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The encrypted asset form: the nine ASCII bytes "CryptData", then AES in CBC mode with PKCS#7 padding and an
// all-zero IV over the plain content (CryptUtil's cipher; a 32-byte key makes it AES-256).
//
// Plain and encrypted data may be mixed: data that does not carry the header, or carries nothing after it, passes
// through Decrypt unchanged. Headed data that does not decrypt (a wrong key, a cut or damaged body) answers
// std::nullopt. CBC has no integrity check, so a decrypted body is still untrusted input.
class CryptData {
public:
    static constexpr std::string_view Header = "CryptData";

    // True when the data is longer than the header and begins with it.
    static bool HasHeader(std::span<const uint8_t> data);

    // std::nullopt only when the key is not a valid AES key.
    static std::optional<std::vector<uint8_t>> Encrypt(std::span<const uint8_t> plain, std::string_view key);
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> data, std::string_view key);
};
