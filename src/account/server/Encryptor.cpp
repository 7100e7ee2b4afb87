/*
 * Encrypts and decrypts byte blocks with AES-128-CBC, forwards digests to CryptUtil, and packs and
 * unpacks zlib streams. Each cipher operation ends in Run, which checks sizes before it touches
 * OpenSSL; the Base64 variants only wrap text conversion around it. The default operations take
 * their key and IV from one process-wide pair, which SetDefaultKey must fill first, since an empty
 * pair makes them fail.
 */
#include "account/server/Encryptor.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <limits>
#include <memory>

#include "framework/serial/CryptUtil.h"

namespace {

struct DefaultKey {
    std::string key;
    std::string iv;
};

// The pair is created on first use, so it exists even for a caller that runs during static
// initialization. Until SetDefaultKey both strings are empty and Run refuses them.
DefaultKey& Default() {
    static DefaultKey key;
    return key;
}

// Lets the unique_ptr in Run free the context on every early return.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Handles both directions. Encrypting 5 bytes gives 16, and encrypting 16 gives 32, because
// padding is always added; decrypting takes it off again.
std::optional<std::vector<uint8_t>> Run(std::span<const uint8_t> input, std::string_view key, std::string_view iv,
                                        bool encrypt) {
    constexpr int kBlock = 16;
    if (key.size() != Encryptor::KeySize || iv.size() != Encryptor::KeySize) return std::nullopt;
    // OpenSSL takes the length as an int; leaving one block spare keeps the padded size within an
    // int too.
    if (input.size() > std::size_t(std::numeric_limits<int>::max() - kBlock)) return std::nullopt;
    // Padded ciphertext is at least one block and a whole number of blocks, so anything else
    // cannot be valid.
    if (!encrypt && (input.empty() || input.size() % kBlock != 0)) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // One spare block holds the padding: 16 input bytes give 16 from the update and 16 from the
    // final step, filling all 32.
    std::vector<uint8_t> output(input.size() + kBlock);
    int written = 0;
    // Empty plaintext skips the update and still yields one block, made of padding alone.
    if (!input.empty() &&
        EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int last = 0;
    // When decrypting, this step checks the padding, so damaged data or a wrong key usually fails
    // here. Padding is no signature, though: a wrong key can by chance pass and give meaningless
    // bytes.
    if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &last) != 1) return std::nullopt;
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return output;
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// The lengths are not checked here; HasDefaultKey reports whether they fit.
void Encryptor::SetDefaultKey(std::string key, std::string iv) {
    Default() = {std::move(key), std::move(iv)};
}

bool Encryptor::HasDefaultKey() {
    return Default().key.size() == KeySize && Default().iv.size() == KeySize;
}

std::optional<std::vector<uint8_t>> Encryptor::AesEncryptDefault(std::span<const uint8_t> bytes) {
    return Run(bytes, Default().key, Default().iv, true);
}

std::optional<std::vector<uint8_t>> Encryptor::AesDecryptDefault(std::span<const uint8_t> bytes) {
    return Run(bytes, Default().key, Default().iv, false);
}

std::optional<std::string> Encryptor::AesEncryptDefaultBase64(std::string_view text) {
    auto cipher = AesEncryptDefault(Bytes(text));
    if (!cipher) return std::nullopt;
    return CryptUtil::Base64Encode(*cipher);
}

std::optional<std::string> Encryptor::AesDecryptDefaultBase64(std::string_view base64) {
    auto cipher = CryptUtil::Base64Decode(base64);
    if (!cipher) return std::nullopt;
    auto plain = AesDecryptDefault(*cipher);
    if (!plain) return std::nullopt;
    return Text(*plain);
}

std::optional<std::vector<uint8_t>> Encryptor::AesEncrypt(std::span<const uint8_t> bytes, std::string_view key,
                                                          std::string_view iv) {
    return Run(bytes, key, iv, true);
}

std::optional<std::vector<uint8_t>> Encryptor::AesDecrypt(std::span<const uint8_t> bytes, std::string_view key,
                                                          std::string_view iv) {
    return Run(bytes, key, iv, false);
}

std::optional<std::string> Encryptor::AesDecryptBase64(std::string_view base64, std::string_view key,
                                                       std::string_view iv) {
    auto cipher = CryptUtil::Base64Decode(base64);
    if (!cipher) return std::nullopt;
    auto plain = AesDecrypt(*cipher, key, iv);
    if (!plain) return std::nullopt;
    return Text(*plain);
}

std::string Encryptor::GetSHA1Hash(std::span<const uint8_t> bytes) {
    return CryptUtil::GetSHA1HashByte(bytes);
}
std::string Encryptor::GetSHA1HashString(std::string_view text) {
    return CryptUtil::GetSHA1HashString(text);
}
std::string Encryptor::GetMD5Hash(std::span<const uint8_t> bytes) {
    return CryptUtil::GetMD5HashByte(bytes);
}
std::string Encryptor::GetMD5HashString(std::string_view text) {
    return CryptUtil::GetMD5HashString(text);
}

// An empty result means failure, since even empty input compresses to a header and trailer.
std::vector<uint8_t> Compressor::DeflateCompress(std::span<const uint8_t> bytes) {
    // The worst-case size goes in; compress2 replaces it with the real one, to which the buffer is
    // then cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(size);
    return out;
}

std::optional<std::vector<uint8_t>> Compressor::DeflateDecompress(std::span<const uint8_t> stream,
                                                                  std::size_t maxBytes) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    z.next_in = const_cast<Bytef*>(stream.data());
    // zlib counts input in a uInt. A longer stream is offered only in part and fails the total_in
    // check at the end.
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(stream.size(), std::numeric_limits<uInt>::max()));
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const std::size_t got = sizeof chunk - z.avail_out;
        // Checked before the append, so the output never exceeds maxBytes. With the default of 16
        // MiB, 1024 full chunks fit and one more byte is refused. The status must be overwritten,
        // because this chunk may have arrived with Z_STREAM_END and would otherwise pass as whole.
        if (out.size() + got > maxBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
        if (status == Z_OK && got == 0 && z.avail_in == 0) break;  // truncated: no more input, not at the end
    }
    // Reaching the end marker is not enough: leftover input means extra bytes after the stream.
    const bool whole = status == Z_STREAM_END && z.avail_in == 0 && z.total_in == stream.size();
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}
