/*
 * Checks how requests are packed and replies unpacked, and how random and time-ordered ids are
 * built. A request is JSON that is deflated, encrypted with the client's key, put in Base64 and
 * signed, and the signed envelope is then encrypted again. InnerJson peels those layers off in
 * reverse to compare the innermost text. A reply has its layers in another order: Base64 outside,
 * then zlib, then encryption around the JSON. GetNotifyResult turns it into a code, a message and
 * possibly a record.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/server/ApiCodec.h"
#include "account/server/ServerFixture.h"
#include "engine/system/Random.h"

namespace test {
namespace {

class ApiCodecTest : public ServerTest {
protected:
    // The values are passed by position, so their order has to match that of ApiKeys.
    ApiKeys Keys(const ApiMessageHandler& client) {
        return {client.AppID, client.AppKey, client.AppIV, client.AppVersion, client.SessionID};
    }

    // The inner envelope of a body, unpacked layer by layer.
    static std::string InnerJson(const std::string& body, const ApiKeys& keys) {
        // A layer that cannot be opened returns its own name instead of JSON, so the failed
        // comparison in the test shows how far the unpacking got.
        const auto outer = Encryptor::AesDecryptDefaultBase64(body);
        if (!outer) return "outer layer";
        const auto signature = JsonHelper::DeserializeObject<ApiSignature>(*outer);
        // The hash covers the Base64 text as it was sent, so it is checked before that text is
        // decoded.
        if (!signature || signature->sig != Encryptor::GetSHA1HashString(signature->data)) return "signature";
        const auto packed = CryptUtil::Base64Decode(signature->data);
        const auto plain = Encryptor::AesDecrypt(*packed, keys.appKey, keys.appIV);
        if (!plain) return "inner layer";
        // Inflating comes after decrypting because the request was compressed first and encrypted
        // second.
        const auto inner = Compressor::DeflateDecompress(*plain);
        return inner ? std::string(inner->begin(), inner->end()) : "zlib";
    }
};

TEST(ApiResultTest, NetworkErrorsAreOneTo599) {
    // The pairs sit on both sides of each limit: 0 and 1, 599 and 600. Zero is success and -1 is
    // the code of an unreadable reply, so neither counts as a network error.
    for (auto [code, network] : std::initializer_list<std::pair<int, bool>>{
             {0, false}, {-1, false}, {1, true}, {599, true}, {600, false}, {1000, false}}) {
        EXPECT_EQ(ApiResult(code).IsNetworkError(), network) << code;
    }
    EXPECT_EQ(ApiResult(2003, "used").ToString(), "False, 2003, used");
}

TEST_F(ApiCodecTest, RequestsCountTheirSeedsAndCarryTheRecordAsText) {
    ApiMessageHandler& client = NewClient(false);
    // The session id appears in neither of the inner envelopes expected below.
    client.SessionID = "S3ss10n";
    ApiUserDataDeleteRequest remove;
    remove.uid = "g1234";
    // The order of these two calls matters: the seed grows by one per request, so the first
    // carries 1 and the second 2.
    const auto first = client.GetRequestData(ApiDataPullRequest{});
    const auto second = client.GetRequestData(remove);
    ASSERT_TRUE(first && second);
    // The data field is a string holding JSON, not a nested object: an empty record is "{}", and
    // the quotes around uid are escaped in the next one.
    EXPECT_EQ(InnerJson(*first, Keys(client)),
              R"({"ver":220629,"cmd":"DataPull","seed":1,"aver":"1.4.8","data":"{}"})");
    EXPECT_EQ(InnerJson(*second, Keys(client)),
              R"({"ver":220629,"cmd":"UserDataDelete","seed":2,"aver":"1.4.8","data":"{\"uid\":\"g1234\"}"})");
    // The IV is the first 16 characters of the app id's MD5 text, which is the length the cipher
    // accepts.
    EXPECT_EQ(client.AppIV, Encryptor::GetMD5HashString(client.AppID).substr(0, 16));
}

TEST_F(ApiCodecTest, AKeyOrIvNotOfSixteenBytesIsRefusedNeverWidened) {
    // Lengths 0, 5, 32 and 19. The 32-byte text would be a valid key for AES-256 and the 19-byte
    // one starts with 16 usable bytes, yet neither is accepted or cut down.
    for (const std::string key : {"", "short", "0123456789abcdef0123456789abcdef", "0123456789abcdefXYZ"}) {
        // The bad text is tried as the key beside a 16-byte IV, then as the IV beside a 16-byte
        // key, so each refusal has one cause.
        EXPECT_FALSE(Encryptor::AesEncrypt(Encryptor::Bytes("text"), key, "4827150396284715")) << key;
        EXPECT_FALSE(Encryptor::AesEncrypt(Encryptor::Bytes("text"), "Hn3Jd8Rw2Kp6Tb9Y", key)) << key;
    }
}

// Whatever arrives, the result is a code and a message; a record only from a payload that reads.
TEST_F(ApiCodecTest, RepliesThatDoNotDecodeAreMinusOneWithNoRecord) {
    ApiMessageHandler& client = NewClient(false);
    // Zeros compress extremely well, so the body itself stays small and it is the inflated size,
    // one byte over the cap, that gets it refused.
    const std::string inflatesPastTheCap =
        CryptUtil::Base64Encode(Compressor::DeflateCompress(std::vector<uint8_t>(Compressor::MaxInflatedBytes + 1, 0)));
    // The wrong key has the right length and the IV is the real one, so decryption fails over the
    // key's content and not over its size.
    const auto otherKey = Encryptor::AesEncrypt(Encryptor::Bytes(R"({"success":true,"code":0})"), "WrongKeyWrongKey",
                                                engine::Settings::GetString("gameServer.protocolIV"));
    struct Case {
        const char* what;
        std::string body;
        int code;
        bool record;
        std::string message;  // the start of it
    };
    // A body that fails at any layer gives -1 and a message starting with "NotifyResult ", even
    // when its envelope says success with code 0, as with the payload whose base64 is the number
    // 7. A failure that reads well keeps the server's own code, 2004 here. Success without data,
    // or with null data, is still 0 but brings no record.
    for (const Case& c : std::initializer_list<Case>{
             {"an HTML error page", "<html><body>500</body></html>", -1, false, "NotifyResult "},
             {"bad padding of the Base64", "QUJDRA=", -1, false, "NotifyResult "},
             {"Base64 that is no zlib stream", CryptUtil::Base64Encoding("plain words"), -1, false, "NotifyResult "},
             {"a zlib stream that inflates past the cap", inflatesPastTheCap, -1, false, "NotifyResult "},
             {"another key", CryptUtil::Base64Encode(Compressor::DeflateCompress(*otherKey)), -1, false,
              "NotifyResult "},
             {"a reply that is not an object", PackReply("[1,2,3]"), -1, false, "NotifyResult "},
             {"a payload that does not decrypt", PackReply(R"({"success":true,"code":0,"data":"AAAA"})"), -1, false,
              "NotifyResult "},
             {"a payload of the wrong shape", Reply(ApiResult(0), R"({"base64":7})"), -1, false, "NotifyResult "},
             {"a failure keeps the server's code", Reply(ApiResult(2004, "limit")), 2004, false, "limit"},
             {"success without data", Reply(ApiResult(0)), 0, false, ""},
             {"null fields read as empty", PackReply(R"({"success":true,"code":0,"message":null,"data":null})"), 0,
              false, ""},
             {"a payload", Reply(ApiResult(0), R"({"base64":"QUJD"})"), 0, true, ""},
         }) {
        // Declared inside the loop, so a record found by has_value() was set by this very call.
        std::optional<ApiUserDataDownloadNotify> notify;
        const ApiResult result = GetNotifyResult(c.body, Keys(client), notify);
        EXPECT_EQ(result.code, c.code) << c.what << ": " << result.message;
        EXPECT_EQ(notify.has_value(), c.record) << c.what;
        // An empty expected message matches any text, so those rows do not check the message.
        EXPECT_TRUE(result.message.starts_with(c.message)) << c.what << ": " << result.message;
        if (c.record) {
            EXPECT_EQ(notify->base64, "QUJD");
        }
    }
}

TEST(ApiIdsTest, RandomIdsAreBase62OfABoundedLengthAndNotTheGameGenerators) {
    // The length is held between 1 and 256: a request for 0 gives one character and a request for
    // 300 gives 256.
    EXPECT_EQ(ApiMessageHandler::GetRandomID(0).size(), 1u);
    EXPECT_EQ(ApiMessageHandler::GetRandomID(300).size(), 256u);
    const std::string id = ApiMessageHandler::GetRandomID(64);
    EXPECT_EQ(id.find_first_not_of(ApiMessageHandler::Base62Table), std::string::npos);
    // Two installations that start from the same seed of the game's generator still get different ids.
    engine::Random::Seed(7);
    const std::string first = ApiMessageHandler::GetRandomID(16);
    // Reseeding would make the second id equal the first if the ids were drawn from the game's
    // generator.
    engine::Random::Seed(7);
    EXPECT_NE(ApiMessageHandler::GetRandomID(16), first);
}

TEST(ApiIdsTest, NewGuidStaysTimeOrderedPast2044) {
    const engine::Ticks epoch = engine::MakeTicks(2016, 2, 15);
    // Takes the id's own type, so the comparison below uses the same signedness as code that sorts
    // these ids.
    decltype(ApiMessageHandler::NewGuid()) previous = 0;
    // The years lie on both sides of 2044. The time is shifted up by 10 bits, so once bit 53 of
    // the tick difference is set it reaches bit 63, the sign bit of a signed 64-bit number.
    for (int year : {2026, 2043, 2045, 2050}) {
        const engine::Ticks now = engine::MakeTicks(year, 6, 1, 12);
        engine::Clock::SetCurrent(std::make_shared<engine::FakeClock>(now));
        const auto id = ApiMessageHandler::NewGuid();
        EXPECT_GT(id, previous) << year << ": later ids sort after earlier ones";
        const uint64_t bits = static_cast<uint64_t>(id);
        // Bits 22 and up hold the time. Shifting left by 10 and right by 22 drops the lowest 12
        // bits of the difference, so moments within the same 4096 ticks share this part.
        EXPECT_EQ(bits >> 22, (static_cast<uint64_t>(now - epoch) << 10) >> 22) << year;
        EXPECT_EQ(bits & 0x3F0000, 0u) << "bits 16 to 21 stay clear";
        // Bits 8 to 15 hold a value from 0 to 254; 255 does not occur.
        EXPECT_LT((bits >> 8) & 0xFF, 255u);
        EXPECT_EQ(ApiMessageHandler::NewGuidHex().size(), 16u);
        previous = id;
    }
    // Without this, later tests would run with the clock stopped in 2050. The checks above are
    // EXPECTs, which do not leave the test, so a failed one still gets here.
    engine::Clock::SetCurrent(nullptr);
}

}  // namespace
}  // namespace test
