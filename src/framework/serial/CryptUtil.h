#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// AES, digest, Base64 and random-text helpers behind the encrypted preference store, the cloud save and the
// asset files.
//
// AES is CBC with PKCS#7 padding and an all-zero 16-byte IV; the key is the key text's bytes as they stand
// (UTF-8; every key we use is ASCII) and its length picks the variant: 16 bytes AES-128, 24 AES-192, 32 AES-256.
// Stored data on players' devices was written this way, so none of it may change.
//
// Failure is a value, never an exception: a key of any other length, a ciphertext that is empty or not a whole
// number of blocks, a wrong key or damaged data (the padding does not check out) all answer std::nullopt.
// CBC carries no integrity check: damage outside the last block, or a wrong key whose output happens to end in
// valid padding (about 1 in 256), decrypts to garbage without an error. Callers that parse the plaintext must
// still treat it as untrusted.
//
// Every call builds its own cipher context, so the helpers may be called from any thread.
class CryptUtil {
public:
    static constexpr std::string_view Base62Table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    // keySize is kept for callers that pass it; the key's own length decides the variant.
    static std::optional<std::vector<uint8_t>> AesEncrypt(std::span<const uint8_t> toEncrypt, std::string_view key,
                                                          int keySize = 256);
    static std::optional<std::vector<uint8_t>> AesDecrypt(std::span<const uint8_t> toDecrypt, std::string_view key,
                                                          int keySize = 256);

    // Base64 of the cipher over the text's bytes. Empty text or a bad key answers std::nullopt.
    static std::optional<std::string> AesEncryptBase64(std::string_view toEncrypt, std::string_view key);
    // Reverses AesEncryptBase64. Empty text, malformed Base64 or a failed decryption answers std::nullopt.
    static std::optional<std::string> AesDecryptBase64(std::string_view toDecrypt, std::string_view key);

    // Lowercase hexadecimal digests, two digits a byte: 32 digits for MD5, 40 for SHA-1.
    static std::string GetMD5HashString(std::string_view text);
    static std::string GetSHA1HashString(std::string_view text);
    static std::string GetMD5HashByte(std::span<const uint8_t> bytes);
    static std::string GetSHA1HashByte(std::span<const uint8_t> bytes);
    // Read the stream to its end from where it stands.
    static std::string GetMD5HashStream(std::istream& stream);
    static std::string GetSHA1HashStream(std::istream& stream);

    // Standard alphabet with '=' padding. Decoding skips blanks (space, tab, CR, LF) anywhere, as stored text
    // may be wrapped, and otherwise insists on whole padded groups: anything else answers std::nullopt.
    static std::string Base64Encode(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
    static std::string Base64Encoding(std::string_view text);
    static std::optional<std::string> Base64Decoding(std::string_view text);

    // `size` characters drawn uniformly from Base62Table by engine::Random, so seeded runs repeat.
    static std::string Base62String(int size);
};
