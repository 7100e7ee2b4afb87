/*
 * Checks the transfer records as JSON. A filled ResultInfo is written, compared with its exact
 * text and read back, and an ErrorInfo goes from text to text. The second test feeds ResultInfo
 * values that must fail the whole read, not just lose the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/server/ApiRecords.h"

namespace test {
namespace {

TEST(TransferRecordsTest, AResultKeepsItsBytesThroughJsonAndShowsTheirText) {
    const std::string hello = "h\xC3\xA9llo";  // non-ASCII UTF-8
    const ResultInfo result(true, ResultInfo::ERROR_STATUS_OK, "ok", std::vector<uint8_t>(hello.begin(), hello.end()));
    EXPECT_EQ(result.Text(), hello);
    const std::string json = JsonHelper::SerializeObject(result);
    // The word's six UTF-8 bytes make eight Base64 characters without padding; Text carries the
    // same bytes unescaped.
    EXPECT_EQ(json, "{\"success\":true,\"code\":0,\"msg\":\"ok\",\"Bytes\":\"aMOpbGxv\",\"Text\":\"" + hello + "\"}");
    const auto back = JsonHelper::DeserializeObject<ResultInfo>(json);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->success);
    EXPECT_EQ(back->code, 0);
    EXPECT_EQ(back->msg, "ok");
    EXPECT_EQ(back->Bytes, result.Bytes);

    const auto error = JsonHelper::DeserializeObject<ErrorInfo>(R"({"success":false,"code":550,"msg":"gone"})");
    ASSERT_TRUE(error);
    EXPECT_EQ(JsonHelper::SerializeObject(*error), R"({"success":false,"code":550,"msg":"gone"})");
}

TEST(TransferRecordsTest, OutsideValuesThatDoNotFitAreRefused) {
    // One four-character group more than MaxBytes needs, so the Base64 is well formed and only its
    // size can refuse it. A limit of 10 would give (12 / 3 + 1) * 4 = 20 characters, which decode
    // to 15 bytes.
    const std::string tooLong(((ResultInfo::MaxBytes + 2) / 3 + 1) * 4, 'A');
    for (const std::string& text : {
             std::string(R"({"code":4294967296})"),           // past an int
             std::string(R"({"code":1.5})"),                  // not whole
             std::string(R"({"code":"550"})"),                // not a number
             std::string(R"({"Bytes":"not base64!"})"),       // malformed
             std::string(R"({"Bytes":[1,2,3]})"),             // not text
             std::string(R"({"Bytes":")") + tooLong + "\"}",  // more than a result may carry
         }) {
        EXPECT_FALSE(JsonHelper::DeserializeObject<ResultInfo>(text)) << text.substr(0, 40);
    }
    // The text is written for reading only: a reader's "Text" never replaces the bytes.
    const auto read = JsonHelper::DeserializeObject<ResultInfo>(R"({"Bytes":"YWI=","Text":"zz","code":-1})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text(), "ab");
    EXPECT_EQ(read->code, -1);
}

}  // namespace
}  // namespace test
