#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The game server's cipher and digests: AES-128 in CBC mode with PKCS#7 padding under a key and an IV of 16 bytes
// each (never another key size: a key or IV of any other length fails the call), SHA-1 and MD5 as lowercase hex,
// and Base64 (standard alphabet, '=' padding, no line breaks). Failures answer std::nullopt; nothing throws.
//
// Each call makes its own cipher context, so the helpers may be used from any thread.
class Encryptor {
public:
    static constexpr std::size_t KeySize = 16;

    // The protocol's default key and IV (settings), used by the *Default operations and by the stored entries.
    static void SetDefaultKey(std::string key, std::string iv);
    static bool HasDefaultKey();

    static std::optional<std::vector<uint8_t>> AesEncryptDefault(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> AesDecryptDefault(std::span<const uint8_t> bytes);
    static std::optional<std::string> AesEncryptDefaultBase64(std::string_view text);
    static std::optional<std::string> AesDecryptDefaultBase64(std::string_view base64);

    static std::optional<std::vector<uint8_t>> AesEncrypt(std::span<const uint8_t> bytes, std::string_view key,
                                                          std::string_view iv);
    static std::optional<std::vector<uint8_t>> AesDecrypt(std::span<const uint8_t> bytes, std::string_view key,
                                                          std::string_view iv);
    static std::optional<std::string> AesDecryptBase64(std::string_view base64, std::string_view key,
                                                       std::string_view iv);

    static std::string GetSHA1Hash(std::span<const uint8_t> bytes);
    static std::string GetSHA1HashString(std::string_view text);
    static std::string GetMD5Hash(std::span<const uint8_t> bytes);
    static std::string GetMD5HashString(std::string_view text);

    static std::span<const uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
};

// zlib streams (RFC 1950: header, deflate data at the default level, Adler-32 trailer).
class Compressor {
public:
    // The most DeflateDecompress gives back: a small reply cannot unpack into a flood of memory.
    static constexpr std::size_t MaxInflatedBytes = 16u << 20;

    static std::vector<uint8_t> DeflateCompress(std::span<const uint8_t> bytes);
    // The whole stream's bytes; std::nullopt for a broken or truncated stream, bytes after its end, or more than
    // maxBytes of output.
    static std::optional<std::vector<uint8_t>> DeflateDecompress(std::span<const uint8_t> stream,
                                                                 std::size_t maxBytes = MaxInflatedBytes);
};
