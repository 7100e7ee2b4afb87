/*
 * Provides AES-CBC encryption, MD5 and SHA-1 digests as hex text, Base64 and random text from a
 * fixed character table. The public methods are thin: both AES directions go through RunCipher,
 * the digests through DigestBytes or DigestStream and then ToHex, and Base64 uses tables built at
 * compile time. A failed cipher or a malformed Base64 text answers std::nullopt, while a failed
 * digest answers an empty string.
 */
#include "framework/serial/CryptUtil.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/system/Random.h"

namespace {

constexpr int kBlockSize = 16;

// The key's characters are used directly as the key bytes, so its length alone picks the variant.
// The null for other lengths becomes std::nullopt in RunCipher.
const EVP_CIPHER* CipherForKey(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

// Lets the unique_ptr release the context on every early return of RunCipher.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

std::optional<std::vector<uint8_t>> RunCipher(std::span<const uint8_t> input, std::string_view key, bool encrypt) {
    const EVP_CIPHER* cipher = CipherForKey(key);
    // OpenSSL takes and reports lengths as int, so the input and its block of padding must
    // together fit in one.
    if (!cipher || input.size() > size_t(std::numeric_limits<int>::max() - kBlockSize)) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;

    // Both directions start from this same IV, so it is not stored with the output.
    const std::array<uint8_t, kBlockSize> iv{};
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, iv.data(), encrypt ? 1 : 0) != 1) return std::nullopt;

    // One block of slack: encryption adds up to a whole block of padding.
    std::vector<uint8_t> output(input.size() + kBlockSize);
    int written = 0;
    // An empty span may hold a null pointer, so the update is skipped; when encrypting, the final
    // call still writes one whole block of padding.
    if (!input.empty() &&
        EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    // Writes behind what the update produced, and when decrypting also checks and removes the
    // padding. Encrypting 20 bytes gives 16 here after 16 from the update; decrypting those 32
    // gives 16 from the update, which holds back the last block, then 4 here.
    if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &finalWritten) != 1) return std::nullopt;
    output.resize(static_cast<size_t>(written) + static_cast<size_t>(finalWritten));
    return output;
}

// A view without a copy: the text must outlive it.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string ToHex(std::span<const unsigned char> digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (unsigned char b : digest) {
        // High half first, so the byte 0x3f becomes "3f".
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0f]);
    }
    return hex;
}

struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

std::string DigestBytes(const EVP_MD* md, std::span<const uint8_t> bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, md, nullptr) != 1) return {};
    // The digest array has room for the largest digest, so only the first length bytes count: 16
    // for MD5 (32 characters), 20 for SHA-1 (40 characters).
    return ToHex({digest.data(), length});
}

std::string DigestStream(const EVP_MD* md, std::istream& stream) {
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return {};
    std::array<char, 8192> chunk{};
    // Hashes from the stream's current position. The last, short read puts the stream in a failed
    // state, but gcount still tells how much arrived, so those bytes are hashed before the loop
    // ends: 10000 bytes go in as 8192 and 1808.
    while (stream) {
        stream.read(chunk.data(), chunk.size());
        const std::streamsize got = stream.gcount();
        if (got > 0 && EVP_DigestUpdate(ctx.get(), chunk.data(), static_cast<size_t>(got)) != 1) return {};
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1) return {};
    return ToHex({digest.data(), length});
}

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The two characters of every 12-bit value, side by side.
constexpr std::array<char, 2 * 4096> MakeBase64Pairs() {
    std::array<char, 2 * 4096> pairs{};
    for (size_t v = 0; v < 4096; ++v) {
        // The upper six bits give the first character: v = 65 splits into 1 and 1 and stores "BB"
        // at places 130 and 131.
        pairs[2 * v] = kBase64Alphabet[v >> 6];
        pairs[2 * v + 1] = kBase64Alphabet[v & 63];
    }
    return pairs;
}
constexpr std::array<char, 2 * 4096> kBase64Pairs = MakeBase64Pairs();

// The markers are negative so that they cannot meet a real value, 0 to 63.
constexpr int kNotBase64 = -1;
constexpr int kBlank = -2;
constexpr int kPad = -3;

constexpr std::array<int, 256> MakeBase64Lookup() {
    std::array<int, 256> lookup{};
    for (auto& v : lookup) v = kNotBase64;
    for (size_t i = 0; i < kBase64Alphabet.size(); ++i) lookup[static_cast<uint8_t>(kBase64Alphabet[i])] = int(i);
    lookup[' '] = lookup['\t'] = lookup['\r'] = lookup['\n'] = kBlank;
    lookup['='] = kPad;
    return lookup;
}
constexpr std::array<int, 256> kBase64Lookup = MakeBase64Lookup();

}  // namespace

// The key size argument is ignored; the length of the key decides.
std::optional<std::vector<uint8_t>> CryptUtil::AesEncrypt(std::span<const uint8_t> toEncrypt, std::string_view key,
                                                          int /*keySize*/) {
    return RunCipher(toEncrypt, key, true);
}

std::optional<std::vector<uint8_t>> CryptUtil::AesDecrypt(std::span<const uint8_t> toDecrypt, std::string_view key,
                                                          int /*keySize*/) {
    // Padding is added even to a full last block, so a ciphertext is at least one block and always
    // a whole number of them.
    if (toDecrypt.empty() || toDecrypt.size() % kBlockSize != 0) return std::nullopt;
    return RunCipher(toDecrypt, key, false);
}

