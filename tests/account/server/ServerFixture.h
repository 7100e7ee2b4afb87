#pragma once
// A protocol client on a headless world, with the shipped keys and a fake HTTP client that answers as a server
// would (its replies packed the way a server packs them).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "account/server/ApiMessageHandler.h"
#include "account/server/Encryptor.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Settings.h"
#include "framework/serial/CryptUtil.h"
#include "platform/OutsideServices.h"
#include "platform/http/HttpClient.h"

namespace test {

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        Encryptor::SetDefaultKey(engine::Settings::GetString("gameServer.protocolKey"),
                                 engine::Settings::GetString("gameServer.protocolIV"));
        _world = std::make_unique<TestWorld>();
        platform::SetPersistentDataFolder(_world->dataDir());
        http = std::make_shared<platform::FakeHttpClient>([this](const platform::HttpRequest& r) { return Answer(r); });
        platform::HttpClient::SetCurrent(http);
    }

    void TearDown() override {
        _world.reset();
        platform::HttpClient::SetCurrent(nullptr);
        platform::SetPersistentDataFolder({});
        engine::Settings::Clear();
    }

    TestWorld& world() { return *_world; }

    // A new client, as a new run of the game makes it (on a fresh object), set up and initialised.
    ApiMessageHandler& NewClient(bool init = true, std::string url = "http://127.0.0.1:9/Protocol.aspx") {
        engine::GameObject* object = engine::GameObject::Create("Client");
        ApiMessageHandler* client = object->AddComponent<ApiMessageHandler>();
        client->SetAppKey(STORE_TYPE::GOOGLE, engine::Settings::GetString("gameServer.appId"),
                          engine::Settings::GetString("gameServer.appKey"));
        client->SetAppVersion("1.4.8");
        client->SetServerUrl(std::move(url));
        if (init) client->Init();
        return *client;
    }

    // The server's reply around a result; the payload, when given, is packed under the app key.
    static std::string Reply(ApiResult result, const std::string& payloadJson = "") {
        if (!payloadJson.empty()) {
            const std::string appId = engine::Settings::GetString("gameServer.appId");
            const auto cipher =
                Encryptor::AesEncrypt(Encryptor::Bytes(payloadJson), engine::Settings::GetString("gameServer.appKey"),
                                      Encryptor::GetMD5HashString(appId).substr(0, 16));
            result.data = CryptUtil::Base64Encode(*cipher);
        }
        std::string json = std::string("{\"success\":") + (result.success ? "true" : "false") +
                           ",\"code\":" + std::to_string(result.code) + ",\"message\":\"" + result.message +
                           "\",\"data\":\"" + result.data + "\"}";
        return PackReply(json);
    }
    // Any text as a reply's plain JSON: AES under the protocol key, then zlib, then Base64.
    static std::string PackReply(const std::string& json) {
        const auto cipher = Encryptor::AesEncryptDefault(Encryptor::Bytes(json));
        return CryptUtil::Base64Encode(Compressor::DeflateCompress(*cipher));
    }

    static platform::HttpResponse Completed(std::string body, long status = 200) {
        platform::HttpResponse response;
        response.completed = true;
        response.status = status;
        response.body = std::move(body);
        return response;
    }

    // The fake server's answer: success without data unless a test sets `answer`.
    virtual platform::HttpResponse Answer(const platform::HttpRequest& request) {
        if (answer) return answer(request);
        return Completed(Reply(ApiResult(0)));
    }

    // Each request sent so far as its command and record text ("DataPush {}"), read back from its envelope.
    std::vector<std::string> SentCommands() const {
        std::vector<std::string> commands;
        const std::string appId = engine::Settings::GetString("gameServer.appId");
        const std::string appIV = Encryptor::GetMD5HashString(appId).substr(0, 16);
        for (const auto& request : http->requests) {
            const auto outer = Encryptor::AesDecryptDefaultBase64(request.body);
            const auto signature = outer ? JsonHelper::DeserializeObject<ApiSignature>(*outer) : std::nullopt;
            const auto packed = signature ? CryptUtil::Base64Decode(signature->data) : std::nullopt;
            const auto plain =
                packed ? Encryptor::AesDecrypt(*packed, engine::Settings::GetString("gameServer.appKey"), appIV)
                       : std::nullopt;
            const auto inner = plain ? Compressor::DeflateDecompress(*plain) : std::nullopt;
            const auto command =
                inner ? JsonHelper::DeserializeObject<ApiCommand>(std::string(inner->begin(), inner->end()))
                      : std::nullopt;
            commands.push_back(command ? command->cmd + " " + command->data : "unreadable");
        }
        return commands;
    }

    std::function<platform::HttpResponse(const platform::HttpRequest&)> answer;
    std::shared_ptr<platform::FakeHttpClient> http;

private:
    std::unique_ptr<TestWorld> _world;
};

}  // namespace test
