/*
 * Checks that AppServices keeps the sign-in and the cloud upload in separate slots. Small stub
 * services are registered and read back through it, the sign-in by its id and the upload by the
 * code it reports. The slots are static state, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "data/app/AppServices.h"
#include "data/user/UserInfoData.h"

namespace {

struct NamedSignIn : ISignInServices {
    explicit NamedSignIn(std::string id) : id(std::move(id)) {}
    bool IsLogin() const override { return true; }
    std::string UserID() const override { return id; }
    bool IsAppleLogin() const override { return false; }
    std::string AppleUserID() const override { return {}; }
    bool IsFacebookLogedIn() const override { return false; }
    std::string FacebookUserId() const override { return {}; }
    std::string id;
};

struct CodeUpload : ICloudUpload {
    explicit CodeUpload(int code) : code(code) {}
    // Calls back before returning, which UploadCode relies on.
    void UseInfoUpload(const std::string&, const UserInfoData&, std::function<void(int)> onComplete) override {
        onComplete(code);
    }
    int code;
};

int UploadCode() {
    // No service here reports 1234, so that value would mean the callback never ran. The lambda
    // refers to this local, so the callback must not come after the function returns.
    int code = 1234;
    AppServices::CloudUpload().UseInfoUpload("u", UserInfoData{}, [&](int c) { code = c; });
    return code;
}

class AppServicesTest : public ::testing::Test {
protected:
    void TearDown() override { AppServices::Reset(); }
};

// The sign-in and the cloud upload are registered by different rooms at start-up: neither replaces the other, in
// either order, and each falls back to signed out / no server on its own.
TEST_F(AppServicesTest, TheSignInAndTheCloudUploadAreRegisteredApart) {
    EXPECT_FALSE(AppServices::SignIn().IsLogin());
    EXPECT_EQ(UploadCode(), -1) << "no server: the upload fails at once";

    AppServices::SetCloudUpload(std::make_shared<CodeUpload>(0));
    AppServices::SetSignIn(std::make_shared<NamedSignIn>("g-1"));
    EXPECT_EQ(AppServices::SignIn().UserID(), "g-1");
    EXPECT_EQ(UploadCode(), 0) << "the sign-in left the upload in place";

    AppServices::SetCloudUpload(std::make_shared<CodeUpload>(7));
    EXPECT_EQ(AppServices::SignIn().UserID(), "g-1") << "the upload left the sign-in in place";
    EXPECT_EQ(UploadCode(), 7);

    // Null brings back the signed-out default and leaves the upload with code 7 alone.
    AppServices::SetSignIn(nullptr);
    EXPECT_FALSE(AppServices::SignIn().IsLogin());
    EXPECT_EQ(UploadCode(), 7);
}

}  // namespace