std::optional<std::string> CryptUtil::AesEncryptBase64(std::string_view toEncrypt, std::string_view key) {
    // AesEncrypt would turn empty input into a block of padding; the text form refuses it instead.
    if (toEncrypt.empty()) return std::nullopt;
    auto cipherText = AesEncrypt(Bytes(toEncrypt), key);
    if (!cipherText) return std::nullopt;
    return Base64Encode(*cipherText);
}

std::optional<std::string> CryptUtil::AesDecryptBase64(std::string_view toDecrypt, std::string_view key) {
    if (toDecrypt.empty()) return std::nullopt;
    auto cipherText = Base64Decode(toDecrypt);
    if (!cipherText) return std::nullopt;
    auto plain = AesDecrypt(*cipherText, key);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::string CryptUtil::GetMD5HashString(std::string_view text) {
    return DigestBytes(EVP_md5(), Bytes(text));
}
std::string CryptUtil::GetSHA1HashString(std::string_view text) {
    return DigestBytes(EVP_sha1(), Bytes(text));
}
std::string CryptUtil::GetMD5HashByte(std::span<const uint8_t> bytes) {
    return DigestBytes(EVP_md5(), bytes);
}
std::string CryptUtil::GetSHA1HashByte(std::span<const uint8_t> bytes) {
    return DigestBytes(EVP_sha1(), bytes);
}
std::string CryptUtil::GetMD5HashStream(std::istream& stream) {
    return DigestStream(EVP_md5(), stream);
}
std::string CryptUtil::GetSHA1HashStream(std::istream& stream) {
    return DigestStream(EVP_sha1(), stream);
}

std::string CryptUtil::Base64Encode(std::span<const uint8_t> bytes) {
    // Written in place, two characters (12 bits) a step: every save of the user records encodes some 60 KB.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    char* out = text.data();
    const uint8_t* in = bytes.data();
    // The end of the last whole group of three: with 5 bytes the loop takes 3 and leaves 2 for the
    // code below it.
    const uint8_t* const wholeEnd = in + bytes.size() / 3 * 3;
    for (; in != wholeEnd; in += 3, out += 4) {
        // The bytes of "Man" make 0x4d616e; its halves 0x4d6 and 0x16e look up "TW" and "Fu".
        const uint32_t group = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        std::memcpy(out, &kBase64Pairs[(group >> 12) * 2], 2);
        std::memcpy(out + 2, &kBase64Pairs[(group & 0xfff) * 2], 2);
    }
    const size_t rest = bytes.size() % 3;
    if (rest == 0) return text;
    // The missing bytes count as zero bits, and the places not written keep the '=' the text was
    // filled with: "M" gives "TQ==" and "Ma" gives "TWE=".
    uint32_t group = uint32_t(in[0]) << 16;
    if (rest == 2) group |= uint32_t(in[1]) << 8;
    out[0] = kBase64Alphabet[group >> 18 & 63];
    out[1] = kBase64Alphabet[group >> 12 & 63];
    if (rest == 2) out[2] = kBase64Alphabet[group >> 6 & 63];
    return text;
}

std::optional<std::vector<uint8_t>> CryptUtil::Base64Decode(std::string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int inGroup = 0;  // places of the current 4-character group filled so far, padding included
    int pads = 0;
    bool finished = false;  // a padded group must be the last one
    for (char c : text) {
        const int value = kBase64Lookup[static_cast<uint8_t>(c)];
        // Blanks are skipped before any other test, so line breaks may stand inside a group or
        // after the padding.
        if (value == kBlank) continue;
        if (finished || value == kNotBase64) return std::nullopt;
        if (value == kPad) {
            // Padding may only fill the last one or two places of a group.
            if (inGroup < 2) return std::nullopt;
            ++pads;
        } else {
            // A data character after padding in the same group, as in "TQ=A", is refused.
            if (pads > 0) return std::nullopt;
            group = group << 6 | uint32_t(value);
        }
        if (++inGroup < 4) continue;

        // Moves the bits up as if the padded places held zeros, so the bytes sit where a full
        // group has them. "TQ==" collects 0x4d0, becomes 0x4d0000 and yields the single byte 0x4d.
        group <<= 6 * pads;
        bytes.push_back(uint8_t(group >> 16));
        if (pads < 2) bytes.push_back(uint8_t(group >> 8));
        if (pads < 1) bytes.push_back(uint8_t(group));
        finished = pads > 0;
        group = 0;
        inGroup = 0;
        pads = 0;
    }
    // A group cut short is refused, so "TQ" without its padding fails, while empty or all-blank
    // text gives an empty vector.
    if (inGroup != 0) return std::nullopt;
    return bytes;
}

std::string CryptUtil::Base64Encoding(std::string_view text) {
    return Base64Encode(Bytes(text));
}

std::optional<std::string> CryptUtil::Base64Decoding(std::string_view text) {
    auto bytes = Base64Decode(text);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string CryptUtil::Base62String(int size) {
    std::string text;
    // Must precede the reserve, where a negative size would turn into a huge unsigned one.
    if (size <= 0) return text;
    text.reserve(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        text.push_back(Base62Table[static_cast<size_t>(engine::Random::Range(0, int(Base62Table.size())))]);
    }
    return text;
}
