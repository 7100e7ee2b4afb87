/*
 * Compares CryptUtil with published test vectors and with the output of the openssl command line,
 * then checks its limits. AES runs in CBC mode with a zero IV and PKCS#7 padding, and the length
 * of the key picks the variant. Input that cannot be processed answers an empty optional instead
 * of throwing, so the tests compare results directly with std::nullopt. The digests must agree
 * whether they are fed text, bytes or a stream. The Base62 strings draw on the shared
 * engine::Random generator, so their test seeds it first.
 */
#include "framework/serial/CryptUtil.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/system/Random.h"

namespace {

// Test keys only; the game's keys live in the settings file.
const std::string kKey16 = "0123456789abcdef";
// The characters themselves are the key bytes, not hex digits to be decoded, so 16, 24 and 32
// characters give AES-128, AES-192 and AES-256.
const std::string kKey24 = "0123456789abcdefGHIJKLMN";
const std::string kKey32 = "0123456789abcdef0123456789ABCDEF";

// Reads two digits per byte. The bound i + 1 < size drops an odd last digit, so "0a1" gives the
// single byte 0x0a, and std::stoi throws on a pair that does not start with a number.
std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Writes the high half of a byte first and in lower case, as the expected texts are written: 0xc5
// becomes "c5".
std::string ToHex(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : bytes) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 15]);
    }
    return hex;
}

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Keeps zero bytes, which the FIPS keys start with. The string carries its length, so such a key
// must not be handed on as a C string.
std::string KeyFromHex(std::string_view hex) {
    const auto bytes = FromHex(hex);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

// FIPS-197 appendix C: with a zero IV the first CBC block is the plain AES block, and a whole block of PKCS#7
// padding follows (its cipher block from `openssl enc -aes-NNN-cbc -iv 0`).
TEST(CryptUtilAes, Fips197KnownAnswers) {
    struct Case {
        std::string_view keyHex, cipherHex;
    };
    // These 16 bytes fill one block, so the cipher has 32 bytes or 64 hex digits: the first 32
    // digits are the published answer, the rest the padding block.
    const auto plain = FromHex("00112233445566778899aabbccddeeff");
    for (auto [keyHex, cipherHex] : std::initializer_list<Case>{
             {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a9e978e6d16b086570ef794ef97984232"},
             {"000102030405060708090a0b0c0d0e0f1011121314151617",
              "dda97ca4864cdfe06eaf70a0ec0d71911e399f35ba12a271545e8839d804120c"},
             {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
              "8ea2b7ca516745bfeafc49904b49608956423350859cf424d4459534a8f5aaf2"},
         }) {
        const std::string key = KeyFromHex(keyHex);
        const auto cipher = CryptUtil::AesEncrypt(plain, key);
        ASSERT_TRUE(cipher) << keyHex;
        EXPECT_EQ(ToHex(*cipher), cipherHex) << keyHex;
        // Decrypts the expected text rather than the result above, so a mistake shared by both
        // directions cannot cancel out.
        EXPECT_EQ(CryptUtil::AesDecrypt(FromHex(cipherHex), key), plain) << keyHex;
    }
}

// Expected texts from `printf '%s' TEXT | openssl enc -aes-NNN-cbc -K <hex of key> -iv 00..00 -base64 -A`.
TEST(CryptUtilAes, MatchesOpensslCommandLine) {
    struct Case {
        std::string_view text;
        // A reference is enough here, since the keys it is bound to live as long as the program.
        const std::string& key;
        std::string_view cipher;
    };
    for (const auto& c : std::initializer_list<Case>{
             {"Hello, Vellotide", kKey16, "sgLk71Da71IgZ1NX/ejuAubLQXjs4YCjyjAuAjqsRlI="},
             {"exactly16bytes!!", kKey16, "vySh1i6plfqwFBKXZlyeIgCcet0x+oOiXXQ/t9wzxV4="},
             {R"({"coin":1200,"star":3})", kKey16, "synlBsH3X5djFgCxS0tAZyAlFbTEq5TZe8sBaWpVXnQ="},
             {"Hello, Vellotide", kKey24, "aCQVBo8z94ecKIiLn79nNOUdy37VisaFiFE/A60E3Z0="},
             {"Hello, Vellotide", kKey32, "5Z5pnVoFWr+eTJnwSpxR4IsdwoFsKf5zo1ZYpTJwFe0="},
             {"exactly16bytes!!", kKey32, "r9D0RCMOiRnmV7Z6ektmOFKo6JkXGFgPPTHSRgbcLRY="},
             {R"({"coin":1200,"star":3})", kKey32, "+JA3/kX3WknUmbXJGEwPJ4KJzch6rwcaTAbuI9oF8pI="},
         }) {
        // The texts have 16 or 22 bytes and so pad to 32, which Base64 turns into 44 characters
        // with one "=" at the end.
        EXPECT_EQ(CryptUtil::AesEncryptBase64(c.text, c.key), c.cipher) << c.text << " / " << c.key.size();
        EXPECT_EQ(CryptUtil::AesDecryptBase64(c.cipher, c.key), c.text) << c.text << " / " << c.key.size();
    }
}

TEST(CryptUtilAes, EmptyInput) {
    // Raw bytes: empty plaintext is one block of padding (openssl gives the same).
    EXPECT_EQ(CryptUtil::Base64Encode(CryptUtil::AesEncrypt({}, kKey16).value()), "N3Ii4GGpJMWRzZwn6hY+1A==");
    EXPECT_EQ(CryptUtil::Base64Encode(CryptUtil::AesEncrypt({}, kKey32).value()), "7SJUzum7NuGRIaTrlarSaw==");
    // Even an empty plaintext encrypts to a full block, so an empty cipher cannot be the result of
    // any encryption.
    EXPECT_EQ(CryptUtil::AesDecrypt({}, kKey16), std::nullopt);
    // The text forms treat empty text as "nothing".
    EXPECT_EQ(CryptUtil::AesEncryptBase64("", kKey16), std::nullopt);
    EXPECT_EQ(CryptUtil::AesDecryptBase64("", kKey16), std::nullopt);
}

TEST(CryptUtilAes, KeyLengthPicksVariantAndOthersFail) {
    const auto plain = Bytes("some player data");
    // The keySize argument does not override the key: a 32-character key is AES-256 whatever is passed.
    EXPECT_EQ(CryptUtil::AesEncrypt(plain, kKey32, 128), CryptUtil::AesEncrypt(plain, kKey32, 256));
    // Both keys begin with the same 16 characters. Asking for 256 bits does not make the shorter
    // one give the result of the longer one.
    EXPECT_NE(CryptUtil::AesEncrypt(plain, kKey16, 256), CryptUtil::AesEncrypt(plain, kKey32, 256));

    const auto cipher = CryptUtil::AesEncrypt(plain, kKey16).value();
    // The lengths lie next to 16, 24 and 32 or far away from them. Such a key is refused, not cut
    // or filled up to the nearest valid length.
    for (size_t length : {0, 1, 8, 15, 17, 23, 25, 31, 33, 64}) {
        const std::string key(length, 'k');
        EXPECT_EQ(CryptUtil::AesEncrypt(plain, key), std::nullopt) << length;
        EXPECT_EQ(CryptUtil::AesDecrypt(cipher, key), std::nullopt) << length;
        EXPECT_EQ(CryptUtil::AesEncryptBase64("text", key), std::nullopt) << length;
    }
}

TEST(CryptUtilAes, RoundTripsEveryLengthAroundBlocks) {
    for (const std::string* key : {&kKey16, &kKey24, &kKey32}) {
        // Passes the block edges at 16, 32 and 48 with a neighbour on each side: 47 bytes encrypt
        // to 48, while 48 and 49 both encrypt to 64.
        for (size_t length = 0; length <= 49; ++length) {
            std::vector<uint8_t> plain(length);
            for (size_t i = 0; i < length; ++i) plain[i] = uint8_t(i * 37 + 11);
            const auto cipher = CryptUtil::AesEncrypt(plain, *key);
            ASSERT_TRUE(cipher);
            EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
            EXPECT_EQ(CryptUtil::AesDecrypt(*cipher, *key), plain) << length << " / " << key->size();
        }
    }
    // Characters of two, three and four UTF-8 bytes: the text must pass through as bytes, without
    // any conversion.
    const std::string text = "Ünïcödé 食べ物 🍰";
    EXPECT_EQ(CryptUtil::AesDecryptBase64(CryptUtil::AesEncryptBase64(text, kKey32).value(), kKey32), text);
}

TEST(CryptUtilAes, WrongKeyOrDamagedDataIsAValue) {
    const std::string text = "Hello, Vellotide, two blocks!";
    // The text has 29 bytes, so the second block ends in three padding bytes of value 3. The cases
    // below rely on this layout.
    const auto cipher = CryptUtil::AesEncrypt(Bytes(text), kKey16).value();
    ASSERT_EQ(cipher.size(), 32u);

    auto damagedLast = cipher;
    // One changed bit in a cipher block scrambles that whole block on decryption, the padding with
    // it.
    damagedLast[31] ^= 0x01;
    // In CBC a cipher byte is XORed into the same position of the next plain block. The last
    // padding byte 0x03 becomes 0x03 ^ 0x5a = 0x59, or 89, which is more than a block can hold as
    // padding.
    auto damagedBeforeLast = cipher;
    damagedBeforeLast[15] ^= 0x5a;  // flips padding bytes of the last block through the CBC chain
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string key;
    };
    // Two of the cases break the rule of whole blocks. The others keep a valid length and fail on
    // the padding: with the last block cut off, the text then ends in the letter "e", whose value
    // 101 is no padding length.
    for (const auto& c : std::initializer_list<Case>{
             {"wrong key", cipher, "fedcba9876543210"},
             {"key of the other variant", cipher, kKey32},
             {"one byte short", {cipher.begin(), cipher.end() - 1}, kKey16},
             {"one byte long",
              [&] {
                  auto b = cipher;
                  b.push_back(0);
                  return b;
              }(),
              kKey16},
             {"last block cut off", {cipher.begin(), cipher.begin() + 16}, kKey16},
             {"last block damaged", damagedLast, kKey16},
             {"padding damaged", damagedBeforeLast, kKey16},
             {"all zero", std::vector<uint8_t>(32, 0), kKey16},
         }) {
        EXPECT_EQ(CryptUtil::AesDecrypt(c.bytes, c.key), std::nullopt) << c.what;
        // The Base64 text itself is well formed here, so the failure has to come from the AES step
        // behind it.
        EXPECT_EQ(CryptUtil::AesDecryptBase64(CryptUtil::Base64Encode(c.bytes), c.key), std::nullopt) << c.what;
    }

    // CBC has no integrity check: damage to an earlier block alone is not detected, only the text is wrong.
    auto damagedFirst = cipher;
    // Scrambles the first 16 characters and flips one bit of character 16, turning "," into "-".
    // The padding hangs on cipher bytes 13 to 15 and the second block, which are untouched, so
    // decryption still succeeds.
    damagedFirst[0] ^= 0x01;
    const auto garbled = CryptUtil::AesDecrypt(damagedFirst, kKey16);
    ASSERT_TRUE(garbled);
    EXPECT_NE(std::string(garbled->begin(), garbled->end()), text);
}

TEST(CryptUtilAes, DecryptBase64RejectsMalformedText) {
    // The first, fourth and fifth texts are not valid Base64. "Zg==" and the 16-character text do
    // decode, but to 1 and 12 bytes, which are not whole AES blocks.
    for (std::string_view text :
         {"not base64!", "sgLk71Da71IgZ1NX", "Zg==", "sgLk71Da71IgZ1NX/ejuAubLQXjs4YCjyjAuAjqsRl",
          "sgLk71Da71IgZ1NX/ejuAubLQXjs4YCjyjAuAjqsRlI=="}) {
        EXPECT_EQ(CryptUtil::AesDecryptBase64(text, kKey16), std::nullopt) << text;
    }
}

TEST(CryptUtilDigest, Md5Rfc1321Suite) {
    struct Case {
        std::string_view text, md5;
    };
    // MD5 works on 64-byte blocks and adds at least 9 bytes of its own, so the texts of 62 and 80
    // characters need a second block: 62 + 9 = 71.
    for (auto [text, md5] : std::initializer_list<Case>{
             {"", "d41d8cd98f00b204e9800998ecf8427e"},
             {"a", "0cc175b9c0f1b6a831c399e269772661"},
             {"abc", "900150983cd24fb0d6963f7d28e17f72"},
             {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
             {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
             {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
             {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
              "57edf4a22be3c955ac49da2e2107b67a"},
         }) {
        EXPECT_EQ(CryptUtil::GetMD5HashString(text), md5) << text;
        EXPECT_EQ(CryptUtil::GetMD5HashByte(Bytes(text)), md5) << text;
        // Hashing reads the stream to its end, so each text gets a stream of its own.
        std::istringstream stream{std::string(text)};
        EXPECT_EQ(CryptUtil::GetMD5HashStream(stream), md5) << text;
    }
}

TEST(CryptUtilDigest, Sha1Fips180Vectors) {
    struct Case {
        std::string text;
        std::string_view sha1;
    };
    // The 56-letter text is the shortest that no longer fits one 64-byte block together with its
    // closing bytes: 56 + 9 = 65.
    for (const auto& [text, sha1] : std::initializer_list<Case>{
             {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
             {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
             {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
             {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
         }) {
        EXPECT_EQ(CryptUtil::GetSHA1HashString(text), sha1) << text.size();
        EXPECT_EQ(CryptUtil::GetSHA1HashByte(Bytes(text)), sha1) << text.size();
        std::istringstream stream{text};  // the million-byte case spans many read chunks
        EXPECT_EQ(CryptUtil::GetSHA1HashStream(stream), sha1) << text.size();
    }
}

TEST(CryptUtilDigest, StreamReadsFromWhereItStands) {
    std::istringstream stream("xxabc");
    // Skips "xx", so the digest must be that of "abc". A function that rewound the stream would
    // hash all five characters.
    stream.ignore(2);
    EXPECT_EQ(CryptUtil::GetMD5HashStream(stream), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(CryptUtilBase64, Rfc4648Vectors) {
    struct Case {
        std::string_view text, base64;
    };
    // Lengths 0 to 6 cover the three remainders: one byte left over gives "==", two give "=", none
    // gives no padding.
    for (auto [text, base64] : std::initializer_list<Case>{{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(CryptUtil::Base64Encoding(text), base64) << text;
        // Empty text decodes to an empty value, not to a failure, unlike in the AES text forms.
        EXPECT_EQ(CryptUtil::Base64Decoding(base64), text) << base64;
    }
}

TEST(CryptUtilBase64, DecodingSkipsBlanks) {
    struct Case {
        std::string_view base64, text;
    };
    // Blanks may stand anywhere, even between the two padding signs. Text made of blanks alone
    // counts as empty and succeeds.
    for (auto [base64, text] : std::initializer_list<Case>{{"Zm9v\r\nYmFy", "foobar"},
                                                           {" Zm9v YmFy ", "foobar"},
                                                           {"Zg = =", "f"},
                                                           {"\tZm8=\n", "fo"},
                                                           {"  \r\n", ""}}) {
        EXPECT_EQ(CryptUtil::Base64Decoding(base64), text) << base64;
    }
}

TEST(CryptUtilBase64, DecodingRejectsMalformedText) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of "Zm\0v", which a plain literal would end at the zero
    // byte. Among the refused forms are missing or surplus padding, data after the padding, even
    // behind a line break, and the "-" and "_" of the URL alphabet.
    for (std::string_view base64 :
         {"Zg"sv, "Zg="sv, "Zm9vY"sv, "Z==="sv, "===="sv, "="sv, "Zg==Zg=="sv, "Zg==\nZm9v"sv, "Zg=a"sv, "Zm9v!"sv,
          "Zm9-"sv, "Zm9_"sv, "Zm\0v"sv, "Zm9\xff"sv, "Zm9v="sv, "Zm9v===="sv}) {
        EXPECT_EQ(CryptUtil::Base64Decoding(base64), std::nullopt) << base64;
        EXPECT_EQ(CryptUtil::Base64Decode(base64), std::nullopt) << base64;
    }
}

TEST(CryptUtilBase64, EveryByteRoundTrips) {
    std::vector<uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i) bytes[size_t(i)] = uint8_t(i);
    // Steps of 37 give 0, 37, 74 and so on up to 222. As 37 leaves 1 when divided by 3, the
    // lengths run through the three padding cases in turn. The full 256 bytes follow after the
    // loop.
    for (size_t length = 0; length <= bytes.size(); length += 37) {
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + long(length));
        EXPECT_EQ(CryptUtil::Base64Decode(CryptUtil::Base64Encode(part)), part) << length;
    }
    EXPECT_EQ(CryptUtil::Base64Decode(CryptUtil::Base64Encode(bytes)), bytes);
}

TEST(CryptUtilBase62, DrawsFromTableRepeatablyWhenSeeded) {
    // The generator is shared by the whole program, so seeding it again with the same number is
    // what makes the second string equal the first.
    engine::Random::Seed(7);
    const std::string first = CryptUtil::Base62String(64);
    engine::Random::Seed(7);
    EXPECT_EQ(CryptUtil::Base62String(64), first);
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(first.find_first_not_of(CryptUtil::Base62Table), std::string::npos) << first;

    // Over many draws every table character turns up, the first and the last included.
    const std::string many = CryptUtil::Base62String(5000);
    // The generator carries on from the seed above, so these draws are the same in each run and
    // the check cannot fail now and then by chance.
    for (char c : CryptUtil::Base62Table) EXPECT_NE(many.find(c), std::string::npos) << c;

    EXPECT_EQ(CryptUtil::Base62String(0), "");
    // A negative length counts as zero and must not turn into a huge unsigned size.
    EXPECT_EQ(CryptUtil::Base62String(-3), "");
}
